// Benchmarks of the whole main scene headless with the full factory (bench/FullFactory.h):
// all four lines open, every board full, three items producing on each machine, all eight
// belts full, the four loading arms swinging without pause, everything at the battery boost's
// rates. Budgets: under 25 µs per headless frame (engine and game, nothing drawn); 24 hours of
// game time (2,592,000 frames at 30 fps) under 90 s of wall time; no heap allocation in a
// frame of steady play once warm beyond what play itself makes (an item made is a new object).
// Each benchmark reports heap allocations per frame (`allocs`), the goods on the belts and
// the goods sold; a factory that is not full and producing on every line is reported as an
// error rather than measured. BM_FullFactoryFrame runs on the built-in tables (as its first
// figures did); BM_FullSceneFrame is the same factory on the game's data files, with the
// quests and advert timers running and the merge view open on a full board;
// BM_VisitorSceneFrame the same with a visitor always flying over the factory;
// BM_SlotMachineSceneFrame with the slot machine's reels turning; BM_SideGamesSceneFrame both
// at once (the side games' budget is the same 25 µs). The frame benchmarks also report the
// batteries still loaded of the hour that drains through the run.
// Relies on: bench/FullFactory.h, the shop, Google Benchmark.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "AllocationCount.h"
#include "FullFactory.h"
#include "core/SceneContext.h"
#include "factory/DispenserManager.h"
#include "factory/FactoryShop.h"
#include "platform/services/TestDoubles.h"
#include "rewards/SlotMachine.h"
#include "rewards/SlotReel.h"
#include "rewards/SpinManager.h"
#include "rewards/TapEventsManager.h"
#include "ui/UIMain.h"

namespace {

using namespace mm;
using bench::Factory;

// What the factory holds after the measured frames: goods on its belts, goods sold and
// batteries still loaded.
void ReportFactory(benchmark::State& state, const Factory& f) {
  state.counters["beltGoods"] = f.GoodsOnBelts();
  if (const FactoryShop* shop = SceneContext::Of(*f.scene).Find<FactoryShop>())
    state.counters["sold"] = shop->itemsSold;
  if (const DispenserManager* d = SceneContext::Of(*f.scene).Find<DispenserManager>())
    state.counters["batteries"] = d->LoadedCount();
}

void BM_FullFactoryFrame(benchmark::State& state) {
  Factory f;
  if (!f.Full()) {
    state.SkipWithError("the factory is not full and producing on every line");
    return;
  }
  AllocationCounter allocs;
  for (auto _ : state) f.engine.Frame(1.0 / 30);
  allocs.Report(state);
  ReportFactory(state, f);
}
BENCHMARK(BM_FullFactoryFrame)->Unit(benchmark::kMicrosecond);

// The same factory on the game's data files with the merge view open on the iron machine's
// full board, after a minute of play so that every buffer has grown to its size.
void BM_FullSceneFrame(benchmark::State& state) {
  Factory f(true);
  if (!f.Full() || !f.OpenMergeView(0)) {
    state.SkipWithError("the factory is not full, or the merge view did not open");
    return;
  }
  f.engine.RunFor(60.0);
  AllocationCounter allocs;
  for (auto _ : state) f.engine.Frame(1.0 / 30);
  allocs.Report(state);
  ReportFactory(state, f);
}
BENCHMARK(BM_FullSceneFrame)->Unit(benchmark::kMicrosecond);

// Opens the slot machine's menu and starts a pull whose reels turn without end; returns the
// spin manager, or null (and the benchmark skipped) when the scene has no slot machine.
SpinManager* TurnReels(benchmark::State& state, Factory& f) {
  SceneContext& context = SceneContext::Of(*f.scene);
  UIMain* ui = context.Find<UIMain>();
  SpinManager* spins = context.Find<SpinManager>();
  if (!ui || !spins || !spins->slotMachine) {
    state.SkipWithError("the scene has no slot machine");
    return nullptr;
  }
  ui->OpenMenu(static_cast<int>(MenuIndex::SlotMachine));
  f.engine.RunFor(1.0);
  spins->AddSpins(10);
  spins->SpinSlotMachine();
  for (SlotReel* reel : spins->slotMachine->reels)
    if (reel) reel->spinAmount = 1 << 30;
  return spins;
}

// Keeps a visitor flying for the whole run: a rewarded advert always ready and no pause
// between visitors. Returns the manager, or null (and the benchmark skipped) when none came.
TapEventsManager* KeepVisitorsComing(benchmark::State& state, Factory& f) {
  TapEventsManager* visitors = SceneContext::Of(*f.scene).Find<TapEventsManager>();
  if (!visitors) {
    state.SkipWithError("the scene has no visitors");
    return nullptr;
  }
  auto adverts = std::make_unique<ScriptedAdverts>();
  adverts->MakeReady();
  f.engine.services().adverts = std::move(adverts);
  visitors->timeBetweenPrompts = 0;
  f.engine.RunFor(5.0);
  if (!visitors->TapBonusActive()) {
    state.SkipWithError("no visitor came (no advert ready)");
    return nullptr;
  }
  return visitors;
}

// The same factory with the slot machine's menu open and its reels turning (a pull started,
// then given wraps without end): the slot machine's share of a headless frame.
void BM_SlotMachineSceneFrame(benchmark::State& state) {
  Factory f(true);
  if (!f.Full()) {
    state.SkipWithError("the factory is not full");
    return;
  }
  SpinManager* spins = TurnReels(state, f);
  if (!spins) return;
  f.engine.RunFor(10.0);
  AllocationCounter allocs;
  for (auto _ : state) f.engine.Frame(1.0 / 30);
  allocs.Report(state);
  ReportFactory(state, f);
  state.counters["reelsTurning"] = spins->slotMachine->reels[0]->spinning ? 1 : 0;
}
BENCHMARK(BM_SlotMachineSceneFrame)->Unit(benchmark::kMicrosecond);

// BM_FullSceneFrame with a visitor over the factory: the visitors follow one another without
// a pause, so one is always flying and the merge view's notice counts down with it; reports
// the visitors that came.
void BM_VisitorSceneFrame(benchmark::State& state) {
  Factory f(true);
  if (!f.Full() || !f.OpenMergeView(0)) {
    state.SkipWithError("the factory is not full, or the view did not open");
    return;
  }
  TapEventsManager* visitors = KeepVisitorsComing(state, f);
  if (!visitors) return;
  AllocationCounter allocs;
  for (auto _ : state) f.engine.Frame(1.0 / 30);
  allocs.Report(state);
  ReportFactory(state, f);
  state.counters["visitors"] = visitors->VisitorNumber();
}
BENCHMARK(BM_VisitorSceneFrame)->Unit(benchmark::kMicrosecond);

// Both side games at once, the case the frame budget names: a visitor always flying over the
// factory while the slot machine's reels turn in its open menu.
void BM_SideGamesSceneFrame(benchmark::State& state) {
  Factory f(true);
  if (!f.Full()) {
    state.SkipWithError("the factory is not full");
    return;
  }
  TapEventsManager* visitors = KeepVisitorsComing(state, f);
  SpinManager* spins = visitors ? TurnReels(state, f) : nullptr;
  if (!spins) return;
  f.engine.RunFor(10.0);
  AllocationCounter allocs;
  for (auto _ : state) f.engine.Frame(1.0 / 30);
  allocs.Report(state);
  ReportFactory(state, f);
  state.counters["visitors"] = visitors->VisitorNumber();
  state.counters["reelsTurning"] = spins->slotMachine->reels[0]->spinning ? 1 : 0;
}
BENCHMARK(BM_SideGamesSceneFrame)->Unit(benchmark::kMicrosecond);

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
