// Where the frames of the full main scene allocate: the factory of bench/FullFactory.h on the
// game's data with the merge view open, warmed up for a minute, then 300 frames with every
// heap allocation's call stack recorded. Prints the allocations per frame and each distinct
// stack with its count, most frequent first, named through addr2line. The tool to find what
// BM_FullSceneFrame's `allocs` counts; not a benchmark, so it is not timed.
//   build/test/alloc_sites [frames] [--floor]   (--floor: the merge view closed)
// Owns: the program-wide record of call stacks. Relies on: glibc's backtrace, dladdr,
// binutils' addr2line, bench/FullFactory.h.
#include <dlfcn.h>
#include <execinfo.h>

#include <unistd.h>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "FullFactory.h"

namespace {

constexpr int MAX_DEPTH = 24;
constexpr int MAX_STACKS = 4096;

struct Stack {
  std::array<void*, MAX_DEPTH> frames;
  int depth;
  long long count;
};

// Fixed storage: the record is kept from inside operator new, which must not allocate.
Stack g_stacks[MAX_STACKS];
int g_stackCount = 0;
long long g_recorded = 0;
bool g_recording = false;
thread_local bool g_inside = false;

void Record() {
  g_inside = true;
  ++g_recorded;
  std::array<void*, MAX_DEPTH> frames{};
  const int depth = backtrace(frames.data(), MAX_DEPTH);
  int i = 0;
  while (i < g_stackCount && (g_stacks[i].depth != depth ||
                              std::memcmp(g_stacks[i].frames.data(), frames.data(),
                                          sizeof(void*) * static_cast<size_t>(depth)) != 0))
    ++i;
  if (i == g_stackCount && g_stackCount < MAX_STACKS) g_stacks[g_stackCount++] = {frames, depth, 0};
  if (i < g_stackCount) ++g_stacks[i].count;
  g_inside = false;
}

// The address as addr2line wants it: an offset into the program, one byte back so that a
// return address names the call rather than the line after it.
uintptr_t ProgramOffset(void* _address) {
  Dl_info info{};
  if (!dladdr(_address, &info) || !info.dli_fbase) return 0;
  return reinterpret_cast<uintptr_t>(_address) - reinterpret_cast<uintptr_t>(info.dli_fbase) - 1;
}

std::map<uintptr_t, std::string> Names(const std::vector<uintptr_t>& _offsets) {
  std::map<uintptr_t, std::string> names;
  std::string command = "addr2line -f -C -s -e /proc/" + std::to_string(getpid()) + "/exe";
  for (uintptr_t o : _offsets) {
    char hex[24];
    std::snprintf(hex, sizeof hex, " 0x%lx", static_cast<unsigned long>(o));
    command += hex;
  }
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return names;
  char function[4096], place[1024];
  for (uintptr_t o : _offsets) {
    if (!std::fgets(function, sizeof function, pipe) || !std::fgets(place, sizeof place, pipe))
      break;
    function[std::strcspn(function, "\n")] = 0;
    place[std::strcspn(place, "\n")] = 0;
    names[o] = std::string(function).substr(0, 110) + "  " + place;
  }
  pclose(pipe);
  return names;
}

// Frames of the allocator itself and of the standard library say nothing of the cause.
bool Telling(const std::string& _name) {
  for (const char* skip : {"operator new", "std::", "void std::", "__gnu", "Record()"})
    if (_name.rfind(skip, 0) == 0) return false;
  return true;
}

}  // namespace

[[gnu::noinline]] void* operator new(std::size_t _size) {
  if (g_recording && !g_inside) Record();
  if (void* p = std::malloc(_size ? _size : 1)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* _p) noexcept { std::free(_p); }
[[gnu::noinline]] void operator delete(void* _p, std::size_t) noexcept { std::free(_p); }

int main(int argc, char** argv) {
  int frames = 300;
  bool floorOnly = false;
  for (int a = 1; a < argc; ++a) {
    if (std::strcmp(argv[a], "--floor") == 0)
      floorOnly = true;
    else
      frames = std::max(1, std::atoi(argv[a]));
  }
  mm::bench::Factory factory(true);
  if (!factory.Full() || (!floorOnly && !factory.OpenMergeView(0))) {
    std::fprintf(stderr, "alloc_sites: the factory is not full, or the merge view did not open\n");
    return 1;
  }
  factory.engine.RunFor(60.0);
  g_recording = true;
  for (int i = 0; i < frames; ++i) factory.engine.Frame(1.0 / 30);
  g_recording = false;

  std::vector<Stack*> order;
  std::vector<uintptr_t> offsets;
  for (int i = 0; i < g_stackCount; ++i) {
    order.push_back(&g_stacks[i]);
    for (int f = 1; f < g_stacks[i].depth; ++f)
      offsets.push_back(ProgramOffset(g_stacks[i].frames[static_cast<size_t>(f)]));
  }
  std::sort(offsets.begin(), offsets.end());
  offsets.erase(std::unique(offsets.begin(), offsets.end()), offsets.end());
  std::stable_sort(order.begin(), order.end(),
                   [](const Stack* a, const Stack* b) { return a->count > b->count; });
  const std::map<uintptr_t, std::string> names = Names(offsets);
  std::printf("%.3f allocations per frame (%lld in %d frames, %s)\n",
              static_cast<double>(g_recorded) / frames, g_recorded, frames,
              floorOnly ? "merge view closed" : "merge view open");
  for (const Stack* s : order) {
    std::printf("\n%lld x\n", s->count);
    int shown = 0;
    for (int f = 1; f < s->depth && shown < 8; ++f) {
      auto it = names.find(ProgramOffset(s->frames[static_cast<size_t>(f)]));
      if (it == names.end() || !Telling(it->second)) continue;
      std::printf("    %s\n", it->second.c_str());
      ++shown;
    }
  }
  return 0;
}
