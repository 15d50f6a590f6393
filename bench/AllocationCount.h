// Allocation counting for the benchmarks: every allocation of the program goes through the
// replacement operator new below, so a benchmark can report allocations per iteration.
// Include it in exactly one source of a benchmark program (each bench/*.cpp is a program of
// its own). The operators are kept out of line: inlined into callers, g++ takes the
// malloc/free pair for a new/free mismatch.
// Owns: the program-wide allocation count. Relies on: Google Benchmark's counters.
#pragma once
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>

static std::atomic<long long> g_allocations{0};

[[gnu::noinline]] void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

// Allocations made from its creation to Report, per iteration of the state's loop.
struct AllocationCounter {
  long long start = g_allocations.load();
  void Report(benchmark::State& state) const {
    state.counters["allocs"] =
        static_cast<double>(g_allocations.load() - start) /
        static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
  }
};
