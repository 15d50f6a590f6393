// Benchmarks of the statistics sheet's per-step work in a full factory: four unlocked lines,
// three items producing on each, every loading arm animated, twenty directly buyable tiers per
// line with purchases on record. Budget: the income estimate (twice a second) well under the
// 20 µs full-factory headless frame, allocating nothing but the store's copies of the four
// bought-count strings; the daily-reward check (every fixed step) a small share of the frame.
// `BM_StatsFrame` is one 30 fps frame of a scene that holds only the sheet, so it carries the
// engine's fixed-step loop and the estimate averaged over its schedule.
// Each benchmark reports heap allocations per iteration (`allocs`).
// Relies on: Engine, SaveData, PlayerStats, the production-line directory, Google Benchmark.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "AllocationCount.h"
#include "core/SaveData.h"
#include "core/SceneContext.h"
#include "platform/draw/Animator.h"
#include "platform/draw/Particles.h"
#include "platform/engine/Engine.h"
#include "progression/PlayerStats.h"
#include "progression/ProductionLine.h"

namespace {

using namespace mm;

struct BusyLine : ProductionLine {
  int material = 0;
  int LineLevelRequirement() const override { return 1 + 5 * material; }
  int LineMachineLevel() const override { return 20; }
  void LineTiersInProduction(std::vector<int>& _out) const override {
    for (int t : {18, 19, 20}) _out.push_back(t);
  }
  int LineDirectBuyIndex() const override { return 19; }
};

// A main scene with the sheet and four busy lines, at level 30.
struct Factory {
  Engine engine;
  BusyLine lines[4];
  PlayerStats* stats = nullptr;
  Factory() {
    SaveData::FirstTimeSetup();
    PlayerStats::SetupPlayerStats();
    PlayerStats::playerLevel = 30;
    Scene& scene = engine.CreateScene("MainScene");
    stats = scene.CreateObject("GameManager")->AddComponent<PlayerStats>();
    for (int m = 0; m < 4; ++m) {
      lines[m].material = m;
      ProductionLine::Register(SceneContext::Of(scene), m, &lines[m]);
      auto* arm = scene.CreateObject("Arm")->AddComponent<Animator>();
      arm->speed = 1.0f + 0.5f * m;
      stats->inserterAnimators[static_cast<size_t>(m)] = arm;
      for (int t = 0; t < 20; ++t)
        SaveData::SaveSetSplitStringValue(t, t * 3,
                                          "player_merge_" + std::to_string(m) + "_boughtIndex", 3);
    }
    engine.RunFor(1.0);  // warm: buffers sized, stamps written
  }
  ~Factory() { PlayerStats::ResetForTests(); }
};

void BM_CalculateEarnings(benchmark::State& state) {
  Factory f;
  AllocationCounter allocs;
  for (auto _ : state) {
    f.stats->CalculateEarnings();
    benchmark::DoNotOptimize(PlayerStats::earningsPerSecond);
  }
  allocs.Report(state);
}
BENCHMARK(BM_CalculateEarnings)->Unit(benchmark::kMicrosecond);

void BM_DailyRewardCheck(benchmark::State& state) {
  Factory f;
  AllocationCounter allocs;
  for (auto _ : state) PlayerStats::DailyRewardCheck();
  allocs.Report(state);
}
BENCHMARK(BM_DailyRewardCheck)->Unit(benchmark::kMicrosecond);

void BM_StatsFrame(benchmark::State& state) {
  Factory f;
  AllocationCounter allocs;
  for (auto _ : state) f.engine.Frame(1.0 / 30);
  allocs.Report(state);
}
BENCHMARK(BM_StatsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
