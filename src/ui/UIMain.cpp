// UIMain's static instance.
#include "ui/UIMain.h"
namespace mm {
UIMain* UIMain::instance = nullptr;
}  // namespace mm
