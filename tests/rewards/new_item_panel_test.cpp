// The new item panel and the info message: what the panel shows for a tier (name, price with
// the prestige factor, speed, the next tier or none), its place in the event queue, one close
// per showing, and the tutorial step on closing.
#include <gtest/gtest.h>

#include "core/GameEvents.h"
#include "core/ItemData.h"
#include "core/SaveData.h"
#include "core/SceneContext.h"
#include "platform/ui/UI.h"
#include "rewards/InfoMessageUI.h"
#include "rewards/NewItemPanel.h"
#include "rewards/QuestManager.h"
#include "support/InterfaceFixture.h"
#include "tutorial/TutorialGuide.h"

namespace mm {
namespace {

// Drives the panel by calling SetupNewItem on a built interface, then reads its widgets, the event
// queue and the recording doubles. For a tier that can be shown, the call itself fills the widgets
// and takes a place in the queue, so those are checked at once. The end of the animation and a
// working close button need time to pass, which ShowFully provides. GoogleTest builds a new
// fixture for each test, so the counters start at zero.
class NewItem : public InterfaceTest {
 public:
  int tutorialSteps = 0;
  // Has to be public: the test bodies are derived classes, and C++ does not let them form
  // &NewItem::OnTutorialStep for a protected member.
  void OnTutorialStep() { ++tutorialSteps; }
  int guardsHandedBack = 0;
  void OnGuardHandedBack() { ++guardsHandedBack; }

 protected:
  NewItemPanel& Panel() { return *context().Find<NewItemPanel>(); }
  // Plays the whole opening animation, until the panel can be tapped away.
  void ShowFully() { Seconds(4.0); }
};

TEST_F(NewItem, ShowsTheNewTierItsPriceSpeedAndTheNextOne) {
  Panel().SetupNewItem(0, 7);
  const ItemCard card = ItemData::GetItem(0, 7);
  EXPECT_EQ(Panel().newItemNameText->text, card.displayName);
  EXPECT_EQ(Panel().newItemNameTextUnder->text, card.displayName);
  EXPECT_EQ(Panel().newItemSellPriceText->text, Currency::ReturnCurrencySuffix(card.sellPrice));
  EXPECT_EQ(Panel().speedText->text, NewItemPanel::SpeedText(card.productionRate));
  EXPECT_EQ(Panel().oldItemImage1->picture, ItemData::GetItem(0, 6).graphic);
  EXPECT_EQ(Panel().nextUnknownItemImage->picture, ItemData::GetItem(0, 8).graphic);
  EXPECT_TRUE(Panel().panelOpener->IsOpen());  // the queue was empty
  EXPECT_EQ(context().Find<EventQueue>()->CurrentSize(), 1);
  const Color popUp = ui().UIStyle[0].popUpBgColor;
  EXPECT_FLOAT_EQ(Panel().bgImage->color.r, popUp.r);
}

TEST_F(NewItem, TheLastTierShowsNoNextItemAndTheOneBeforeItShowsTheLast) {
  const int last = ItemData::GetLastTierIndex(3);
  Panel().SetupNewItem(3, last - 1);
  EXPECT_TRUE(Panel().nextUnknownItemImage->gameObject()->activeSelf());
  EXPECT_EQ(Panel().nextUnknownItemImage->picture, ItemData::GetItem(3, last).graphic);
  // The first showing is still open here, so these checks need the second set-up to write the
  // widgets at once and not when its turn in the queue comes.
  Panel().SetupNewItem(3, last);
  EXPECT_EQ(Panel().itemToDiscoverIndexTut, last) << "the last tier is a tier like any other";
  EXPECT_FALSE(Panel().nextUnknownItemImage->gameObject()->activeSelf());
  EXPECT_EQ(Panel().newItemImage->picture, ItemData::GetItem(3, last).graphic);
}

TEST_F(NewItem, ASetUpThatShowsNothingHandsTheGuardBackAtOnce) {
  context().Links<NewItemLinks>().resetNewItemSafety.Connect([this] { OnGuardHandedBack(); });
  // The last index plus one is the first tier outside the chain.
  const int past = ItemData::GetLastTierIndex(0) + 1;
  const std::pair<int, int> nothingToShow[] = {{0, 0}, {0, past}, {-1, 3}, {4, 3}};
  for (const auto& [machine, tier] : nothingToShow) Panel().SetupNewItem(machine, tier);
  // One call per refused pair: tier 0, a tier past the end, and machines -1 and 4 on either side
  // of the valid 0 to 3.
  EXPECT_EQ(guardsHandedBack, 4);
  EXPECT_EQ(context().Find<EventQueue>()->CurrentSize(), 0);
  EXPECT_FALSE(Panel().panelOpener->IsOpen());
}

TEST_F(NewItem, APrestigedMachineShowsThreePointOneTimesThePrice) {
  SaveData::SaveSet("iron_prestige", 1);
  const double price = ItemData::GetItem(0, 4).sellPrice;
  // The factor is a float widened to double, about 3.0999999, so the literal 3.1 would miss by
  // more than EXPECT_DOUBLE_EQ tolerates.
  EXPECT_DOUBLE_EQ(NewItemPanel::ShownSellPrice(0, 4), price * double(3.1f));
  // Only machine 0 was prestiged, so machine 1 keeps its plain price.
  EXPECT_DOUBLE_EQ(NewItemPanel::ShownSellPrice(1, 4), ItemData::GetItem(1, 4).sellPrice);
}

TEST(NewItemSpeed, ProductionTimesReadAsPlainNumbers) {
  EXPECT_EQ(NewItemPanel::SpeedText(2.5f), "2.5 sec");
  EXPECT_EQ(NewItemPanel::SpeedText(12.0f), "12 sec");
  EXPECT_EQ(NewItemPanel::SpeedText(0.25f), "0.25 sec");
}

TEST_F(NewItem, TheAnimationEndsWithTheItemUpAndTheCloseButtonLive) {
  int achievements = 0;
  struct Probe {
    int* count;
    void On(int _type, int, double) { *count += _type == 1; }
  } probe{&achievements};
  // Must be connected before the set-up, because the reports are sent inside that call.
  QuestManager::AddQuestEvent(context(), QuestManager::QuestProgressEvent::Of(&probe, &Probe::On));
  Panel().SetupNewItem(1, 3);
  EXPECT_FALSE(Panel().tapToCloseButton->interactable);
  // One report for each of the four "Discover N items" achievements.
  EXPECT_EQ(achievements, 4);
  ShowFully();
  EXPECT_TRUE(Panel().newItemImage->gameObject()->activeSelf());
  EXPECT_FALSE(Panel().oldItemImage1->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(Panel().newItemImage->gameObject()->transform.localScale.x, 1);
  EXPECT_FLOAT_EQ(Panel().nameBlock->transform.localScale.x, 1);
  EXPECT_TRUE(Panel().tapToCloseButton->interactable);
  EXPECT_EQ(doubles().haptics->played.back(), HapticPattern::Success);
  // The listener points at a local, so it must go before the test returns. A newly built equal
  // delegate is enough to find it.
  QuestManager::RemoveQuestEvent(context(),
                                 QuestManager::QuestProgressEvent::Of(&probe, &Probe::On));
}

TEST_F(NewItem, ATapBeforeTheEndDoesNothingAndOneCloseLetsTheNextPopupShowOnce) {
  Panel().SetupNewItem(0, 2);
  context().Find<InfoMessageUI>()->SetupInfoText(InfoMessageUI::AllItemsFoundMessage(0));
  EXPECT_EQ(context().Find<EventQueue>()->CurrentSize(), 2);
  EXPECT_FALSE(Popup("InfoMessage")->IsOpen());
  // Tap returning true does not mean the panel reacted; the next check shows it stayed open.
  ASSERT_TRUE(Tap("NewItem/Close"));  // mid-animation: ignored
  EXPECT_TRUE(Panel().panelOpener->IsOpen());
  ShowFully();
  ASSERT_TRUE(Tap("NewItem/Close"));
  // Calls the panel directly, past the button. If this close counted too, it would take the
  // waiting message off the queue and leave 0 instead of 1.
  Panel().ClosePanel();  // a second tap in the same breath
  EXPECT_EQ(context().Find<EventQueue>()->CurrentSize(), 1);
  EXPECT_TRUE(Popup("InfoMessage")->IsOpen());
  EXPECT_EQ(context().Find<InfoMessageUI>()->infoText->text,
            "You've discovered all the items of the Iron machine! Stay tuned for an update full "
            "of new items to discover!");
  Seconds(1.0);
  ASSERT_TRUE(Tap("InfoMessage/Close"));
  context().Find<InfoMessageUI>()->ClosePanel();
  EXPECT_EQ(context().Find<EventQueue>()->CurrentSize(), 0);
  EXPECT_FALSE(ui().IsPopupOpen());
}

TEST_F(NewItem, ClosingDuringATutorialAdvancesIt) {
  auto* ftue = scene().CreateObject("FTUE")->AddComponent<TutorialGuide>();
  ftue->isTutorialActive = true;
  ftue->tutorialID = 2;
  GameEvents::Of(scene()).AddTutorialEvent(Action::Of(this, &NewItem::OnTutorialStep));
  // Tier 1 is the lowest that gets a panel, since tier 0 shows nothing.
  Panel().SetupNewItem(0, 1);
  ShowFully();
  Panel().ClosePanel();
  EXPECT_EQ(tutorialSteps, 1);
  EXPECT_EQ(doubles().sound->effects.back().clip, NewItemPanel::SFX_CLOSE);
}

}  // namespace
}  // namespace mm
