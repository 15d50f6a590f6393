// Benchmarks of a return to the game after two hours away, in the whole main scene with all
// four lines open: the offline offer (its price, the saved offer, the popup's texts and
// animations) alone, and the whole return — the resume, the offer and every belt's catch-up
// filling, which runs 0.1 s after the resume — on empty belts each time. Budget: under 5 ms
// for the whole return, headless.
// Relies on: Engine, the main scene builder, OfflineEarnings, PlayerStats, Google Benchmark.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/SaveData.h"
#include "core/SceneContext.h"
#include "factory/Belt.h"
#include "platform/engine/Engine.h"
#include "platform/runtime/StaticState.h"
#include "progression/OfflineEarnings.h"
#include "progression/OfflineEarningsUI.h"
#include "progression/PlayerStats.h"
#include "scenes/MainScene.h"

namespace {

using namespace mm;

constexpr double FRAME = 1.0 / 30;
constexpr double AWAY = 7200;

struct Game {
  Engine engine;
  Scene* scene = nullptr;
  Game() {
    SaveData::FirstTimeSetup();
    SaveData::SaveSet("player_board_purchasePrice", 250000.0);
    PlayerStats::SetupPlayerStats();
    PlayerStats::playerLevel = 60;  // every line open
    scene = &engine.CreateScene("MainScene");
    BuildMainScene(*scene);
    engine.Frame(FRAME);
  }
  int GoodsOnBelts() {
    int n = 0;
    scene->ForEachComponent([&](Component& _c) {
      if (auto* b = dynamic_cast<Belt*>(&_c)) n += b->CountGoods();
    });
    return n;
  }
};

// The offer alone: what a return computes and shows.
void BM_OfflineOffer(benchmark::State& state) {
  Game g;
  PlayerStats::secondsSinceLogin = static_cast<int>(AWAY);
  for (auto _ : state) {
    // A fresh absence each time: the offer of the previous round is forgotten first.
    SaveData::SaveSet(OfflineEarnings::KEY_COUNTED_UNTIL, "");
    SaveData::SaveSet(OfflineEarnings::KEY_SECONDS, 0);
    SceneContext::Of(*g.scene).Find<OfflineEarnings>()->ClaimOffer(OfflineClaim::Plain);
    SceneContext::Of(*g.scene).Find<OfflineEarnings>()->OnGameReturn(false);
  }
  state.counters["amount"] = SceneContext::Of(*g.scene).Find<OfflineEarnings>()->amountToGive;
}
BENCHMARK(BM_OfflineOffer)->Unit(benchmark::kMicrosecond);

// The whole return on a factory whose belts are empty: resume after two hours, then the
// frames up to and including the belts' catch-up.
void BM_ReturnAfterTwoHours(benchmark::State& state) {
  int goods = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto g = std::make_unique<Game>();
    g->engine.Pause();
    state.ResumeTiming();
    g->engine.Resume(AWAY);
    for (int i = 0; i < 4; ++i) g->engine.Frame(FRAME);
    state.PauseTiming();
    goods = g->GoodsOnBelts();
    benchmark::DoNotOptimize(SceneContext::Of(*g->scene).Find<OfflineEarningsUI>()->IsShowing());
    g.reset();
    StaticState::ResetAll();
    state.ResumeTiming();
  }
  state.counters["beltGoods"] = goods;
}
BENCHMARK(BM_ReturnAfterTwoHours)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
