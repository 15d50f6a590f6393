// Bad input against the whole main scene with the real merge machines: levels saved out of
// range, an absence of weeks, and a prestige while goods ride the belts and fly from the drill.
// Each run plays on with the ownership checks after every frame, so a clamped level that
// mines a tier the boards cannot take, a catch-up filling that runs away, or a good left
// behind by a prestige shows as a fault.
#include <gtest/gtest.h>

#include <string>

#include "core/ItemData.h"
#include "core/SaveData.h"
#include "factory/Belt.h"
#include "factory/Extractor.h"
#include "factory/Inserter.h"
#include "factory/MainSceneFixture.h"
#include "factory/StoreUpgrade.h"
#include "merge/BoardLayout.h"
#include "merge/MergeSlot.h"
#include "scenes/FactoryFloor.h"

namespace mm {
namespace {

class MainSceneBadInputTest : public MainSceneTest {
 protected:
  // A board with tier `_tier` in production slot 0 (its partner in cell 0); `_full` fills
  // every cell open at machine level 0 with the same tier, so the board refuses the belt.
  static void SaveProducingBoard(int _m, int _tier, bool _full = false) {
    const BoardLayoutValues& layout = BoardLayout::Current();
    std::string board(SaveData::BOARD_STRING_LENGTH, '0');
    const std::string field = (_tier + 1 < 10 ? "0" : "") + std::to_string(_tier + 1);
    for (size_t i = 0; i < layout.cells.size(); ++i)
      if (i == 0 || (_full && layout.cells[i].unlockLevel == 0)) board.replace(i * 2, 2, field);
    board.replace(layout.cells.size() * 2, 2, field);
    SaveData::SaveSet("player_merge_" + std::to_string(_m), board);
  }
};

TEST_F(MainSceneBadInputTest, LevelsSavedOutOfRangeAreClampedAndTheFactoryRunsOn) {
  const int topDrill = Extractor::MaxExtractorLevel();
  struct Case {
    int saved;
    int drill, arm, store;
  } cases[] = {
      {-7, 0, 0, 0},
      {0, 0, 0, 0},
      {1 << 30, topDrill, Inserter::MAX_LEVEL, StoreUpgrade::MAX_STORE_INDEX},
  };
  PlayerStats::playerLevel = 60;
  for (const Case& c : cases) {
    SCOPED_TRACE("saved " + std::to_string(c.saved));
    for (int m = 0; m < 4; ++m) {
      SaveData::SaveSet(Extractor::SaveKey(m), c.saved);
      SaveData::SaveSet(Inserter::SaveKey(m), c.saved);
      SaveProducingBoard(m, 0);
    }
    SaveData::SaveSet(StoreUpgrade::SAVE_KEY, c.saved);
    NewMainScene();
    for (int m = 0; m < 4; ++m) {
      const std::string name = FloorLineName(m);
      EXPECT_EQ(Named<Extractor>("Extractor" + name)->extractorLevel, c.drill) << name;
      EXPECT_EQ(Named<Inserter>("Inserter" + name)->level, c.arm) << name;
    }
    EXPECT_EQ(Find<StoreUpgrade>()->currStoreIndex, c.store);
    // A minute of mining and selling at those levels: every good still has one owner, and a
    // drill at the top mines only the last tier of its chain.
    Run(60);
    if (HasFatalFailure()) return;
    const Belt* belt = Named<Belt>("ExtractorBeltIron");
    for (const BeltItem* w : belt->waypoints) {
      if (w->Holds() && c.drill == topDrill) {
        EXPECT_EQ(w->beltItem->GoodTier(), ItemData::GetLastTierIndex(0));
      }
    }
  }
}

TEST_F(MainSceneBadInputTest, AnAbsenceOfWeeksFillsEachBeltNoFurtherThanItHolds) {
  PlayerStats::playerLevel = 60;
  for (int m = 0; m < 4; ++m) SaveProducingBoard(m, 1);
  PlayerStats::secondsSinceLogin = 6 * 7 * 24 * 3600;
  NewMainScene();
  Step();
  auto check = [&](const char* _when, int _room) {
    for (int m = 0; m < 4; ++m) {
      const std::string name = FloorLineName(m);
      for (const char* kind : {"ExtractorBelt", "ShopBelt"}) {
        const Belt* belt = Named<Belt>(kind + name);
        const int W = static_cast<int>(belt->waypoints.size());
        EXPECT_GT(belt->CountGoods(), 0) << _when << " " << kind << name;
        EXPECT_LE(belt->CountGoods(), W - _room) << _when << " " << kind << name;
      }
    }
  };
  // The filling never takes the head.
  check("at start", 1);
  // The same again on a return from a pause of weeks, over goods already riding.
  Play("0 pause\n0 resume 1814400\n", 0.5);
  check("after a resume", 0);
  Run(30);
}

TEST_F(MainSceneBadInputTest,
       APrestigeWithGoodsOnTheBeltsEmptiesTheExtractorBeltAndLeavesNoneBehind) {
  PlayerStats::playerLevel = 60;
  // A full board: the catch-up filling's goods wait on the extractor belt, and the drill
  // mines onto its free head.
  SaveProducingBoard(0, 1, true);
  SaveData::SaveSet(Extractor::SaveKey(0), 250);
  PlayerStats::secondsSinceLogin = 3600;  // both Iron belts start with goods on them
  NewMainScene();
  Step();
  Belt* feed = Named<Belt>("ExtractorBeltIron");
  Belt* sales = Named<Belt>("ShopBeltIron");
  Extractor* drill = Named<Extractor>("ExtractorIron");
  // Until a good is in the air from the drill, with goods still on both belts.
  for (int f = 0; f < 30 * 60 && drill->flights.empty(); ++f) Step();
  ASSERT_FALSE(drill->flights.empty());
  ASSERT_GT(feed->CountGoods(), 0);
  ASSERT_GT(sales->CountGoods(), 0);
  const int onSales = sales->CountGoods();

  Machine(0)->PrestigeReset();
  feed->PrestigeReset();
  drill->PrestigeReset();
  Named<Inserter>("InserterIron")->PrestigeReset();
  EXPECT_EQ(feed->CountGoods(), 0);
  EXPECT_EQ(sales->CountGoods(), onSales);
  EXPECT_EQ(drill->extractorLevel, 1);
  EXPECT_EQ(Machine(0)->AmountInProduction(), 0);
  // The destroyed goods go at the end of the frame; the one in the air lands and rides on.
  Run(20);
  if (HasFatalFailure()) return;
  const MergeSlot* first = Machine(0)->slots[0];
  EXPECT_NE(first->slotItem, nullptr) << "the good in the air reached the emptied board";
  EXPECT_EQ(Machine(0)->ReturnFreeSlot(), 1);
}

}  // namespace
}  // namespace mm
