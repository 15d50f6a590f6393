// mergemill: the game's entry point; everything happens in RunMergeMill.
#include "cli/CommandLine.h"

int main(int argc, char** argv) { return mm::RunMergeMill(argc, argv); }
