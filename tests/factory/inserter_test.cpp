// Loading arms: the swing times from the level and the inserter rate, one good per cycle
// (refused while busy), the sale at the end of the forward swing, the arm without a shop,
// upgrades with their prices, saves and milestone events, the prestige, the saved levels
// that are out of range, and the tap on a locked or an open line.
#include <gtest/gtest.h>

#include <cmath>

#include "core/ItemData.h"
#include "core/SceneContext.h"
#include "factory/Extractor.h"
#include "factory/FloorLinks.h"
#include "factory/ShopFixture.h"
#include "progression/StatsLinks.h"
#include "tutorial/TutorialGuide.h"

namespace mm {
namespace {

// Drives a loading arm through its cycle of forward swing, sale, backward swing and free again by
// advancing engine time, then reads the arm's state, the cash and the recorded sales. The tests
// run an empty frame after adding an arm so it can start, and write a saved level before adding
// it. Boost and scrolling reach the game through links to plain functions that read these globals.
bool g_battery = false;
bool Battery() { return g_battery; }
// Connected only by the tap test, which clears the flag itself; the fixture's destructor resets
// only the battery.
bool g_dragging = false;
bool Dragging() { return g_dragging; }

class InserterTest : public ShopTest {
 protected:
  InserterTest() { SceneContext::Of(scene()).Links<StatsLinks>().batteryBoostOn.Connect(&Battery); }
  // The global outlives the fixture. Left on, it would shorten the next test's level 0 swing from
  // 1.39 s to 0.56 s.
  ~InserterTest() override { g_battery = false; }
};

// armSpeed is the animation's playback speed and swing the seconds one direction takes. Their
// product stays at about 4.1667 in each case: 3.0 x 1.3889, 8.0 x 0.5208, 7.5 x 0.5556.
struct SwingCase {
  int level;
  bool battery;
  float armSpeed;
  float swing;
};

TEST_F(InserterTest, SwingLastsTheArmSpeedsShareOfOneSwingLength) {
  const SwingCase cases[] = {
      {0, false, 3.0f, 1.388889f}, {100, false, 8.0f, 0.520833f}, {0, true, 7.5f, 0.555556f}};
  for (const SwingCase& c : cases) {
    g_battery = c.battery;
    SaveData::SaveSet("inserter_0", c.level);
    Inserter* arm = AddInserter(0);
    engine().Frame(0);
    ASSERT_TRUE(arm->CarryItem(MakeGood(0, 0)));
    EXPECT_NEAR(arm->currSpeed, c.swing, 1e-5f) << c.level << (c.battery ? " boosted" : "");
    EXPECT_FLOAT_EQ(arm->armAnimation->speed, c.armSpeed);
    EXPECT_EQ(arm->armAnimation->currentState(), Inserter::FORWARD);
    scene().Destroy(arm->gameObject());
    engine().Frame(0);
  }
}

TEST_F(InserterTest, OneGoodPerCycleIsSoldAtTheEndOfTheForwardSwing) {
  AddShop();
  Inserter* arm = AddInserter(0);
  engine().Frame(0);
  const double cash = Currency::currentCash;
  TestGood* good = MakeGood(0, 3);
  // The id is kept because the sale destroys the good, after which the pointer can't be asked.
  const uint64_t goodId = good->gameObject()->id();
  ASSERT_TRUE(arm->CarryItem(good));
  EXPECT_EQ(good->gameObject()->parent(), arm->itemAttachPoint);
  EXPECT_EQ(arm->State(), InserterState::Forward);
  TestGood* next = MakeGood(0, 3);
  EXPECT_FALSE(arm->CarryItem(next));

  // Stops 0.05 s short of the swing's end, then the 0.1 s run crosses it, so the sale is pinned to
  // the end and not to the pick-up.
  engine().RunFor(arm->currSpeed - 0.05);
  EXPECT_EQ(arm->inserterItem, good);
  EXPECT_EQ(Currency::currentCash, cash);
  engine().RunFor(0.1);
  EXPECT_EQ(arm->inserterItem, nullptr);
  EXPECT_DOUBLE_EQ(Currency::currentCash, cash + ItemData::ReturnItemSaleValue(0, 3));
  EXPECT_TRUE(Gone(goodId));

  // Swinging back it refuses goods: the belt keeps them.
  EXPECT_EQ(arm->State(), InserterState::Backward);
  EXPECT_EQ(arm->armAnimation->currentState(), Inserter::BACKWARD);
  EXPECT_FALSE(arm->CarryItem(next));
  engine().RunFor(arm->currSpeed - 0.05);
  EXPECT_FALSE(arm->isFree);
  // The arm is free only once it is back, so a good costs two swings: at level 0 about 2 x 1.39 =
  // 2.78 s.
  engine().RunFor(0.1);
  EXPECT_TRUE(arm->isFree);
  EXPECT_TRUE(arm->CarryItem(next));
}

TEST_F(InserterTest, WithoutAShopTheGoodStaysOnTheArmUntilOneIsThere) {
  Inserter* arm = AddInserter(0);
  engine().Frame(0);
  TestGood* good = MakeGood(0, 0);
  ASSERT_TRUE(arm->CarryItem(good));
  // Long enough for the forward swing to end with no buyer; the good must be neither dropped nor
  // destroyed.
  engine().RunFor(arm->currSpeed * 2.5);
  EXPECT_EQ(arm->inserterItem, good);
  std::vector<uint64_t> held;
  arm->HeldGoods(held);
  EXPECT_EQ(held, std::vector<uint64_t>{good->gameObject()->id()});

  AddShop();
  engine().RunFor(arm->currSpeed + 0.05);
  EXPECT_EQ(arm->inserterItem, nullptr);
  EXPECT_EQ(earned.size(), 1u);
}

TEST_F(InserterTest, AGoodDestroyedOnTheArmIsLetGoWithoutASale) {
  AddShop();
  Inserter* arm = AddInserter(0);
  engine().Frame(0);
  TestGood* good = MakeGood(0, 0);
  ASSERT_TRUE(arm->CarryItem(good));
  engine().RunFor(0.2);
  scene().Destroy(good->gameObject());
  // Only 0.3 s into a 1.39 s swing the arm has already turned back: it doesn't finish the forward
  // swing empty, but still needs the whole way back before it is free.
  engine().RunFor(0.1);
  EXPECT_EQ(arm->inserterItem, nullptr);
  std::vector<uint64_t> held;
  arm->HeldGoods(held);
  EXPECT_TRUE(held.empty());
  EXPECT_EQ(arm->State(), InserterState::Backward);
  engine().RunFor(arm->currSpeed + 0.1);
  EXPECT_TRUE(arm->isFree);
  EXPECT_TRUE(earned.empty());
}

TEST_F(InserterTest, UpgradesRaiseTheLevelSaveItAndSendTheMilestonesOnce) {
  Inserter* arm = AddInserter(2);
  engine().Frame(0);
  EXPECT_EQ(arm->level, 0);
  // One less than the level, and also the exponent of the price, so a new arm divides by the slope
  // once.
  EXPECT_EQ(arm->GetCurrentLevel(), -1);
  // A new arm costs basePrice / priceSlope, then the slope again for every level.
  EXPECT_NEAR(arm->GetCurrentPrice(), 800000.0 / 1.12, 0.1);
  for (int i = 0; i < 50; ++i) arm->Upgrade();
  EXPECT_EQ(arm->level, 50);
  EXPECT_EQ(SaveData::SaveGetInt("inserter_2"), 50);
  // Level 50 gives 800000 x 1.12^49, about 2.06e8. The tolerance of 1000 leaves room for float
  // rounding in the power.
  EXPECT_NEAR(arm->GetCurrentPrice(), 800000.0 * std::pow(1.12f, 49.0f), 1e3);
  EXPECT_EQ(analytics().CountDesign("Progression:GoldInserterLevel 10"), 1);
  EXPECT_EQ(analytics().CountDesign("Progression:GoldInserterLevel 50"), 1);

  // A prestige goes back to level 1, not 0, so 49 upgrades reach 50 again. The milestone is then
  // sent a second time: once per climb, not once per save.
  arm->PrestigeReset();
  EXPECT_EQ(arm->level, 1);
  EXPECT_EQ(SaveData::SaveGetInt("inserter_2"), 1);
  for (int i = 0; i < 49; ++i) arm->Upgrade();
  EXPECT_EQ(analytics().CountDesign("Progression:GoldInserterLevel 50"), 2);

  // Fifty of these calls reach level 100; the other ten must neither raise the level nor repeat
  // the event.
  for (int i = 0; i < 60; ++i) arm->Upgrade();
  EXPECT_EQ(arm->level, Inserter::MAX_LEVEL);
  EXPECT_EQ(analytics().CountDesign("Progression:GoldInserterLevel 100"), 1);
}

TEST_F(InserterTest, AnUpgradeSpeedsUpTheSwingUnderWay) {
  AddShop();
  Inserter* arm = AddInserter(0);
  engine().Frame(0);
  ASSERT_TRUE(arm->CarryItem(MakeGood(0, 0)));
  engine().RunFor(0.5);
  const float before = arm->currSpeed;
  // Time already swung counts in full against the new length. If the swing restarted, it would end
  // at 0.5 + 0.52 = 1.02 s, and if it kept its share of the way, at about 0.83 s; both would still
  // hold the good at 0.6 s.
  for (int i = 0; i < 100; ++i) arm->Upgrade();
  EXPECT_LT(arm->currSpeed, before);
  EXPECT_FLOAT_EQ(arm->armAnimation->speed, arm->ArmSpeed());
  engine().RunFor(0.1);  // 0.6 s in, past the new swing of 0.52 s
  EXPECT_EQ(arm->inserterItem, nullptr);
}

TEST_F(InserterTest, SavedLevelsOutOfRangeAreClamped) {
  struct Case {
    bool present;
    int saved;
    int level;
  } cases[] = {{false, 0, 0}, {true, -7, 0}, {true, 0, 0}, {true, 37, 37}, {true, 5000, 100}};
  for (const Case& c : cases) {
    if (c.present) {
      SaveData::SaveSet("inserter_1", c.saved);
    } else {
      store().DeleteKey("inserter_1");
    }
    EXPECT_EQ(Inserter::LoadLevel(1), c.level) << c.saved;
  }
  // The same clamp seen through a started arm: a negative level must not bring the speed below
  // that of level 0.
  SaveData::SaveSet("inserter_1", -3);
  Inserter* arm = AddInserter(1);
  engine().Frame(0);
  EXPECT_EQ(arm->level, 0);
  EXPECT_FLOAT_EQ(arm->ArmSpeed(), 3.0f);
}

TEST_F(InserterTest, TheArmLessonMakesTheNextLevelFree) {
  auto* ftue = scene().CreateObject("FTUE")->AddComponent<TutorialGuide>();
  Inserter* arm = AddInserter(1);
  engine().Frame(0);
  ftue->tutorialID = Inserter::ARM_LESSON_TUTORIAL;
  ftue->isTutorialActive = true;
  EXPECT_EQ(arm->GetCurrentPrice(), 0);
  // The lesson's id alone doesn't make the level free; the tutorial must also be active.
  ftue->isTutorialActive = false;
  EXPECT_GT(arm->GetCurrentPrice(), 0);
}

TEST_F(InserterTest, TappingALockedLineOnlyTellsItsUnlockLevelAndADragOpensNothing) {
  GameObject* panel = scene().CreateObject("InserterUI");
  scene().CreateObject("Backdrop", panel);
  scene().CreateObject("Card", panel);
  auto* inserterUI = panel->AddComponent<InserterUI>();
  Inserter* copper = AddInserter(1);
  engine().Frame(0);
  PlayerStats::playerLevel = 1;
  g_dragging = true;  // the notice comes even at the end of a drag
  SceneContext::Of(scene()).Links<FloorLinks>().worldScrolling.Connect(&Dragging);
  // The lock is checked before the drag, so this tap gives the notice although the world is
  // scrolling.
  copper->OnMouseUpAsButton();
  EXPECT_EQ(notices,
            std::vector<std::string>{"Unlocked at level " +
                                     std::to_string(Balancing::GetMachineLevelRequirement(1))});
  EXPECT_FALSE(inserterUI->IsOpen());

  PlayerStats::playerLevel = 30;
  copper->OnMouseUpAsButton();  // an open line ignores the end of a drag
  EXPECT_FALSE(inserterUI->IsOpen());
  g_dragging = false;
  copper->OnMouseUpAsButton();
  EXPECT_TRUE(inserterUI->IsOpen());
  EXPECT_EQ(inserterUI->currInserter, copper);
  // Another arm's tap while the panel is up opens nothing more.
  Inserter* iron = AddInserter(0);
  engine().Frame(0);
  iron->OnMouseUpAsButton();
  EXPECT_EQ(inserterUI->currInserter, copper);
  EXPECT_TRUE(this->ui->IsPopupOpen());
}

}  // namespace
}  // namespace mm
