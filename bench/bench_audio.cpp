// Cost of the game's sound at start-up and at play time: synthesizing all thirteen effect
// clips, the music loop, everything together (budget: well under 150 ms on one core; it runs
// on a worker thread, effects first, so start-up itself does not wait), each effect alone, and
// the repitch an effect played at another pitch costs when it starts.
#include <benchmark/benchmark.h>

#include "platform/audio/Clip.h"
#include "sound/Music.h"
#include "sound/SoundBank.h"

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
  for (auto _ : state) {
    Clip music = SynthesizeMusic();
    benchmark::DoNotOptimize(music.samples.data());
  }
  state.counters["seconds_of_music"] = double(MusicLayout().frames) / kSampleRate;
}
BENCHMARK(BM_SynthesizeMusic)->Unit(benchmark::kMillisecond);

// The figure to hold against the budget.
void BM_SynthesizeAll(benchmark::State& state) {
  for (auto _ : state) {
    auto clips = SynthesizeEffects();
    Clip music = SynthesizeMusic();
    benchmark::DoNotOptimize(clips.data());
    benchmark::DoNotOptimize(music.samples.data());
  }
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
