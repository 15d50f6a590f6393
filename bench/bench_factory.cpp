// Benchmarks of the whole main scene headless with the full factory: all four lines open,
// every board full (so the extractor belts back up to the drills), three items producing on
// each machine at the catalogue's pace, all eight belts full, the four loading arms swinging
// without pause, everything at the battery boost's rates. Budgets: under 25 µs per headless
// frame (engine and game, nothing drawn); 24 hours of game time (2,592,000 frames at 30 fps)
// under 90 s of wall time.
// The merge machines stand in here as the belt ports see them — an intake that refuses (the
// board is full) and three production timers that put copies on the shop belt — so the figure
// is the floor's own share plus the engine's; the machines' own per-frame work is measured
// with their benchmark.
// Each benchmark reports heap allocations per frame (`allocs`) and the goods on the belts.
// Relies on: Engine, the main scene builder, the belt ports, PlayerStats, ItemData,
// Google Benchmark.
#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "core/ItemData.h"
#include "core/SaveData.h"
#include "factory/Belt.h"
#include "factory/BeltPorts.h"
#include "factory/FactoryShop.h"
#include "platform/engine/Engine.h"
#include "platform/time/Time.h"
#include "progression/PlayerStats.h"
#include "progression/ProductionLine.h"
#include "progression/ProgressionHooks.h"
#include "scenes/MainScene.h"

static std::atomic<long long> g_allocations{0};

[[gnu::noinline]] void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace mm;

struct AllocationCounter {
  long long start = g_allocations.load();
  void Report(benchmark::State& state) const {
    state.counters["allocs"] =
        static_cast<double>(g_allocations.load() - start) /
        static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
  }
};

bool Boosted() { return true; }

// A machine with a full board and three producing slots, as the floor sees it.
struct FullMachine : ComponentT<FullMachine>, MachineIntake, ProductionLine {
  int line = 0;
  std::array<int, 3> tiers{};
  std::array<float, 3> timeLeft{};
  bool IntakeOpen() const override { return true; }
  bool OfferGood(BeltGood*) override { return false; }
  Vec3 IntakePoint() const override { return gameObject()->position(); }
  int LineLevelRequirement() const override { return 1; }
  int LineMachineLevel() const override { return 20; }
  void LineTiersInProduction(std::vector<int>& _out) const override {
    _out.insert(_out.end(), tiers.begin(), tiers.end());
  }
  int LineDirectBuyIndex() const override { return 10; }
  void Join(int _line) {
    line = _line;
    BeltPorts::SetIntake(line, this);
    ProductionLine::Register(line, this);
  }
  void Update() override {
    ShopBeltPort* belt = BeltPorts::ShopBelt(line);
    for (int k = 0; k < 3; ++k) {
      timeLeft[k] -= Time::deltaTime() * PlayerStats::ReturnProductionRate();
      if (timeLeft[k] > 0) continue;
      if (!belt || belt->IsBeltFull()) return;
      belt->AttachItem(BeltPorts::Maker()->MakeGood(line, tiers[k], false, IntakePoint()));
      timeLeft[k] = ItemData::ReturnItemProductionTime(line, tiers[k]);
    }
  }
};

struct Factory {
  Engine engine;
  Scene* scene = nullptr;
  Factory() {
    SaveData::FirstTimeSetup();
    PlayerStats::SetupPlayerStats();
    PlayerStats::playerLevel = 60;
    ProgressionHooks::batteryBoostOn = &Boosted;
    scene = &engine.CreateScene("MainScene");
    BuildMainScene(*scene);
    for (int m = 0; m < 4; ++m) {
      GameObject* o = scene->Find(std::string("Merge") + (m == 0   ? "Iron"
                                                          : m == 1 ? "Copper"
                                                          : m == 2 ? "Gold"
                                                                   : "Diamond"));
      auto* machine = o->AddComponent<FullMachine>();
      machine->tiers = {0, 1, 2};
      machine->Join(m);
    }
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
  ~Factory() {
    ProgressionHooks::ResetForTests();
    ProductionLine::ResetForTests();
    BeltPorts::ResetForTests();
    PlayerStats::ResetForTests();
  }
};

void BM_FullFactoryFrame(benchmark::State& state) {
  Factory f;
  AllocationCounter allocs;
  for (auto _ : state) f.engine.Frame(1.0 / 30);
  allocs.Report(state);
  state.counters["beltGoods"] = f.GoodsOnBelts();
  if (FactoryShop::instance) state.counters["sold"] = FactoryShop::instance->itemsSold;
}
BENCHMARK(BM_FullFactoryFrame)->Unit(benchmark::kMicrosecond);

// 24 hours of game time, frame by frame.
void BM_FullFactoryDay(benchmark::State& state) {
  for (auto _ : state) {
    Factory f;
    const double sold = FactoryShop::instance ? FactoryShop::instance->itemsSold : 0;
    for (int i = 0; i < 24 * 3600 * 30; ++i) f.engine.Frame(1.0 / 30);
    state.counters["beltGoods"] = f.GoodsOnBelts();
    if (FactoryShop::instance)
      state.counters["soldInDay"] = FactoryShop::instance->itemsSold - sold;
  }
}
BENCHMARK(BM_FullFactoryDay)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
