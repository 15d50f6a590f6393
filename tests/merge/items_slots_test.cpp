// Items and slots on a board: tier limits, the wrappers and their opening, the slots' timers,
// emptying, the bin's sale and the ghost of an item in production.
#include "MachineFixture.h"
#include "core/ItemData.h"
#include "merge/MergeLinks.h"
#include "tutorial/TutorialGuide.h"

namespace mm {

namespace {
class ItemsSlotsTest : public MachineTest {
 protected:
  std::vector<int> Sounds() const {
    std::vector<int> out;
    // The cast is needed because this method is const and doubles() is not callable on a const
    // fixture. The effects are only read.
    for (const auto& e : const_cast<ItemsSlotsTest*>(this)->doubles().sound->effects)
      out.push_back(e.clip);
    return out;
  }
};
}  // namespace

TEST_F(ItemsSlotsTest, UpgradeStopsAtTheLastTierOfTheMaterial) {
  MergeMachine* m = Start(3);
  const int last = ItemData::GetLastTierIndex(3);
  // One tier below the last, so the first upgrade really happens and the second has to leave both
  // the tier and the picture as they are.
  Item* item = Put(m, 0, last - 1);
  item->UpgradeItem();
  EXPECT_EQ(item->tier, last);
  item->UpgradeItem();
  EXPECT_EQ(item->tier, last);
  EXPECT_EQ(item->spriteRenderer->picture, ItemData::GetItem(3, last).graphic);
}

TEST_F(ItemsSlotsTest, BoxesOpenAfterFiveSecondsInViewButNotWhenHiddenOrInATutorial) {
  MergeMachine* m = Start(0);
  Item* shown = Put(m, 0, 1, Wrapper::Box);
  Item* hidden = Put(m, 1, 1, Wrapper::GoldenBox);
  Item* money = Put(m, 2, 1, Wrapper::MoneyBox);
  RunSeconds(1);
  // Hidden after 1 second of its five. At 5.5 seconds the box in view has opened. The hidden one
  // is shown again and gets 6 more seconds, yet stays boxed, so hiding cancels the opening and
  // showing does not start it anew.
  m->slots[1]->HideItems();
  RunSeconds(4.5);
  EXPECT_TRUE(shown->IsUnwrapped());
  m->slots[1]->ShowItems();
  RunSeconds(6);
  EXPECT_TRUE(hidden->isGoldenBoxed) << "a box hidden before its time stays boxed";
  EXPECT_TRUE(money->isMoneyBox) << "money boxes never open by themselves";
  EXPECT_EQ(money->boxRenderer->picture, ItemData::coinBoxSprite);

  TutorialGuide* ftue = scene().CreateObject("Tutorial")->AddComponent<TutorialGuide>();
  ftue->isTutorialActive = true;
  ftue->tutorialID = 4;
  // Placed once the tutorial is active, so its whole wait falls within it. Six seconds would
  // otherwise be enough to open it.
  Item* duringTutorial = Put(m, 3, 1, Wrapper::Box);
  RunSeconds(6);
  EXPECT_TRUE(duringTutorial->isBoxed);
}

TEST_F(ItemsSlotsTest, OpeningAGoldenBoxPlaysBothSoundsAndAnOrdinaryBoxOne) {
  MergeMachine* m = Start(0);
  Item* golden = Put(m, 0, 2, Wrapper::GoldenBox);
  Item* box = Put(m, 1, 2, Wrapper::Box);
  // Drops any sounds made while the items were set up, so the list holds only those of the
  // opening.
  doubles().sound->effects.clear();
  golden->Unpack();
  // Checked before any frame has run: the item counts as unwrapped as soon as Unpack returns,
  // while sounds and animation follow during the next 0.8 seconds.
  EXPECT_TRUE(golden->IsUnwrapped()) << "the flags clear before the animation";
  RunSeconds(0.8);
  EXPECT_EQ(Sounds(), (std::vector<int>{Item::UNPACK_SOUND, Item::GOLDEN_UNPACK_SOUND}));
  doubles().sound->effects.clear();
  box->Unpack();
  RunSeconds(0.8);
  EXPECT_EQ(Sounds(), std::vector<int>{Item::UNPACK_SOUND});
  EXPECT_TRUE(box->spriteRenderer->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(box->spriteRenderer->gameObject()->transform.localScale.x, Item::BOARD_SIZE);
}

TEST_F(ItemsSlotsTest, ProductionSlotsStartTheirTimerAndCellsDoNot) {
  MergeMachine* m = Start(0);
  Item* onCell = Put(m, 0, 4);
  EXPECT_EQ(m->slots[0]->productionTime, MergeSlot::NO_PRODUCTION);
  (void)onCell;
  // Moves the item from cell 0 to production slot 0 and leaves a ghost behind. The timer then
  // comes from the catalogue time for material 0, tier 4.
  IntoProduction(m, 0, 0);
  MergeSlot* production = m->ProductionSlot(0);
  EXPECT_EQ(production->productionTime, ItemData::ReturnItemProductionTime(0, 4));
  EXPECT_EQ(production->productionTimeBase, production->productionTime);
  EXPECT_FALSE(m->slots[0]->IsFree()) << "a ghost cell stays reserved";
  // The free-cell search must pass over the ghost's cell, or a new arrival could take the place
  // reserved for the item in production.
  EXPECT_NE(m->ReturnFreeSlot(), 0);
  ASSERT_TRUE(m->slots[0]->ghostItem);
  EXPECT_FLOAT_EQ(m->slots[0]->ghostItem->spriteRenderer->color.a, 0.5f);
  EXPECT_TRUE(m->slots[0]->ghostItem->lockedRenderer->gameObject()->activeSelf());
}

TEST_F(ItemsSlotsTest, TheBinShowsTheCatalogueSaleValueAndTheItemGoesAfterItsAnimation) {
  static double shown = -1;
  shown = -1;
  Links<MergeLinks>().triggerBinUI.Connect([](double _value) { shown = _value; });
  MergeMachine* m = Start(1);
  Item* item = m->MakeItem(6, Wrapper::None, 0, {});
  m->binSlot->SetItem(item);
  // Emptying the bin is what makes the sale: the value is reported and the slot lets go of the
  // item at once, while its object lives on until the animation ends.
  m->binSlot->ResetSlot();
  EXPECT_EQ(shown, ItemData::ReturnItemSaleValue(1, 6));
  EXPECT_EQ(m->binSlot->slotItem, nullptr);
  Step();
  EXPECT_FALSE(item->gameObject()->destroyed()) << "the sale animation plays first";
  RunSeconds(0.3);
  // The name is built from the machine and the tier, here 1 and 6, so finding nothing means the
  // sold object is gone.
  EXPECT_EQ(scene().Find("Item - 1 - 6"), nullptr);

  // Emptying a slot that holds nothing only resets it.
  m->slots[3]->ResetSlot();
  EXPECT_EQ(m->slots[3]->state, SlotState::Empty);
}

TEST_F(ItemsSlotsTest, TheOwnershipCheckSeesAnItemHeldTwiceAndAnItemHeldByNobody) {
  MergeMachine* m = Start(0);
  Item* item = Put(m, 0, 1);
  // Written straight into the fields, bypassing SetItem, so that two slots claim one item. The
  // state is set to Full as well, which leaves the double claim as the only thing wrong.
  m->slots[1]->slotItem = item;
  m->slots[1]->state = SlotState::Full;
  EXPECT_NE(access()->CheckInvariants().find("another slot"), std::string::npos);
  m->slots[1]->slotItem = nullptr;
  m->slots[1]->state = SlotState::Empty;
  // An empty result means no violation, which shows that the earlier message came from the second
  // claim alone.
  EXPECT_EQ(access()->CheckInvariants(), "");
  m->slots[0]->slotItem = nullptr;
  m->slots[0]->state = SlotState::Empty;
  EXPECT_NE(access()->CheckInvariants().find("no owner"), std::string::npos);
  // Gives the item its owner back, so the test ends with a consistent board.
  m->slots[0]->SetItem(item);
}

}  // namespace mm
