// Cost of the game's sound at start-up and at play time: synthesizing all thirteen effect
// clips, the music loop, everything together (budget: well under 150 ms on one core; it runs
// on a worker thread, effects first, so start-up itself does not wait), each effect alone, and
// the repitch an effect played at another pitch costs when it starts.
// Memory: everything together reports the most heap that making the clips held at once
// (peak_MiB, budget: under 14 MiB) and what the finished clips keep (held_MiB), counted by
// the replacement operator new below. The music loop alone reports its own peak.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/audio/Clip.h"
#include "sound/Music.h"
#include "sound/SoundBank.h"

namespace {

// Heap bytes live now and the most since the last reset, as malloc sizes its blocks.
std::atomic<long long> gLiveBytes{0};
std::atomic<long long> gPeakBytes{0};

void CountBlock(void* p, int sign) {
  const long long live = gLiveBytes += sign * static_cast<long long>(malloc_usable_size(p));
  long long peak = gPeakBytes.load();
  while (live > peak && !gPeakBytes.compare_exchange_weak(peak, live)) {}
}

// The heap a piece of work holds at its most, above what was live when it began.
struct HeapPeak {
  long long start = (gPeakBytes.store(gLiveBytes.load()), gLiveBytes.load());
  double MiB() const { return double(gPeakBytes.load() - start) / (1024.0 * 1024.0); }
};

}  // namespace

[[gnu::noinline]] void* operator new(std::size_t size) {
  void* p = std::malloc(size ? size : 1);
  if (!p) throw std::bad_alloc();
  CountBlock(p, 1);
  return p;
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
  if (!p) return;
  CountBlock(p, -1);
  std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

namespace {

using namespace mm::audio;
using namespace mm::sound;

void BM_SynthesizeEffects(benchmark::State& state) {
  for (auto _ : state) {
    auto clips = SynthesizeEffects();
    benchmark::DoNotOptimize(clips.data());
  }
}
BENCHMARK(BM_SynthesizeEffects)->Unit(benchmark::kMillisecond);

void BM_SynthesizeMusic(benchmark::State& state) {
  double peak = 0;
  for (auto _ : state) {
    const HeapPeak heap;
    Clip music = SynthesizeMusic();
    benchmark::DoNotOptimize(music.samples.data());
    peak = std::max(peak, heap.MiB());
  }
  state.counters["seconds_of_music"] = double(MusicLayout().frames) / kSampleRate;
  state.counters["peak_MiB"] = peak;
}
BENCHMARK(BM_SynthesizeMusic)->Unit(benchmark::kMillisecond);

// The figure to hold against the budget.
void BM_SynthesizeAll(benchmark::State& state) {
  double peak = 0, held = 0;
  for (auto _ : state) {
    const HeapPeak heap;
    auto clips = SynthesizeEffects();
    Clip music = SynthesizeMusic();
    benchmark::DoNotOptimize(clips.data());
    benchmark::DoNotOptimize(music.samples.data());
    peak = std::max(peak, heap.MiB());
    held = double(gLiveBytes.load() - heap.start) / (1024.0 * 1024.0);
  }
  state.counters["peak_MiB"] = peak;
  state.counters["held_MiB"] = held;
}
BENCHMARK(BM_SynthesizeAll)->Unit(benchmark::kMillisecond);

void BM_SynthesizeEffect(benchmark::State& state) {
  const int index = int(state.range(0));
  state.SetLabel(EffectName(index));
  for (auto _ : state) {
    Clip clip = SynthesizeEffect(index);
    benchmark::DoNotOptimize(clip.samples.data());
  }
}
BENCHMARK(BM_SynthesizeEffect)->DenseRange(0, kEffectCount - 1)->Unit(benchmark::kMicrosecond);

// A merge played a little higher, as a combo would: paid on the main thread when it starts,
// into the channel's own buffer as the mixer does.
void BM_RepitchMerge(benchmark::State& state) {
  const Clip merge = SynthesizeEffect(int(Effect::Merge));
  Clip pitched;
  for (auto _ : state) {
    RepitchInto(merge, 1.12f, pitched);
    benchmark::DoNotOptimize(pitched.samples.data());
  }
}
BENCHMARK(BM_RepitchMerge)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
