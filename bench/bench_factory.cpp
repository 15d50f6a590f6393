// Benchmarks of the whole main scene headless with the full factory and the real merge
// machines: all four lines open, every board full (machine level 12, every cell holding an
// item, so the extractor belts back up to the drills), three items producing on each machine
// at the catalogue's pace, all eight belts full, the four loading arms swinging without pause,
// everything at the battery boost's rates. Budgets: under 25 µs per headless frame (engine and
// game, nothing drawn); 24 hours of game time (2,592,000 frames at 30 fps) under 90 s of wall
// time.
// Each benchmark reports heap allocations per frame (`allocs`), the goods on the belts and
// the goods sold; a factory that is not full and producing on every line is reported as an
// error rather than measured.
// Relies on: Engine, the main scene builder, the merge machines, the belts, the shop,
// PlayerStats, SaveData, Google Benchmark.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "AllocationCount.h"
#include "core/ItemData.h"
#include "core/SaveData.h"
#include "core/SceneContext.h"
#include "factory/Belt.h"
#include "factory/FactoryShop.h"
#include "merge/BoardLayout.h"
#include "merge/MachineAccessPoint.h"
#include "merge/MergeMachine.h"
#include "platform/engine/Engine.h"
#include "progression/PlayerStats.h"
#include "progression/StatsLinks.h"
#include "scenes/MainScene.h"

namespace {

using namespace mm;

bool Boosted() { return true; }

constexpr int MACHINE_LEVEL = 12;

// A full board: cell i holds tier i % 9 and the three production slots make tiers 0, 1 and 2,
// each with a partner cell of its tier.
void WriteFullBoard(int _m, int _cells) {
  std::string board;
  for (int i = 0; i < _cells; ++i) {
    const int field = (i % 9) + 1;  // tier + 1
    board += (field < 10 ? "0" : "") + std::to_string(field);
  }
  board += "010203";
  board.resize(SaveData::BOARD_STRING_LENGTH, '0');
  const std::string key = "player_merge_" + std::to_string(_m);
  SaveData::SaveSet(key, board);
  SaveData::SaveSet(key + "_level", MACHINE_LEVEL);
}

struct Factory {
  Engine engine;
  Scene* scene = nullptr;
  Factory() {
    SaveData::FirstTimeSetup();
    const int cells = static_cast<int>(BoardLayout::Current().cells.size());
    for (int m = 0; m < 4; ++m) WriteFullBoard(m, cells);
    PlayerStats::SetupPlayerStats();
    PlayerStats::playerLevel = 60;
    scene = &engine.CreateScene("MainScene");
    BuildMainScene(*scene);
    SceneContext::Of(*scene).Links<StatsLinks>().batteryBoostOn.Connect(&Boosted);
    // Long enough for every belt to back up to its head.
    engine.RunFor(240.0);
  }
  int GoodsOnBelts() {
    int n = 0;
    scene->ForEachComponent([&](Component& _c) {
      if (auto* b = dynamic_cast<Belt*>(&_c)) n += b->CountGoods();
    });
    return n;
  }
  // Every machine full and producing three items, every belt backed up to its head.
  bool Full() {
    const MachineAccessPoint* access = SceneContext::Of(*scene).Find<MachineAccessPoint>();
    if (!access) return false;
    for (const MergeMachine* m : access->machines)
      if (!m || m->AmountInProduction() != 3 || m->ReturnFreeSlot() >= 0) return false;
    // A good may be on its way onto a head that has just moved on: one waypoint short counts.
    bool full = true;
    scene->ForEachComponent([&](Component& _c) {
      if (auto* b = dynamic_cast<Belt*>(&_c))
        full = full && b->CountGoods() + 1 >= static_cast<int>(b->waypoints.size());
    });
    return full;
  }
  ~Factory() { PlayerStats::ResetForTests(); }
};

void BM_FullFactoryFrame(benchmark::State& state) {
  Factory f;
  if (!f.Full()) {
    state.SkipWithError("the factory is not full and producing on every line");
    return;
  }
  AllocationCounter allocs;
  for (auto _ : state) f.engine.Frame(1.0 / 30);
  allocs.Report(state);
  state.counters["beltGoods"] = f.GoodsOnBelts();
  if (const FactoryShop* shop = SceneContext::Of(*f.scene).Find<FactoryShop>())
    state.counters["sold"] = shop->itemsSold;
}
BENCHMARK(BM_FullFactoryFrame)->Unit(benchmark::kMicrosecond);

// 24 hours of game time, frame by frame.
void BM_FullFactoryDay(benchmark::State& state) {
  for (auto _ : state) {
    Factory f;
    if (!f.Full()) {
      state.SkipWithError("the factory is not full and producing on every line");
      return;
    }
    const FactoryShop* shop = SceneContext::Of(*f.scene).Find<FactoryShop>();
    const double sold = shop ? shop->itemsSold : 0;
    for (int i = 0; i < 24 * 3600 * 30; ++i) f.engine.Frame(1.0 / 30);
    state.counters["beltGoods"] = f.GoodsOnBelts();
    if (shop) state.counters["soldInDay"] = shop->itemsSold - sold;
  }
}
BENCHMARK(BM_FullFactoryDay)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
