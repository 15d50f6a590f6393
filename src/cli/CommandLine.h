// The command line of mergemill: parsing of the flags and the run they describe.
#pragma once

namespace mm {
int RunMergeMill(int argc, char** argv);
}  // namespace mm
