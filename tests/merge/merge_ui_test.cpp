// The merge view's rules: the progress bar and its items, the direct-buy price and its two
// looks, stepping between machines and the merge badges, the rising cash texts and the
// tap-bonus prompt. Played on real machines and the real controller, headless.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MachineFixture.h"
#include "core/Balancing.h"
#include "core/Currency.h"
#include "core/GameEvents.h"
#include "core/ItemData.h"
#include "core/SceneContext.h"
#include "merge/MachineShopRules.h"
#include "merge/MachineSideNav.h"
#include "merge/MergeCashText.h"
#include "merge/MergeController.h"
#include "merge/MergePrompts.h"
#include "merge/MergeUI.h"
#include "platform/ui/UI.h"
#include "rewards/NotificationSlot.h"
#include "scenes/MainSceneLinks.h"

using namespace mm;

namespace {

// Lives outside the fixture because the listener is built from a plain function, which has no test
// object to write to. It therefore keeps its messages from one test to the next, and a test that
// reads it clears it first.
std::vector<std::string> said;
void Remember(Notification _n) { said.push_back(_n.message); }

// Builds the view's parts by hand on the fixture's scene, with the real controller, side
// navigation and view logic. Parts left unset here, such as the object to shake, are supplied by
// the test that needs them.
class MergeView : public MachineTest {
 protected:
  // The order matters at the end: the links are connected last, once the canvas, the view logic,
  // the badges and the controller exist to be found.
  MergeView() {
    GameObject* canvas = scene().CreateObject("MergeView");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<RectTransform>()->Stretch();
    auto text = [&](const std::string& n) {
      GameObject* o = scene().CreateObject(n, canvas);
      o->AddComponent<RectTransform>();
      return o->AddComponent<Text>();
    };
    auto image = [&](const std::string& n) {
      GameObject* o = scene().CreateObject(n, canvas);
      o->AddComponent<RectTransform>();
      return o->AddComponent<Image>();
    };
    GameObject* logic = scene().CreateObject("MergeUI");
    nav = logic->AddComponent<MachineSideNav>();
    ui = logic->AddComponent<MergeUI>();
    ui->sideNav = nav;
    ui->titleTexts[0] = text("Title");
    ui->progressBar = scene().CreateObject("Progress", canvas);
    ui->progressFill = image("Fill");
    ui->progressWhiteFill = image("Under");
    ui->progressTexts[0] = text("ProgressText");
    ui->nextItemImage = image("Next");
    ui->prevItemImage = image("Current");
    ui->beam = scene().CreateObject("Beam", canvas);
    ui->directBuyImage = image("DirectBuy");
    ui->directBuyButton = ui->directBuyImage->gameObject()->AddComponent<Button>();
    ui->directBuyPrice = text("Price");
    // Stack 0 is the left badge and stack 1 the right one, matching the side numbers that BadgeFor
    // returns. The four children stand for the four machine indexes.
    for (int b = 0; b < 2; ++b) {
      GameObject* stack = scene().CreateObject("Badges " + std::to_string(b), canvas);
      for (int m = 0; m < 4; ++m) scene().CreateObject("Badge " + std::to_string(m), stack);
      nav->mergeNotifications[size_t(b)] = stack->AddComponent<NotificationSlot>();
    }
    controller = scene().CreateObject("MergeControler")->AddComponent<MergeController>();
    controller->mergeInGameUI = canvas;
    // The board and the controller reach the view's parts as they do in the main scene.
    ConnectMergeViewLinks(SceneContext::Of(scene()));
  }

  // Opens a machine without a swipe. The controller and the navigation keep separate records of
  // the machine on screen, so both are told; the frame at the end lets the view catch up before a
  // test reads it.
  void Open(MergeMachine* _machine) {
    controller->OpenMergeInterface(_machine);
    nav->OpenMachine(_machine->machineID);
    Step();
  }

  MergeUI* ui = nullptr;
  MachineSideNav* nav = nullptr;
  MergeController* controller = nullptr;
};

TEST_F(MergeView, ProgressTextRoundsAndNamesTheLevelAfterNext) {
  // Stored levels count from 0, so the level on screen is one higher and the level the bar leads
  // to is two higher: stored 3 is shown as level 4, and the text names level 5. The percentages
  // 49.4 and 49.6 pin the rounding to 49 and 50.
  struct Case {
    float perc;
    int machine, level;
    const char* text;
  } cases[] = {
      {0.494f, 0, 3, "49% to Iron lvl 5"},
      {0.496f, 1, 0, "50% to Copper lvl 2"},
      {0, 2, 5, "0% to Gold lvl 7"},
      // Short of full never reads as done; full asks for the merge that brings the level.
      {0.996f, 3, 1, "99% to Diamond lvl 3"},
      {1, 0, 0, "Merge to reach Iron lvl 2"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MergeUI::ProgressText(c.perc, c.machine, c.level), c.text) << c.perc;
  EXPECT_EQ(MergeUI::TitleText(2, 4), "Gold Merge Machine Lv.5");
}

TEST_F(MergeView, TwoFirstItemsOnAFreshBoardAskForTheMergeRatherThanClaimAFullLevel) {
  MergeMachine* iron = Start(0);
  Open(iron);
  Put(iron, 0, 0);
  Put(iron, 1, 0);
  // Placing items is not merging: the level is still 0 although the progress is full, which is the
  // state the text has to describe.
  ASSERT_EQ(iron->machineLevel, 0);
  ASSERT_FLOAT_EQ(iron->GetBoardProgress(), 1);  // the rule: worth one item of the next tier
  // With true as the first argument the bar is set within the call, so the checks below need no
  // frame in between. The tests that pass false have to wait.
  ui->UpdateProgressBar(true, 0, iron->machineLevel);
  EXPECT_EQ(ui->progressTexts[0]->text, "Merge to reach Iron lvl 2");
  EXPECT_TRUE(ui->beam->activeSelf());
  EXPECT_FLOAT_EQ(ui->progressFill->fillAmount, 1);
}

TEST_F(MergeView, OpeningShowsTheMachineAndItsCurrentAndNextItem) {
  MergeMachine* iron = Start(0);
  Open(iron);
  EXPECT_EQ(ui->titleTexts[0]->text, "Iron Merge Machine Lv.1");
  EXPECT_EQ(ui->prevItemImage->picture, ItemData::GetItem(0, 0).graphic);
  EXPECT_EQ(ui->nextItemImage->picture, ItemData::GetItem(0, 1).graphic);
  EXPECT_TRUE(ui->progressBar->activeSelf());
  EXPECT_FALSE(ui->beam->activeSelf());
  // The expected text is computed from the board's own progress, so this checks that the view
  // passes on the right values; the wording itself is pinned by the ProgressText cases.
  EXPECT_EQ(ui->progressTexts[0]->text,
            MergeUI::ProgressText(iron->GetBoardProgress(), 0, iron->machineLevel));
}

TEST_F(MergeView, AtTheLastLevelTheBarItsItemsAndTheBeamAreHidden) {
  MergeMachine* iron = Start(0);
  Open(iron);
  // The last level is handed straight to the view, which saves playing the board up to it. The
  // machine itself stays at level 0.
  ui->SetupOnOpening(nullptr, controller, 0, ItemData::GetLastTierIndex(0));
  EXPECT_FALSE(ui->progressBar->activeSelf());
  EXPECT_FALSE(ui->nextItemImage->gameObject()->activeSelf());
  EXPECT_FALSE(ui->prevItemImage->gameObject()->activeSelf());
  EXPECT_FALSE(ui->beam->activeSelf());
}

TEST_F(MergeView, TheBarFillsAfterItsWaitAndADropIsShownAtOnce) {
  MergeMachine* iron = Start(0);
  Open(iron);
  Put(iron, 0, 0);
  Put(iron, 1, 0);
  const float high = iron->GetBoardProgress();
  // Guards the premise: without a higher target there would be no rise to watch.
  ASSERT_GT(high, ui->currPerc);
  const float start = ui->currPerc;
  ui->UpdateProgressBar(false, 0, iron->machineLevel);
  // The two runs straddle the wait: at 0.2 s nothing has moved, at 0.35 s in total the rise has
  // begun.
  RunSeconds(0.2);
  EXPECT_FLOAT_EQ(ui->currPerc, start);  // still waiting
  RunSeconds(0.15);
  EXPECT_GT(ui->currPerc, start);
  // The white fill already stands at the target while the current value is still climbing towards
  // it.
  EXPECT_FLOAT_EQ(ui->progressWhiteFill->fillAmount, high);
  RunSeconds(3);
  EXPECT_FLOAT_EQ(ui->currPerc, high);
  // The rise must have ended before the next update, or the drop below would be measured against a
  // running animation.
  EXPECT_FALSE(ui->percCoRunning);

  // Lower progress: no animation, the new value right after the wait.
  iron->slots[1]->ResetSlot();
  const float low = iron->GetBoardProgress();
  ASSERT_LT(low, high);
  ui->UpdateProgressBar(false, 0, iron->machineLevel);
  RunSeconds(0.3);
  EXPECT_FLOAT_EQ(ui->currPerc, low);
  EXPECT_FLOAT_EQ(ui->progressFill->fillAmount, low);
  EXPECT_EQ(ui->progressTexts[0]->text, MergeUI::ProgressText(low, 0, iron->machineLevel));
}

TEST_F(MergeView, DirectBuyShowsTheLivePriceAndItsAffordableLook) {
  MergeMachine* iron = Start(0);
  Open(iron);
  // The price depends on the tier on offer, so the tier is read from the view and not assumed.
  const double price = MachineShopRules::DirectBuyPrice(0, ui->itemTier);
  EXPECT_EQ(ui->directBuyPrice->text, Currency::ReturnCurrencySuffix(price));

  // One unit short and then the exact price: the boundary belongs to the affordable side. Each
  // change of cash needs a frame before the button shows it.
  Currency::currentCash = price - 1;
  Step();
  EXPECT_FALSE(ui->directBuyButton->interactable);
  EXPECT_EQ(ui->directBuyImage->picture, ui->buttonStateSprites[1]);

  Currency::currentCash = price;
  Step();
  EXPECT_TRUE(ui->directBuyButton->interactable);
  EXPECT_EQ(ui->directBuyImage->picture, ui->buttonStateSprites[0]);

  // A purchase raises the count, and the shown price follows the same frame.
  controller->BuySingleItemButton();
  Step();
  const double next = MachineShopRules::DirectBuyPrice(0, ui->itemTier);
  EXPECT_GT(next, price);
  EXPECT_EQ(ui->directBuyPrice->text, Currency::ReturnCurrencySuffix(next));
  // The cash equalled the old price, so the purchase leaves exactly 0 and the button goes dead
  // again in the same frame.
  EXPECT_DOUBLE_EQ(Currency::currentCash, 0);
  EXPECT_FALSE(ui->directBuyButton->interactable);
}

// The machines form a ring of four. The badge is 0 for left and 1 for right, whichever reaches the
// target in fewer steps, and a locked machine on the way closes that direction. The rule is a
// static function, so no scene is needed.
TEST(MachineSideNavRules, BadgeSideFollowsTheShorterWalk) {
  struct Case {
    int shown, target;
    std::array<bool, 4> available;
    int badge;
  };
  const Case cases[] = {
      {0, 1, {true, true, false, false}, 1},  // right is one step, left meets locked 3
      {1, 0, {true, true, false, false}, 0},  // right meets locked 2, left is one step
      {0, 3, {true, true, true, true}, 0},    // left wraps to 3 in one step
      {0, 2, {true, true, true, true}, 1},    // two steps either way: the right badge
      {3, 0, {true, true, true, true}, 1},    // right wraps to 0 in one step
  };
  for (const Case& c : cases)
    EXPECT_EQ(MachineSideNav::BadgeFor(c.shown, c.target, c.available), c.badge)
        << c.shown << " -> " << c.target;
}

TEST_F(MergeView, AMergeWaitingOnTheNeighbourLightsTheRightBadgeOnly) {
  // Raised before the machines start, so that Copper is open and can be reached by one step to the
  // right.
  PlayerStats::playerLevel = Balancing::GetMachineLevelRequirement(1);
  MergeMachine* iron = Start(0);
  Start(1);
  Open(iron);
  nav->NotifyMergeAvailable(1);
  // Both sides are checked, since a badge lit on the wrong side or on both would mislead the
  // player.
  EXPECT_EQ(nav->mergeNotifications[1]->activeNotifs.size(), 1u);
  EXPECT_TRUE(nav->mergeNotifications[0]->activeNotifs.empty());
  nav->NotifyMergeAvailable(0);  // the machine on screen needs no badge
  EXPECT_EQ(nav->mergeNotifications[1]->activeNotifs.size(), 1u);
  EXPECT_TRUE(nav->mergeNotifications[0]->activeNotifs.empty());
}

TEST_F(MergeView, SwipingRightFromDiamondOpensIron) {
  MergeMachine* iron = Start(0);
  for (int m = 1; m < 4; ++m) Start(m);
  MergeMachine* diamond = access()->Machine(3);
  Open(diamond);
  // Index 3 plus one wraps round to 0. The navigation's index, the controller's open view and its
  // machine must then agree, which is why all three are checked.
  nav->SwipeToMachine(+1);
  Step();
  EXPECT_EQ(nav->currMachineIndex, 0);
  EXPECT_TRUE(controller->IsViewOpenOn(0));
  EXPECT_EQ(controller->machine, iron);
  EXPECT_EQ(ui->titleTexts[0]->text, "Iron Merge Machine Lv.1");
}

TEST_F(MergeView, SwipingToALockedMachineNamesItsLevelAndStays) {
  PlayerStats::playerLevel = 1;
  MergeMachine* iron = Start(0);
  MergeMachine* copper = Start(1);
  // Guards the premise: at player level 1 Copper has to be locked, or the swipe would simply open
  // it.
  ASSERT_TRUE(copper->MergeDisabled());
  said.clear();
  GameEvents::Of(scene()).notificationEvent.Add(Listener<Notification>::Of(&Remember));
  Open(iron);
  GameObject* shaken = scene().CreateObject("Info");
  nav->toShake = shaken;
  nav->SwipeToMachine(+1);
  EXPECT_TRUE(controller->IsViewOpenOn(0));
  EXPECT_EQ(nav->currMachineIndex, 0);
  // A fatal check, because reading the last element of an empty vector is undefined.
  ASSERT_FALSE(said.empty());
  EXPECT_EQ(said.back(), "Unlocked at level " + std::to_string(copper->levelRequirement));
  // Caught early in the shake, the object is off to the right; by 0.24 s in total it must be back
  // at exactly 0, so that a refused swipe leaves no lasting offset.
  RunSeconds(0.04);
  EXPECT_GT(shaken->transform.localPosition.x, 0);
  RunSeconds(0.2);
  EXPECT_FLOAT_EQ(shaken->transform.localPosition.x, 0);
}

TEST_F(MergeView, FiveCashTextsWithFourObjectsReuseTheFirst) {
  GameObject* holder = scene().CreateObject("CashTexts", scene().Find("MergeView"));
  holder->AddComponent<RectTransform>()->Stretch();
  for (int i = 0; i < 4; ++i) {
    GameObject* o = scene().CreateObject("Cash " + std::to_string(i), holder);
    o->AddComponent<RectTransform>();
    o->AddComponent<Text>();
  }
  auto* cash = holder->AddComponent<MergeCashText>();
  Step();
  std::vector<Text*> shown;
  // Five calls with no frame between them, so the first four texts are still in use when the fifth
  // is asked for. It takes over the first object and must show its own amount, 5000, not the 1000
  // that was there.
  for (int i = 0; i < 5; ++i) shown.push_back(cash->ShowAt(1000.0 * (i + 1), {0, 0}));
  EXPECT_EQ(shown[4], shown[0]);
  for (int i = 1; i < 4; ++i) EXPECT_NE(shown[size_t(i)], shown[0]);
  EXPECT_EQ(shown[4]->text, "+" + Currency::ReturnCurrencySuffix(5000));
  RunSeconds(1.2);
  for (Text* t : shown) EXPECT_FALSE(t->gameObject()->activeSelf());
}

TEST_F(MergeView, PromptPopsInAtItsTypesPlaceAndHidesWhenTurnedOff) {
  GameObject* root = scene().CreateObject("Prompts", scene().Find("MergeView"));
  root->SetActive(false);  // woken once set up, as the scene builds it
  auto* prompts = root->AddComponent<MergePrompts>();
  prompts->prompt = scene().CreateObject("Prompt", root);
  prompts->prompt->AddComponent<RectTransform>();
  prompts->promptImage = scene().CreateObject("Picture", prompts->prompt)->AddComponent<Image>();
  // Pictures and places are looked up by the prompt's type. Sun is index 1, so it must give "b"
  // and the place (2, 2); distinct values in each entry make a wrong index visible.
  prompts->promptSprites = {"a", "b", "c", "d"};
  prompts->positions = {Vec2{1, 1}, Vec2{2, 2}, Vec2{3, 3}, Vec2{4, 4}};
  root->SetActive(true);
  Step();
  // The prompt object was created active, so finding it hidden shows that the component puts it
  // away when it starts.
  EXPECT_FALSE(prompts->prompt->activeSelf());
  prompts->ActivateNotification(true, PromptType::Sun);
  EXPECT_TRUE(prompts->prompt->activeSelf());
  EXPECT_EQ(prompts->promptImage->picture, "b");
  EXPECT_EQ(prompts->prompt->GetComponent<RectTransform>()->anchoredPosition, (Vec2{2, 2}));
  RunSeconds(0.3);
  // The tolerance leaves room for a pop-in that has not quite settled at full size after 0.3 s.
  EXPECT_NEAR(prompts->prompt->transform.localScale.x, 1.0f, 0.11f);
  prompts->ActivateNotification(false, PromptType::Sun);
  // The flag drops within the call, while the object gets 0.4 s to disappear. Code that asks
  // whether a prompt is on should not rely on the object's active state.
  EXPECT_FALSE(prompts->notifActive);
  RunSeconds(0.4);
  EXPECT_FALSE(prompts->prompt->activeSelf());
}

}  // namespace
