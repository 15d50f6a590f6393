// Placeholder until the command line lands.
#include "app/CommandLine.h"
namespace mm {
int RunMergeMill(int, char**) { return 0; }
}  // namespace mm
