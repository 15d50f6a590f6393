// libFuzzer's entry to the fuzz targets: MM_FUZZ_TARGET names the one this run fuzzes.
//   MM_FUZZ_TARGET=script build/fuzz/mergemill_fuzz -max_total_time=5 NEW_DIR
//   tests/fuzz/corpus/script
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "fuzz/FuzzTargets.h"

namespace {
const mm::fuzz::FuzzTarget* target = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* name = std::getenv("MM_FUZZ_TARGET");
  target = name ? mm::fuzz::FindFuzzTarget(name) : nullptr;
  if (!target) {
    std::fprintf(stderr, "mergemill_fuzz: set MM_FUZZ_TARGET to one of:");
    for (const auto& t : mm::fuzz::FuzzTargets()) std::fprintf(stderr, " %s", t.name);
    std::fprintf(stderr, "\n");
    std::exit(2);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* _data, size_t _size) {
  target->run(std::string_view(reinterpret_cast<const char*>(_data), _size));
  return 0;
}
