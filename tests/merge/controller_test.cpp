// The merge view's controller, played through the pointer on named cells as a player would:
// every release that changes the board is in the save at once, merges make the next tier and
// pay their experience when the orbs arrive, the bin sells once, production round trips, boxes
// and money boxes open once, and nothing repeats when the player taps again during an
// animation. The release-cancel flag and the first merge of a new player are driven through
// the controller's own operations.
#include <string>
#include <vector>

#include "MachineFixture.h"
#include "core/Currency.h"
#include "core/SceneContext.h"
#include "factory/VFXManager.h"
#include "merge/ControllerLinks.h"
#include "merge/MergeController.h"
#include "merge/MergeLinks.h"
#include "platform/camera/Camera.h"
#include "rewards/QuestManager.h"
#include "support/CommitWatch.h"

namespace mm {

namespace {
class ControllerTest : public MachineTest {
 protected:
  ControllerTest() {
    controller = scene().CreateObject("MergeController")->AddComponent<MergeController>();
    QuestManager::AddQuestEvent(*SceneContext::Active(), QuestManager::QuestProgressEvent::Of(
                                                             this, &ControllerTest::OnQuest));
  }
  ~ControllerTest() override {
    QuestManager::RemoveQuestEvent(*SceneContext::Active(), QuestManager::QuestProgressEvent::Of(
                                                                this, &ControllerTest::OnQuest));
  }
  void OnQuest(int _type, int _quest, double _amount) {
    if (_type == 0 && _quest == 0) merges += static_cast<int>(_amount);
  }

  // Starts machine `_m` on the board the test has written and opens its close-up.
  MergeMachine* Open(int _m = 0) {
    MergeMachine* m = Start(_m);
    m->OpenFromWorld();
    Step(2);
    EXPECT_TRUE(controller->machineOpen);
    return m;
  }

  Vec2 ScreenOf(const std::string& _name) {
    GameObject* o = scene().Find(_name);
    EXPECT_NE(o, nullptr) << _name;
    return o ? Camera::WorldToScreenPoint(o->position().xy()) : Vec2{};
  }
  void Pointer(InputEvent::Type _type, const std::string& _name) {
    engine().inputQueue().Push({_type, ScreenOf(_name)});
    Step();
  }
  void Tap(const std::string& _name) {
    Pointer(InputEvent::Type::PointerDown, _name);
    Pointer(InputEvent::Type::PointerUp, _name);
  }
  void Drag(const std::string& _from, const std::string& _to) {
    Pointer(InputEvent::Type::PointerDown, _from);
    Pointer(InputEvent::Type::PointerMove, _to);
    Pointer(InputEvent::Type::PointerUp, _to);
  }
  static std::string Cell(int _k) { return "MergeIron/Slot " + std::to_string(_k); }
  static std::string Production(int _k) { return "MergeIron/Production " + std::to_string(_k); }

  // Tier on a board cell (its ghost's while in production), or -1.
  static int TierAt(MergeMachine* _m, int _index) {
    const Item* item = _m->slots[static_cast<size_t>(_index)]->SavedItem();
    return item ? item->tier : -1;
  }
  static std::string SavedBoard() { return SaveData::SaveGetString("player_merge_0"); }

  MergeController* controller = nullptr;
  int merges = 0;
};
}  // namespace

TEST_F(ControllerTest, EachReleaseIsInTheSaveAsSoonAsItsChangeLands) {
  const int last = ItemData::GetLastTierIndex(0);
  struct Case {
    const char* what;
    std::string board, wrappers;
    int from, to;
    std::string savedBoard, savedWrappers;  // first three fields after the release
  };
  // Board strings hold tier + 1 per cell; cells 0..2 are the first three of row 0.
  const std::string top = (last + 1 < 10 ? "0" : "") + std::to_string(last + 1);
  const Case cases[] = {
      {"a move to an empty cell", Board({3}), Wrappers({}), 0, 2, "000003", "000"},
      {"unequal tiers swap", Board({3, 5}), Wrappers({}), 0, 1, "050300", "000"},
      {"a boxed item of the same tier swaps", Board({4, 4}), Wrappers({0, 1}), 0, 1, "040400",
       "100"},
      {"equal tiers merge (tier already known)", Board({3, 3}), Wrappers({}), 0, 1, "000400",
       "000"},
      {"the last tier never merges", top + top, Wrappers({}), 0, 1, top + top + "00", "000"},
      {"a release on its own cell puts back", Board({3}), Wrappers({}), 0, 0, "030000", "000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string board = c.board;
    board.resize(SaveData::BOARD_STRING_LENGTH, '0');
    SaveData::SaveSet("player_merge_0", board);
    SaveData::SaveSet("player_merge_0_boxed", c.wrappers);
    PlayerStats::DiscoveredNewItemCheck(0, 3);  // the merge of two tier-2 items finds nothing new
    MergeMachine* m = Open();
    Drag(Cell(c.from), Cell(c.to));
    RunSeconds(0.5);  // the swap's 0.05 s and the merge's 0.4 s
    EXPECT_EQ(SavedBoard().substr(0, 6), c.savedBoard);
    EXPECT_EQ(SaveData::SaveGetString("player_merge_0_boxed").substr(0, 3), c.savedWrappers);
    EXPECT_EQ(controller->CarriedItem(), nullptr);
    // The board shows what the save says.
    for (int k = 0; k < 3; ++k) EXPECT_EQ(TierAt(m, k) + 1, SavedField(0, k)) << "cell " << k;
    controller->CloseMergeInterface();
    scene().Destroy(m->gameObject());
    Step();
  }
}

TEST_F(ControllerTest, EqualTiersMakeTheNextTierWithItsExperienceOnArrivalAndOneQuestCount) {
  scene().CreateObject("VFXManager")->AddComponent<VFXManager>();
  SaveData::SaveSet("player_merge_0", Board({3, 3}));
  MergeMachine* m = Open();
  const int xp = PlayerStats::playerXP;
  Drag(Cell(0), Cell(1));
  // Taps on both cells while the merge animates change nothing.
  Tap(Cell(1));
  Tap(Cell(0));
  RunSeconds(0.4);
  EXPECT_EQ(TierAt(m, 0), -1);
  EXPECT_EQ(TierAt(m, 1), 3);
  EXPECT_EQ(merges, 1);
  // A new tier: the machine levels up and the board is saved with it.
  EXPECT_EQ(m->machineLevel, 3);
  EXPECT_EQ(SaveData::SaveGetInt("player_merge_0_level"), 3);
  EXPECT_EQ(SavedBoard().substr(0, 4), "0004");
  // The experience flies to the level bar and counts when it lands, once.
  EXPECT_EQ(PlayerStats::playerXP, xp);
  EXPECT_EQ(Find<VFXManager>()->PendingXP(), PlayerStats::ItemMergeXP(3));
  RunSeconds(1.5);
  EXPECT_EQ(PlayerStats::playerXP, xp + PlayerStats::ItemMergeXP(3));
  EXPECT_EQ(merges, 1);
  // The level-up rebuilt the board from the save and opened the view again.
  EXPECT_TRUE(controller->machineOpen);
  EXPECT_EQ(TierAt(m, 1), 3);
}

TEST_F(ControllerTest, TheBinSellsOnceForTheCataloguePriceTimesThePrestigeFactor) {
  struct Case {
    int prestige;
    double factor;
  };
  const Case cases[] = {{0, 1.0}, {1, 3.0999999046325684}, {4, 3.0999999046325684}};
  static std::vector<double> binTexts;
  Links<MergeLinks>().triggerBinUI.Connect([](double _value) { binTexts.push_back(_value); });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prestige);
    binTexts.clear();
    SaveData::SaveSet("iron_prestige", c.prestige);
    SaveData::SaveSet("player_merge_0", Board({5, 2}));
    MergeMachine* m = Open();
    const double cash = Currency::currentCash;
    Drag(Cell(0), "MergeIron/Bin");
    const double price = ItemData::GetItem(0, 4).sellPrice;
    EXPECT_DOUBLE_EQ(Currency::currentCash, cash + c.factor * price);
    EXPECT_EQ(SavedBoard().substr(0, 4), "0002");
    EXPECT_EQ(binTexts, std::vector<double>{ItemData::ReturnItemSaleValue(0, 4)});
    // A second release on the bin, with nothing carried, sells nothing.
    Pointer(InputEvent::Type::PointerUp, "MergeIron/Bin");
    Tap("MergeIron/Bin");
    RunSeconds(0.5);
    EXPECT_DOUBLE_EQ(Currency::currentCash, cash + c.factor * price);
    EXPECT_EQ(TierAt(m, 0), -1);
    EXPECT_EQ(TierAt(m, 1), 1);
    controller->CloseMergeInterface();
    scene().Destroy(m->gameObject());
    Step();
  }
}

TEST_F(ControllerTest, ProductionRoundTripsAreSavedAndARestartRestoresTheItemInProduction) {
  SaveData::SaveSet("player_merge_0", Board({3, 0, 2}));
  MergeMachine* m = Open();
  const int p0 = m->productionSlotsIndex[0];
  const size_t p0At = static_cast<size_t>(p0) * 2;
  auto savedProduction = [&] { return SavedBoard().substr(p0At, 2); };

  Drag(Cell(0), Production(0));
  MergeSlot* production = m->ProductionSlot(0);
  ASSERT_TRUE(production->slotItem);
  EXPECT_EQ(production->slotItem->tier, 2);
  EXPECT_EQ(production->productionTimeBase, ItemData::ReturnItemProductionTime(0, 2));
  EXPECT_TRUE(m->slots[0]->inProductionSlot);
  EXPECT_EQ(savedProduction(), "03");
  EXPECT_EQ(SavedField(0, 0), 3) << "the ghost keeps its cell in the save";

  // A tap on the production slot calls the item back; a second tap finds nothing to do.
  Tap(Production(0));
  EXPECT_EQ(production->slotItem, nullptr);
  EXPECT_FALSE(m->slots[0]->inProductionSlot);
  ASSERT_TRUE(m->slots[0]->slotItem);
  EXPECT_EQ(savedProduction(), "00");
  Tap(Production(0));
  EXPECT_EQ(production->slotItem, nullptr);
  EXPECT_EQ(TierAt(m, 0), 2);

  // In again, then back by a tap on its ghost cell.
  Drag(Cell(0), Production(0));
  EXPECT_EQ(savedProduction(), "03");
  Tap(Cell(0));
  EXPECT_EQ(production->slotItem, nullptr);
  EXPECT_EQ(TierAt(m, 0), 2);
  EXPECT_EQ(savedProduction(), "00");

  // A drop on a busy production slot trades: the producing item goes home, the carried one in.
  Drag(Cell(0), Production(0));
  Drag(Cell(2), Production(0));
  EXPECT_EQ(production->slotItem->tier, 1);
  EXPECT_EQ(TierAt(m, 0), 2);
  EXPECT_TRUE(m->slots[2]->inProductionSlot);
  // A drop on a ghost cell puts the item back.
  Drag(Cell(0), Cell(2));
  EXPECT_EQ(TierAt(m, 0), 2);
  // Traded back: tier 2 produces from cell 0 again.
  Drag(Cell(0), Production(0));
  EXPECT_EQ(TierAt(m, 2), 1);
  EXPECT_EQ(production->slotItem->tier, 2);

  // The game restarts (no closing of the view, no pause): the save alone rebuilds it.
  scene().Destroy(controller->gameObject());
  scene().Destroy(m->gameObject());
  Step();
  MergeMachine* again = Start(0);
  MergeSlot* restored = again->ProductionSlot(0);
  ASSERT_TRUE(restored->slotItem);
  EXPECT_EQ(restored->slotItem->tier, 2);
  EXPECT_EQ(restored->nonProductionSlotStore, again->slots[0]);
  EXPECT_TRUE(again->slots[0]->inProductionSlot);
  EXPECT_EQ(TierAt(again, 2), 1);
}

TEST_F(ControllerTest, ABoxOpensOnATapAndIsSavedOpen) {
  SaveData::SaveSet("player_merge_0", Board({4}));
  SaveData::SaveSet("player_merge_0_boxed", Wrappers({1}));
  MergeMachine* m = Open();
  Tap(Cell(0));
  const Item* item = m->slots[0]->slotItem;
  ASSERT_TRUE(item);
  EXPECT_TRUE(item->IsUnwrapped());
  EXPECT_EQ(controller->CarriedItem(), nullptr) << "the tap that opens does not pick up";
  EXPECT_EQ(SavedWrapper(0, 0), 0);
  EXPECT_EQ(SavedField(0, 0), 4);
}

TEST_F(ControllerTest, AMoneyBoxPaysOnceEvenWhenTappedAgainOrReopened) {
  static int panels = 0;
  panels = 0;
  Links<ControllerLinks>().triggerCoinBoxPanel.Connect([](int) { ++panels; });
  SaveData::SaveSet("player_merge_0", Board({2}));
  SaveData::SaveSet("player_merge_0_boxed", Wrappers({3}));
  MergeMachine* m = Open();
  Tap(Cell(0));
  EXPECT_EQ(panels, 1);
  Tap(Cell(0));
  // Closing the view and opening it again before the box has gone changes nothing either.
  controller->CloseMergeInterface();
  Step();
  m->OpenFromWorld();
  Step(2);
  Tap(Cell(0));
  EXPECT_EQ(panels, 1);
  RunSeconds(1);
  EXPECT_EQ(m->slots[0]->slotItem, nullptr);
  EXPECT_EQ(SavedField(0, 0), 0);
  EXPECT_EQ(SavedWrapper(0, 0), 0);
  Tap(Cell(0));
  EXPECT_EQ(panels, 1);
}

TEST_F(ControllerTest, AMoneyBoxOfABoardRebuiltWhileItPaysStillGoes) {
  static int panels = 0;
  panels = 0;
  Links<ControllerLinks>().triggerCoinBoxPanel.Connect([](int) { ++panels; });
  SaveData::SaveSet("player_merge_0", Board({2}));
  SaveData::SaveSet("player_merge_0_boxed", Wrappers({3}));
  MergeMachine* m = Open();
  Tap(Cell(0));
  // A level-up rebuilds the board from the save and reopens the view while the box pays out.
  m->RefreshSaveData();
  m->SetupMachine();
  controller->OpenMergeInterface(m);
  Step(2);
  Tap(Cell(0));
  RunSeconds(1);
  EXPECT_EQ(panels, 1);
  EXPECT_EQ(m->slots[0]->slotItem, nullptr);
  EXPECT_EQ(SavedWrapper(0, 0), 0);
}

TEST_F(ControllerTest, AMoneyBoxStaysWhileNoPanelCanPayIt) {
  SaveData::SaveSet("player_merge_0", Board({2}));
  SaveData::SaveSet("player_merge_0_boxed", Wrappers({3}));
  MergeMachine* m = Open();
  Tap(Cell(0));
  RunSeconds(1.5);
  ASSERT_TRUE(m->slots[0]->slotItem);
  EXPECT_TRUE(m->slots[0]->slotItem->isMoneyBox);
  EXPECT_EQ(SavedWrapper(0, 0), 3);
}

TEST_F(ControllerTest, AReleaseDuringTheSwapDoesNotActAgain) {
  SaveData::SaveSet("player_merge_0", Board({3, 5}));
  MergeMachine* m = Open();
  // Fine frames, so that a second press and release fit inside the swap's 0.05 s.
  auto fine = [&](InputEvent::Type _type, const std::string& _name) {
    engine().inputQueue().Push({_type, ScreenOf(_name)});
    engine().Frame(0.01);
    ASSERT_EQ(access()->CheckInvariants(), "");
  };
  fine(InputEvent::Type::PointerDown, Cell(0));
  fine(InputEvent::Type::PointerMove, Cell(1));
  fine(InputEvent::Type::PointerUp, Cell(1));
  fine(InputEvent::Type::PointerDown, Cell(2));
  fine(InputEvent::Type::PointerUp, Cell(2));
  RunSeconds(0.2);
  EXPECT_EQ(TierAt(m, 0), 4);
  EXPECT_EQ(TierAt(m, 1), 2);
  EXPECT_EQ(TierAt(m, 2), -1);
  EXPECT_EQ(SavedBoard().substr(0, 6), "050300");
}

TEST_F(ControllerTest, TheCancelFlagTurnsOnlyThatFramesReleaseIntoAPutBack) {
  SaveData::SaveSet("player_merge_0", Board({3}));
  MergeMachine* m = Open();
  Pointer(InputEvent::Type::PointerDown, Cell(0));
  Pointer(InputEvent::Type::PointerMove, Cell(2));
  ASSERT_NE(controller->CarriedItem(), nullptr);
  // A panel raises the flag in the frame of the release: the item goes home.
  controller->CancelNextRelease();
  controller->ReleaseDrag();
  EXPECT_EQ(controller->CarriedItem(), nullptr);
  EXPECT_EQ(TierAt(m, 0), 2);
  EXPECT_EQ(TierAt(m, 2), -1);
  EXPECT_FALSE(controller->cancelUpEvent);
  Pointer(InputEvent::Type::PointerUp, Cell(2));  // the finger lifts: nothing is carried
  EXPECT_EQ(TierAt(m, 2), -1);

  // Raised in an earlier frame, it is gone before the next release is looked at.
  Pointer(InputEvent::Type::PointerDown, Cell(0));
  Pointer(InputEvent::Type::PointerMove, Cell(2));
  controller->CancelNextRelease();
  Pointer(InputEvent::Type::PointerUp, Cell(2));
  EXPECT_EQ(TierAt(m, 0), -1);
  EXPECT_EQ(TierAt(m, 2), 2);
}

TEST_F(ControllerTest, ABoxOpenedByAPressCancelsTheReleaseOfTheSameFrame) {
  SaveData::SaveSet("player_merge_0", Board({3}));
  SaveData::SaveSet("player_merge_0_boxed", Wrappers({1}));
  MergeMachine* m = Open();
  Pointer(InputEvent::Type::PointerMove, Cell(0));
  controller->SendRayCastDown();
  EXPECT_TRUE(controller->cancelUpEvent);
  controller->ReleaseDrag();
  EXPECT_EQ(controller->CarriedItem(), nullptr);
  EXPECT_TRUE(m->slots[0]->slotItem->IsUnwrapped());
  EXPECT_FALSE(controller->cancelUpEvent);
}

TEST_F(ControllerTest, TheFirstMergeOfANewPlayerGivesExactlyWhatLevelTwoNeeds) {
  struct Case {
    const char* what;
    int intro, intro2, level;
    bool exception;
  };
  const Case cases[] = {
      {"after the first introduction", 1, 0, 1, true},
      {"the second introduction done", 1, 1, 1, false},
      {"the first introduction not done", 0, 0, 1, false},
      {"already level 2", 1, 0, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SaveData::SaveSet("introTutorial", c.intro);
    SaveData::SaveSet("introTutorial2", c.intro2);
    PlayerStats::playerLevel = c.level;
    PlayerStats::playerXP = 3;
    SaveData::SaveSet("player_merge_0", Board({1, 1}));
    MergeMachine* m = Open();
    const int need = PlayerStats::ReturnXPLevel() + 1 - PlayerStats::playerXP;
    ASSERT_GT(need, PlayerStats::ItemMergeXP(1)) << "the exception must give more";
    Drag(Cell(0), Cell(1));
    RunSeconds(0.5);
    if (c.exception) {
      EXPECT_EQ(PlayerStats::playerLevel, 2);
      EXPECT_EQ(PlayerStats::playerXP, 1);
    } else {
      EXPECT_EQ(PlayerStats::playerLevel, c.level);
      EXPECT_EQ(PlayerStats::playerXP, 3 + PlayerStats::ItemMergeXP(1));
    }
    controller->CloseMergeInterface();
    scene().Destroy(m->gameObject());
    Step();
    PlayerStats::DiscoveredNewItemCheckReset(0);
    SaveData::SaveSet("player_merge_0_level", 0);
  }
}

}  // namespace mm

namespace mm {
namespace {

// A stop may come after any commit: a merged board on disk always has the merge's experience
// beside it (given, or still flying and kept for the next start), and a bought item its
// payment and both of its counts.
TEST_F(ControllerTest, AMergeReachesTheDiskWithItsExperience) {
  scene().CreateObject("VFXManager")->AddComponent<VFXManager>();
  PlayerStats::playerLevel = 5;
  PlayerStats::playerXP = 0;
  SaveData::SaveSet("player_xp", 0);
  // A new tier (the machine levels up with it), then a tier already known.
  SaveData::SaveSet("player_merge_0", Board({3, 3, 2, 2}));
  MergeMachine* m = Open();
  CommitWatch watch(store());
  Drag(Cell(0), Cell(1));
  RunSeconds(3);
  Drag(Cell(2), Cell(3));
  RunSeconds(3);
  ASSERT_EQ(TierAt(m, 1), 3);
  ASSERT_EQ(TierAt(m, 3), 2);
  const std::string before = Board({3, 3, 2, 2});
  for (const PrefMap& state : watch.States()) {
    const std::string board = CommitWatch::Text(state, "player_merge_0");
    double expected = 0;
    if (board.substr(2, 2) == "04") expected += PlayerStats::ItemMergeXP(3);
    if (board.substr(6, 2) == "03") expected += PlayerStats::ItemMergeXP(2);
    const double earned = CommitWatch::Number(state, "player_xp") +
                          CommitWatch::Number(state, VFXManager::XP_IN_FLIGHT_KEY);
    EXPECT_EQ(earned, expected) << board.substr(0, 8);
  }
  EXPECT_EQ(PlayerStats::playerXP, PlayerStats::ItemMergeXP(3) + PlayerStats::ItemMergeXP(2));
}

TEST_F(ControllerTest, ExperienceStillFlyingAtAStopIsGivenOnceAtTheNextStart) {
  PlayerStats::playerLevel = 5;
  PlayerStats::playerXP = 4;
  SaveData::SaveSet(VFXManager::XP_IN_FLIGHT_KEY, 9);
  scene().CreateObject("VFXManager")->AddComponent<VFXManager>();
  Step(2);
  EXPECT_EQ(PlayerStats::playerXP, 13);
  EXPECT_FALSE(PlayerPrefs::HasKey(VFXManager::XP_IN_FLIGHT_KEY));
  Step(30);
  EXPECT_EQ(PlayerStats::playerXP, 13);
}

TEST_F(ControllerTest, APurchaseReachesTheDiskWithItsPaymentAndBothCounts) {
  SaveData::SaveSet("player_merge_0", Board({}));
  SaveData::SaveSet("currency_money", 1.0e9);
  Currency::LoadSaveData();
  MergeMachine* m = Open();
  (void)m;
  CommitWatch watch(store());
  const double cash = Currency::currentCash;
  for (int i = 0; i < 3; ++i) {
    controller->BuySingleItemButton();
    Step();
  }
  const std::vector<PrefMap>& states = watch.States();
  ASSERT_GE(states.size(), 2u);
  const double price0 = cash - CommitWatch::Number(states.back(), "currency_money");
  ASSERT_GT(price0, 0);
  for (const PrefMap& state : states) {
    const std::string board = CommitWatch::Text(state, "player_merge_0");
    int items = 0;
    for (size_t f = 0; f + 2 <= board.size(); f += 2)
      if (board.substr(f, 2) != "00") ++items;
    const int bought = static_cast<int>(CommitWatch::Number(state, "player_merge_bought_index"));
    EXPECT_EQ(bought, items) << "board " << board.substr(0, 12);
    EXPECT_EQ(CommitWatch::Number(state, "currency_money") < cash, items > 0);
  }
}

// Until the first merge's orb lands the level still reads 1: the merges made meanwhile earn
// their own experience, not the bonus again.
TEST_F(ControllerTest, TheFirstMergeBonusIsPaidOnceWhenMoreMergesFollowBeforeItsOrbLands) {
  scene().CreateObject("VFXManager")->AddComponent<VFXManager>();
  SaveData::SaveSet("introTutorial", 1);
  SaveData::SaveSet("introTutorial2", 0);
  PlayerStats::playerLevel = 1;
  PlayerStats::playerXP = 0;
  // Tier 1 already known: no machine level-up rebuilds the board under the later merges.
  const std::string known = SaveData::SaveGetString("player_item_discovered_0");
  SaveData::SaveSet("player_item_discovered_0", "11" + known.substr(2));
  SaveData::SaveSet("player_merge_0", Board({1, 1, 1, 1, 1, 1}));
  MergeMachine* m = Open();
  Drag(Cell(0), Cell(1));
  Drag(Cell(2), Cell(3));
  Drag(Cell(4), Cell(5));
  RunSeconds(3);
  for (int cell : {1, 3, 5}) ASSERT_EQ(TierAt(m, cell), 1) << cell;
  // Level 2 with 1 point left over from the bonus, and the two later merges' own points.
  EXPECT_EQ(PlayerStats::playerLevel, 2);
  EXPECT_EQ(PlayerStats::playerXP, 1 + 2 * PlayerStats::ItemMergeXP(1));
}

}  // namespace
}  // namespace mm
