// A machine's board from the save and back: the restore with its re-linking of items in
// production, the bad fields a saved board may hold, saving with the change that caused it,
// the board's place at the wide level, board progress and the prestige reset.
#include <cmath>

#include "MachineFixture.h"
#include "merge/MergeController.h"
#include "platform/camera/Camera.h"

namespace mm {

namespace {
// Adds nothing to the fixture: it gives these tests their suite name and is the base of the
// controller fixture further down.
class BoardRestoreTest : public MachineTest {};
}  // namespace

TEST_F(BoardRestoreTest, RestartRestoresTheBoardAndTheItemsInProduction) {
  MergeMachine* m = Start(0);
  Put(m, 0, 2);
  Put(m, 1, 3, Wrapper::Box);
  Put(m, 4, 0, Wrapper::MoneyBox);
  Put(m, 7, 5);
  IntoProduction(m, 7, 1);
  m->RefreshSaveData();
  const int production1 = m->productionSlotsIndex[1];
  EXPECT_EQ(SavedField(0, 7), 6);  // the ghost stands for the cell
  EXPECT_EQ(SavedField(0, production1), 6);

  // A new scene reads the same save.
  scene().Destroy(m->gameObject());
  Step();
  MergeMachine* again = Start(0);
  ASSERT_TRUE(again->slots[0]->slotItem);
  EXPECT_EQ(again->slots[0]->slotItem->tier, 2);
  EXPECT_TRUE(again->slots[1]->slotItem->isBoxed);
  EXPECT_TRUE(again->slots[4]->slotItem->isMoneyBox);
  MergeSlot* production = again->ProductionSlot(1);
  ASSERT_TRUE(production->slotItem);
  EXPECT_EQ(production->slotItem->tier, 5);
  EXPECT_EQ(production->nonProductionSlotStore, again->slots[7]);
  EXPECT_TRUE(again->slots[7]->inProductionSlot);
  EXPECT_EQ(again->slots[7]->slotItem, nullptr);
  EXPECT_EQ(again->slots[7]->ghostItem->tier, 5);
  EXPECT_EQ(again->slots[7]->state, SlotState::Full);
  EXPECT_EQ(production->productionTimeBase, ItemData::ReturnItemProductionTime(0, 5));
}

TEST_F(BoardRestoreTest, RestoreLinksProductionToTheFirstCellOfItsTierThatIsNotWrapped) {
  // Cells 0 (boxed 3), 2 (3) and 5 (3); production slot 0 makes a 3. Cell 2 is the partner and
  // cell 5 keeps its real item. A tier-1 money box is no partner for a tier-1 item in
  // production: the box stays, and the item produces without a partner cell.
  SaveData::SaveSet("player_merge_0", Board({4, 0, 4, 0, 2, 4}));
  SaveData::SaveSet("player_merge_0_boxed", Wrappers({1, 0, 0, 0, 3, 0}));
  MergeMachine* m = Build(0);
  const int cells = BoardLayout::Current().cells.size();
  std::string board = SaveData::SaveGetString("player_merge_0");
  board.replace(static_cast<size_t>(cells) * 2, 4, "0402");
  SaveData::SaveSet("player_merge_0", board);
  Step();
  EXPECT_TRUE(m->slots[0]->slotItem && m->slots[0]->slotItem->isBoxed);
  EXPECT_TRUE(m->slots[2]->inProductionSlot);
  EXPECT_EQ(m->ProductionSlot(0)->nonProductionSlotStore, m->slots[2]);
  ASSERT_TRUE(m->slots[5]->slotItem);
  EXPECT_EQ(m->slots[5]->slotItem->tier, 3);
  ASSERT_TRUE(m->slots[4]->slotItem);
  EXPECT_TRUE(m->slots[4]->slotItem->isMoneyBox);
  EXPECT_FALSE(m->slots[4]->inProductionSlot);
  ASSERT_TRUE(m->ProductionSlot(1)->slotItem);
  EXPECT_EQ(m->ProductionSlot(1)->slotItem->tier, 1);
  EXPECT_EQ(m->ProductionSlot(1)->nonProductionSlotStore, nullptr);
}

TEST_F(BoardRestoreTest, BadSavedFieldsGiveASafeBoard) {
  struct Case {
    const char* what;
    std::string board, wrappers;
    int cell;
    int tier;  // -1: empty
    int wrapper;
  };
  const Case cases[] = {
      {"tier past the catalogue is an empty cell", Board({99}), Wrappers({0}), 0, -1, 0},
      {"a negative field is empty", "-1" + Board({}).substr(2), Wrappers({0}), 0, -1, 0},
      {"a garbage field is empty", "x7" + Board({}).substr(2), Wrappers({0}), 0, -1, 0},
      {"a wrapper code past 3 gives a plain item", Board({3}), Wrappers({7}), 0, 2, 0},
      {"a garbage wrapper gives a plain item", Board({3}), "?" + Wrappers({}).substr(1), 0, 2, 0},
      {"a short board string leaves the rest empty", "0305", "", 1, 4, 0},
      {"past the short string the cells are empty", "0305", "", 2, -1, 0},
      {"an empty board string is an empty board", "", "", 0, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SaveData::SaveSet("player_merge_1", c.board);
    SaveData::SaveSet("player_merge_1_boxed", c.wrappers);
    MergeMachine* m = Start(1);
    const Item* item = m->slots[static_cast<size_t>(c.cell)]->slotItem;
    if (c.tier < 0) {
      EXPECT_EQ(item, nullptr);
      EXPECT_EQ(m->slots[static_cast<size_t>(c.cell)]->state, SlotState::Empty);
    } else {
      ASSERT_NE(item, nullptr);
      EXPECT_EQ(item->tier, c.tier);
      EXPECT_EQ(item->WrapperCode(), c.wrapper);
    }
    // Saving writes the board back whole and sound.
    m->RefreshSaveData();
    EXPECT_EQ(SaveData::SaveGetString("player_merge_1").size(), 87u);
    EXPECT_EQ(SavedField(1, c.cell), c.tier < 0 ? 0 : c.tier + 1);
    scene().Destroy(m->gameObject());
    Step();
  }
}

// A field past the catalogue is damage, never an item made from nothing: the cell is empty,
// an error event names it, and the board is written back without it.
TEST_F(BoardRestoreTest, ATierPastTheCatalogueIsAnEmptyCellAndAnErrorEvent) {
  const int last = ItemData::GetLastTierIndex(1);
  const struct {
    int field;
    bool damaged;
  } cases[] = {{last + 1, false}, {last + 2, true}, {99, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    SaveData::SaveSet("player_merge_1", Board({3, c.field}));
    SaveData::SaveSet("player_merge_1_boxed", Wrappers({}));
    const size_t errors = ErrorMessages().size();
    MergeMachine* m = Start(1);
    ASSERT_NE(m->slots[0]->slotItem, nullptr);  // the sound field beside it stays
    const Item* item = m->slots[1]->slotItem;
    EXPECT_EQ(item == nullptr, c.damaged);
    EXPECT_EQ(ErrorMessages().size(), errors + (c.damaged ? 1 : 0));
    if (c.damaged && ErrorMessages().size() > errors) {
      EXPECT_NE(ErrorMessages().back().find("player_merge_1 cell 1"), std::string::npos);
    }
    m->RefreshSaveData();
    EXPECT_EQ(SavedField(1, 1), c.damaged ? 0 : c.field);
    scene().Destroy(m->gameObject());
    Step();
  }
}

TEST_F(BoardRestoreTest, ProductionItemWithoutAPartnerKeepsProducing) {
  MergeMachine* m = Build(0);
  std::string board = Board({});
  const size_t at = BoardLayout::Current().cells.size() * 2;
  board.replace(at, 2, "01");  // a tier-0 item in production slot 0, no tier-0 cell
  SaveData::SaveSet("player_merge_0", board);
  Step();
  MergeSlot* production = m->ProductionSlot(0);
  ASSERT_TRUE(production->slotItem);
  EXPECT_EQ(production->nonProductionSlotStore, nullptr);
  const float time = ItemData::ReturnItemProductionTime(0, 0);
  RunSeconds(time + 0.7);  // its run-out and the flight to the belt
  EXPECT_EQ(belt(0).goods.size(), 1u);
  EXPECT_EQ(SaveData::SaveGetInt("player_produced_0_amount"), 1);
}

TEST_F(BoardRestoreTest, EveryBoardChangeOfTheMachineIsSavedAtOnce) {
  MergeMachine* m = Start(2);
  Item* arriving = m->MakeItem(1, Wrapper::Box, 0, {});
  ASSERT_TRUE(m->ItemRequestingEnter(arriving));
  EXPECT_EQ(SavedField(2, 0), 2);
  EXPECT_EQ(SavedWrapper(2, 0), 1);
  m->GiveGoldenBoxes(4, 1);
  RunSeconds(0.3);
  EXPECT_EQ(SavedField(2, 1), 5);
  EXPECT_EQ(SavedWrapper(2, 1), 2);
}

TEST_F(BoardRestoreTest, BoardMovesLeftFromLevelSeven) {
  for (int level : {6, 7}) {
    SaveData::SaveSet("player_merge_3_level", level);
    MergeMachine* m = Start(3);
    EXPECT_FLOAT_EQ(m->mergeSlotsHolder->transform.localPosition.x, level >= 7 ? -0.6f : 0.0f);
    EXPECT_EQ(m->slots[5]->state, level >= 7 ? SlotState::Empty : SlotState::Locked);
    scene().Destroy(m->gameObject());
    Step();
  }
}

TEST_F(BoardRestoreTest, BoardProgressCountsTiersUpToTheNextLevelAndEveryGhost) {
  SaveData::SaveSet("player_merge_0_level", 2);  // target 2^3 = 8
  MergeMachine* m = Start(0);
  Put(m, 0, 2, Wrapper::Box);  // 4, boxed or not
  Put(m, 1, 1);                // 2
  Put(m, 2, 4);                // above level + 1: ignored
  EXPECT_FLOAT_EQ(m->GetBoardProgress(), 6.0f / 8.0f);
  Put(m, 3, 5);
  IntoProduction(m, 3, 0);  // a ghost counts whatever its tier
  EXPECT_FLOAT_EQ(m->GetBoardProgress(), 1.0f);
}

TEST_F(BoardRestoreTest, PrestigeEmptiesTheBoardAndTheLevelAndThePurchaseCounts) {
  SaveData::SaveSet("player_merge_0_level", 9);
  SaveData::SaveSet("player_merge_0_boughtIndex", std::string(87, '5'));
  MergeMachine* m = Start(0);
  Put(m, 0, 3);
  Put(m, 1, 6);
  IntoProduction(m, 1, 0);
  m->RefreshSaveData();
  m->PrestigeReset();
  Step();
  EXPECT_EQ(m->machineLevel, 0);
  EXPECT_EQ(SaveData::SaveGetInt("player_merge_0_level"), 0);
  EXPECT_EQ(SaveData::SaveGetString("player_merge_0_boughtIndex"), std::string(87, '0'));
  EXPECT_EQ(SaveData::SaveGetString("player_merge_0"), std::string(87, '0'));
  for (MergeSlot* s : m->slots) EXPECT_FALSE(s->slotItem || s->ghostItem);
}

}  // namespace mm

namespace mm {

namespace {
// The board with the merge view's controller, pressed through the pointer as a player would.
class OrphanProductionTest : public BoardRestoreTest {
 protected:
  MergeMachine* OpenWithOrphan(bool _fullBoard) {
    std::string board = _fullBoard ? std::string() : Board({});
    if (_fullBoard)
      for (int i = 0; i < 18; ++i) board += i % 6 < 5 ? "03" : "00";  // rows 0-2, columns 0-4
    board.resize(87, '0');
    board.replace(BoardLayout::Current().cells.size() * 2, 2, "01");  // production 0: tier 0
    SaveData::SaveSet("player_merge_0", board);
    scene().CreateObject("Controller")->AddComponent<MergeController>();
    MergeMachine* m = Start(0);
    m->OpenFromWorld();
    Step(2);
    return m;
  }
  void Press(GameObject* _target) {
    const Vec2 at = Camera::WorldToScreenPoint(_target->position().xy());
    engine().inputQueue().Push({InputEvent::Type::PointerDown, at});
    engine().inputQueue().Push({InputEvent::Type::PointerUp, at});
    Step(3);
  }
};
}  // namespace

TEST_F(OrphanProductionTest, TappingItReturnsTheItemToTheFirstFreeCell) {
  MergeMachine* m = OpenWithOrphan(false);
  ASSERT_TRUE(m->ProductionSlot(0)->slotItem);
  Press(m->ProductionSlot(0)->gameObject());
  EXPECT_EQ(m->ProductionSlot(0)->slotItem, nullptr);
  ASSERT_TRUE(m->slots[0]->slotItem);
  EXPECT_EQ(m->slots[0]->slotItem->tier, 0);
}

TEST_F(OrphanProductionTest, WithTheBoardFullItStaysProducing) {
  MergeMachine* m = OpenWithOrphan(true);
  ASSERT_EQ(m->ReturnFreeSlot(), -1);
  Item* producing = m->ProductionSlot(0)->slotItem;
  Press(m->ProductionSlot(0)->gameObject());
  EXPECT_EQ(m->ProductionSlot(0)->slotItem, producing);
  EXPECT_GT(m->ProductionSlot(0)->productionTimeBase, 0);
}

}  // namespace mm
