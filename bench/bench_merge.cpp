// Benchmarks of the merge machines. Budgets: a full factory in headless under 20 µs per frame
// (engine and game, nothing drawn), and a board save (RefreshSaveData) under 50 µs.
// The factory: all four machines unlocked at machine level 12 (every cell of the board open),
// every cell holding an item, three items producing on each machine, the belt stand-ins
// offering a good to each full board every frame and taking the copies, and the player
// statistics re-estimating the income on its fixed-step schedule. The store is the in-memory
// one, so the save's flush is the store's own bookkeeping, not a disk write; a third figure
// shows the save on the SQLite store, whose flush commits a transaction.
// Each benchmark reports heap allocations per iteration (`allocs`).
// Relies on: Engine, the merge machines and their builder, the belt stand-ins, PlayerStats,
// SaveData, Google Benchmark.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

#include "AllocationCount.h"
#include "core/SaveData.h"
#include "factory/BeltStandIn.h"
#include "merge/BoardLayout.h"
#include "merge/Item.h"
#include "merge/MachineAccessPoint.h"
#include "merge/MachineBuilder.h"
#include "merge/MergeMachine.h"
#include "merge/MergeSlot.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/services/TestDoubles.h"
#include "progression/PlayerStats.h"

namespace {

using namespace mm;

constexpr double FRAME = 1.0 / 30.0;
constexpr int MACHINE_LEVEL = 12;

// A full board string: cell i holds tier (i % 9) + 1; the three production slots make tiers
// 2, 4 and 6, each with a partner cell of its tier.
void WriteFullBoard(int _m, int _cells) {
  std::string board;
  for (int i = 0; i < _cells; ++i) {
    const int field = (i % 9) + 2;  // tier + 1
    board += (field < 10 ? "0" : "") + std::to_string(field);
  }
  board += "030507";
  board.resize(SaveData::BOARD_STRING_LENGTH, '0');
  const std::string key = "player_merge_" + std::to_string(_m);
  SaveData::SaveSet(key, board);
  SaveData::SaveSet(key + "_level", MACHINE_LEVEL);
}

struct Factory {
  std::unique_ptr<Engine> engine;
  MergeMachine* machines[4] = {};

  explicit Factory(std::unique_ptr<PreferencesStore> _store = nullptr) {
    EngineConfig config;
    config.services = MakeTestServices();
    if (_store) config.prefs = std::move(_store);
    engine = std::make_unique<Engine>(std::move(config));
    SaveData::FirstTimeSetup();
    PlayerStats::playerLevel = 40;
    const int cells = static_cast<int>(BoardLayout::Current().cells.size());
    Scene& scene = engine->CreateScene("Factory");
    scene.CreateObject("Stats")->AddComponent<PlayerStats>();
    auto* access = scene.CreateObject("MachineAccessPoint")->AddComponent<MachineAccessPoint>();
    access->itemTemplate = Item::MakeTemplate(scene);
    for (int m = 0; m < 4; ++m) {
      WriteFullBoard(m, cells);
      machines[m] = BuildMergeMachine(scene, nullptr, m, {0.65f, 1.3f - 2.45f * m}, true,
                                      access->itemTemplate);
      scene.CreateObject("Feeder")->AddComponent<BeltStandIn>()->line = m;
      scene.CreateObject("ShopBelt")->AddComponent<ShopBeltStandIn>()->line = m;
    }
    // Ten seconds in: boards restored, production and income estimates in their rhythm.
    for (int f = 0; f < 300; ++f) engine->Frame(FRAME);
  }
  ~Factory() {
    engine.reset();
    PlayerStats::ResetForTests();
  }
  bool Sound() const {
    for (MergeMachine* m : machines)
      if (m->AmountInProduction() != 3 || m->ReturnFreeSlot() >= 0) return false;
    return true;
  }
};

void BM_FullFactoryFrame(benchmark::State& state) {
  Factory factory;
  if (!factory.Sound()) {
    state.SkipWithError("the factory is not full and producing on every line");
    return;
  }
  AllocationCounter allocs;
  for (auto _ : state) factory.engine->Frame(FRAME);
  allocs.Report(state);
  state.counters["objects"] = factory.engine->activeScene()->objectCount();
}
BENCHMARK(BM_FullFactoryFrame)->Unit(benchmark::kMicrosecond);

void BM_RefreshSaveData(benchmark::State& state) {
  Factory factory;
  MergeMachine* machine = factory.machines[0];
  AllocationCounter allocs;
  for (auto _ : state) machine->RefreshSaveData();
  allocs.Report(state);
}
BENCHMARK(BM_RefreshSaveData)->Unit(benchmark::kMicrosecond);

// The same save on the desktop's SQLite store, where the save's flush commits a transaction:
// the figure a player's device pays, beyond the board's own work.
void BM_RefreshSaveDataOnDisk(benchmark::State& state) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("mm_bench_merge_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  {
    Factory factory(PreferencesStore::Open(dir.string()));
    MergeMachine* machine = factory.machines[0];
    Item* changing = machine->slots[0]->slotItem;
    AllocationCounter allocs;
    // Each save carries a change (the store commits only what changed), as a real one does.
    for (auto _ : state) {
      changing->tier ^= 1;
      machine->RefreshSaveData();
    }
    allocs.Report(state);
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_RefreshSaveDataOnDisk)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
