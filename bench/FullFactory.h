// The whole main scene headless with the full factory and the real merge machines, for the
// benchmarks of a busy frame: all four lines open, every board full (machine level 12, every
// cell holding an item, so the extractor belts back up to the drills), three items producing
// on each machine at the catalogue's pace, all eight belts full, the four loading arms swinging
// without pause, everything at the battery boost's rates. The quests, the advert timers and the
// rest of the scene run as they do for a player at level 60.
// Owns: the engine and the scene of one benchmark. Relies on: Engine, the main scene builder,
// the merge machines, the belts, PlayerStats, SaveData.
#pragma once

#include <memory>
#include <string>

#include "core/SaveData.h"
#include "core/SceneContext.h"
#include "factory/Belt.h"
#include "merge/BoardLayout.h"
#include "merge/MachineAccessPoint.h"
#include "merge/MergeMachine.h"
#include "platform/engine/Engine.h"
#include "platform/services/AssetFiles.h"
#include "progression/PlayerStats.h"
#include "progression/StatsLinks.h"
#include "scenes/MainScene.h"
#include "tutorial/TutorialGuide.h"

namespace mm::bench {

inline bool Boosted() { return true; }

constexpr int MACHINE_LEVEL = 12;

// A full board: cell i holds tier i % 9 and the three production slots make tiers 0, 1 and 2,
// each with a partner cell of its tier.
inline void WriteFullBoard(int _m, int _cells) {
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

// The engine with the game's data files when `_gameData`, else on the built-in tables alone
// (the factory benchmarks' first figures were taken so; they stay comparable).
inline EngineConfig FactoryConfig(bool _gameData) {
  EngineConfig config;
  if (_gameData) config.services.files = std::make_unique<AssetFiles>(MM_ASSETS_DIR);
  return config;
}

struct Factory {
  Engine engine;
  Scene* scene = nullptr;
  explicit Factory(bool _gameData = false) : engine(FactoryConfig(_gameData)) {
    SaveData::FirstTimeSetup();
    // A level-60 player is long past the intro and has seen every lesson, so no tutorial
    // holds the controls while the factory is measured.
    TutorialGuide::MarkIntroFinished(TutorialGuide::PAST_INTRO_NAME);
    for (const char* lesson : {"introTutorial2", "tutorial1", "tutorial2", "tutorial3", "tutorial4",
                               "tutorial5", "tutorial6", "tutorial7"})
      SaveData::SaveSet(lesson, 1);
    const int cells = static_cast<int>(BoardLayout::Current().cells.size());
    for (int m = 0; m < 4; ++m) WriteFullBoard(m, cells);
    PlayerStats::SetupPlayerStats();
    PlayerStats::playerLevel = 60;
    // An hour of batteries loaded, so the dispenser drains in every measured frame; the rates
    // stay at the boost's through the link below even after they run out (the day's run).
    std::string batteries(SaveData::BATTERY_STRING_LENGTH, '0');
    for (int i = 0; i < 30; ++i) batteries.replace(static_cast<size_t>(i) * 3, 3, "120");
    SaveData::SaveSet("Batteries", batteries);
    scene = &engine.CreateScene("MainScene");
    BuildMainScene(*scene);
    SceneContext::Of(*scene).Links<StatsLinks>().batteryBoostOn.Connect(&Boosted);
    // Long enough for every belt to back up to its head.
    engine.RunFor(240.0);
  }
  int GoodsOnBelts() const {
    int n = 0;
    scene->ForEachComponent([&](Component& _c) {
      if (auto* b = dynamic_cast<Belt*>(&_c)) n += b->CountGoods();
    });
    return n;
  }
  MergeMachine* Machine(int _m) {
    MachineAccessPoint* access = SceneContext::Of(*scene).Find<MachineAccessPoint>();
    return access ? access->machines[static_cast<size_t>(_m)] : nullptr;
  }
  // Opens the merge view on machine _m as a tap on it in the world does, and lets the
  // camera and the view's animations settle.
  bool OpenMergeView(int _m) {
    MergeMachine* m = Machine(_m);
    if (!m) return false;
    m->OpenFromWorld();
    engine.RunFor(5.0);
    const MachineAccessPoint* access = SceneContext::Of(*scene).Find<MachineAccessPoint>();
    return access && access->openedMachineIndex == _m;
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

}  // namespace mm::bench
