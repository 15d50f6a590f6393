// The whole floor as the main scene lays it out — four drills, eight belts, four arms, the
// shop — played headless for minutes under many seeds with machines that take goods when
// they have room and produce copies, while the script toggles the battery boost, pauses for
// absences from seconds to weeks, prestiges lines with goods on their belts and lets boards
// fill and empty. After every frame no good has two holders and none lies about unheld; at the
// end every good ever made is accounted for: sold, used up by a machine, destroyed by a
// prestige, or still held.
// Then the same over the real main scene with the real merge machines: boards restored from a
// save, a scripted player who opens machines and drags between random named cells, production
// slots and the bin, taps boxes open, closes the view, goes away and comes back, and lines
// prestiged with goods on their belts. After every frame no item has two owners and none is
// lost or left lying unowned.
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "core/SaveData.h"
#include "core/SceneContext.h"
#include "factory/Extractor.h"
#include "factory/FactoryShop.h"
#include "factory/FloorFixture.h"
#include "factory/Inserter.h"
#include "factory/MainSceneFixture.h"
#include "factory/WorldLayout.h"
#include "merge/BoardLayout.h"
#include "merge/MergeSlot.h"
#include "progression/StatsLinks.h"
#include "scenes/FactoryFloor.h"
#include "scenes/FactoryShopScene.h"
#include "ui/UIMain.h"

namespace mm {
namespace {

bool g_boost = false;
bool Boost() { return g_boost; }

class FloorSoakTest : public FloorTest, public ::testing::WithParamInterface<uint32_t> {
 protected:
  FloorSoakTest() { SceneContext::Of(scene()).Links<StatsLinks>().batteryBoostOn.Connect(&Boost); }
  ~FloorSoakTest() override { g_boost = false; }
};

TEST_P(FloorSoakTest, EveryGoodHasOneHolderAndNoneIsLost) {
  PlayerStats::playerLevel = 60;  // every line open
  FactoryFloorParts parts = BuildFactoryFloor(scene(), WorldLayout::Current());
  BuildFactoryShop(scene(), parts, WorldLayout::Current());
  std::array<MachineStandIn*, 4> machines{};
  for (int m = 0; m < 4; ++m) {
    machines[m] = AddMachine(m);
    machines[m]->tiers = {m, m + 1, m + 2};
    machines[m]->secondsPerCopy = 1.5f;
    machines[m]->capacity = 6;
  }
  Frame();
  FactoryShop* shop = SceneContext::Of(scene()).Find<FactoryShop>();
  ASSERT_NE(shop, nullptr);

  std::mt19937 rng(GetParam());
  auto chance = [&](double _p) { return std::uniform_real_distribution<>(0, 1)(rng) < _p; };
  int usedUp = 0, prestiged = 0;
  for (int second = 0; second < 240; ++second) {
    if (chance(0.1)) g_boost = !g_boost;
    for (MachineStandIn* m : machines) {
      // The player merges and sells off the board now and then, freeing room.
      if (!m->taken.empty() && chance(0.3)) {
        const size_t k = rng() % m->taken.size();
        if (GameObject* o = m->taken[k].get()) scene().Destroy(o);
        m->taken.erase(m->taken.begin() + static_cast<long>(k));
        ++usedUp;
      }
      m->accepting = !chance(0.15);
      if (chance(0.05)) m->tiers.clear();
      if (m->tiers.empty() && chance(0.2)) m->tiers = {1, 3};
    }
    if (chance(0.04)) {
      const int line = static_cast<int>(rng() % 4);
      prestiged += parts.extractorBelts[line]->CountGoods();
      parts.extractorBelts[line]->PrestigeReset();
      parts.extractors[line]->PrestigeReset();
      if (auto* arm = parts.inserters[line]->GetComponent<Inserter>()) arm->PrestigeReset();
    }
    if (chance(0.05)) {
      const int absences[] = {5, 29, 30, 200, 3600, 21 * 24 * 3600};
      PlayerStats::secondsSinceLogin = absences[rng() % 6];
      engine().Pause();
      engine().Resume(PlayerStats::secondsSinceLogin);
    }
    Run(1.0);
    if (HasFatalFailure()) return;
  }

  int held = 0;
  for (int m = 0; m < 4; ++m) {
    held += parts.extractorBelts[m]->CountGoods() + parts.shopBelts[m]->CountGoods();
    held += static_cast<int>(parts.extractors[m]->flights.size());
    if (auto* arm = parts.inserters[m]->GetComponent<Inserter>())
      held += arm->inserterItem.empty() ? 0 : 1;
    for (const ObjectRef& r : machines[m]->taken) held += r.get() ? 1 : 0;
    EXPECT_EQ(parts.extractorBelts[m]->crushedGoods + parts.shopBelts[m]->crushedGoods, 0);
  }
  EXPECT_GT(shop->itemsSold, 100);
  EXPECT_EQ(maker->made, shop->itemsSold + usedUp + prestiged + held);
}

INSTANTIATE_TEST_SUITE_P(Seeds, FloorSoakTest,
                         ::testing::Values(1u, 7u, 42u, 1234u, 99991u, 31337u));

constexpr const char* MACHINE_NAMES[] = {"MergeIron", "MergeCopper", "MergeGold", "MergeDiamond"};

class MainSceneSoakTest : public MainSceneTest, public ::testing::WithParamInterface<uint32_t> {
 protected:
  MainSceneSoakTest() : rng(GetParam()) { batteryBoost = &Boost; }
  ~MainSceneSoakTest() override { g_boost = false; }

  // A saved board of low tiers on the cells open at machine level 0, about half of them
  // taken, and one item in production with its partner cell.
  void SaveBoard(int _m) {
    const BoardLayoutValues& layout = BoardLayout::Current();
    std::string board(SaveData::BOARD_STRING_LENGTH, '0');
    auto put = [&](size_t _slot, int _tier) {
      const std::string field = (_tier + 1 < 10 ? "0" : "") + std::to_string(_tier + 1);
      board.replace(_slot * 2, 2, field);
    };
    for (size_t i = 0; i < layout.cells.size(); ++i)
      if (layout.cells[i].unlockLevel == 0 && chance(0.5)) put(i, static_cast<int>(rng() % 3));
    put(0, 1);
    put(layout.cells.size(), 1);  // production slot 0, its partner in cell 0
    SaveData::SaveSet("player_merge_" + std::to_string(_m), board);
  }

  bool chance(double _p) { return std::uniform_real_distribution<>(0, 1)(rng) < _p; }

  // A named place of the open machine a finger can reach: an open cell, an open production
  // slot or the bin.
  std::string Place(const MergeMachine& _machine) {
    const std::string name = MACHINE_NAMES[_machine.machineID];
    const int roll = static_cast<int>(rng() % 10);
    if (roll == 0) return name + "/Bin";
    if (roll <= 2) {
      const int k = static_cast<int>(rng() % MergeMachine::PRODUCTION_SLOTS);
      if (_machine.ProductionSlot(k)->state != SlotState::Locked)
        return name + "/Production " + std::to_string(k);
    }
    std::vector<int> open;
    for (int c = 0; c < _machine.CellCount(); ++c)
      if (_machine.slots[static_cast<size_t>(c)]->state != SlotState::Locked) open.push_back(c);
    return name + "/Slot " + std::to_string(open[rng() % open.size()]);
  }

  // One touch of a player on the open machine, a drag or a tap, made from the board as it is
  // when the touch begins.
  std::string Finger(const MergeMachine& _machine) {
    std::ostringstream script;
    const std::string from = Place(_machine);
    if (chance(0.2) && from.find("/Slot ") != std::string::npos) {
      script << "0 tap " << from << "\n";
      return script.str();
    }
    const std::string to = Place(_machine);
    script << "0 press " << from << "\n"
           << "0.1 move " << to << "\n"
           << "0.2 release " << to << "\n";
    return script.str();
  }

  // One second of a player on the open machine: two drags or taps, and now and then the
  // view closes. A finger only goes where the player can see the board: once the view has
  // closed, or a pop-up covers it, the rest of the second passes untouched.
  void Fingers(const MergeMachine& _machine) {
    auto reachable = [&] {
      return _machine.interfaceOpen && !(SceneContext::FindActive<UIMain>() &&
                                         SceneContext::FindActive<UIMain>()->IsPopupOpen());
    };
    for (int a = 0; a < 2 && !HasFatalFailure(); ++a) {
      if (reachable())
        Play(Finger(_machine), 0.45);
      else
        Run(0.45);
    }
    if (!HasFatalFailure() && reachable() && chance(0.2))
      Play("0 tap MergeView/Close\n", 0.1);
    else
      Run(0.1);
  }

  std::mt19937 rng;
};

TEST_P(MainSceneSoakTest, NoItemIsOwnedTwiceOrLostWithTheRealMachines) {
  for (int m = 0; m < 4; ++m) SaveBoard(m);
  SaveData::SaveSet(Extractor::SaveKey(0), 160);  // Iron mines tiers 1 and 2
  PlayerStats::playerLevel = 60;                  // every line open
  NewMainScene();
  Step();
  ASSERT_NE(Find<FactoryShop>(), nullptr);
  for (int m = 0; m < 4; ++m) ASSERT_EQ(Machine(m)->AmountInProduction(), 1) << "machine " << m;

  int drags = 0, prestiges = 0, absences = 0;
  for (int second = 0; second < 150 && !HasFatalFailure(); ++second) {
    if (chance(0.1)) g_boost = !g_boost;
    // A pop-up (the welcome back after an absence, a level-up) is closed first, with the back
    // key, as a player would; the second goes on.
    if (SceneContext::FindActive<UIMain>() && SceneContext::FindActive<UIMain>()->IsPopupOpen())
      Play("0 back\n", 0.5);
    const MergeMachine* open = nullptr;
    for (int m = 0; m < 4; ++m)
      if (Machine(m)->interfaceOpen) open = Machine(m);
    if (open) {
      Fingers(*open);
      ++drags;
      continue;
    }
    if (chance(0.05)) {
      // A prestige of a line while goods ride its belts and fly from its drill.
      const int line = static_cast<int>(rng() % 4);
      const std::string name = FloorLineName(line);
      Machine(line)->PrestigeReset();
      Named<Belt>("ExtractorBelt" + name)->PrestigeReset();
      Named<Extractor>("Extractor" + name)->PrestigeReset();
      Named<Inserter>("Inserter" + name)->PrestigeReset();
      EXPECT_EQ(Named<Belt>("ExtractorBelt" + name)->CountGoods(), 0);
      ++prestiges;
    } else if (chance(0.06)) {
      const int away[] = {5, 29, 30, 200, 3600, 21 * 24 * 3600};
      std::ostringstream script;
      script << "0 pause\n0 resume " << away[rng() % 6] << "\n";
      Play(script.str(), 1.0);
      ++absences;
      continue;
    } else if (chance(0.5)) {
      Machine(static_cast<int>(rng() % 4))->OpenFromWorld();
    }
    Run(1.0);
  }
  if (HasFatalFailure()) return;
  EXPECT_GT(drags, 20);
  EXPECT_GT(Find<FactoryShop>()->itemsSold, 10);
  for (int m = 0; m < 4; ++m) {
    const std::string name = FloorLineName(m);
    EXPECT_EQ(Named<Belt>("ExtractorBelt" + name)->crushedGoods, 0);
    EXPECT_EQ(Named<Belt>("ShopBelt" + name)->crushedGoods, 0);
  }
  int levels = 0;
  for (int m = 0; m < 4; ++m) levels += Machine(m)->machineLevel;
  EXPECT_GT(levels, 0) << "no merge ever discovered a tier";
  RecordProperty("prestiges", prestiges);
  RecordProperty("absences", absences);
}

INSTANTIATE_TEST_SUITE_P(Seeds, MainSceneSoakTest, ::testing::Values(3u, 11u, 2024u, 65537u));

}  // namespace
}  // namespace mm
