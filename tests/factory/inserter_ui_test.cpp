// The loading arm's panel: what a new game shows, the purchase (paid and saved together,
// refused without cash or at the top level, once per frame), one panel at a time, and the
// close button and the back key.
#include <gtest/gtest.h>

#include "app/GameManager.h"
#include "factory/ShopFixture.h"
#include "platform/ui/UI.h"

namespace mm {
namespace {

// Builds the arm's panel by hand on a canvas, wires its texts and button, and opens it on an Iron
// arm at level 0. The tests press through PressUpgrade, which ties together the cash, the arm's
// level, the store and the labels, then check that a refusal changes none of the amounts. Opening
// and closing also has to keep the main UI's pop-up state in step.
class InserterUITest : public ShopTest {
 protected:
  InserterUITest() {
    GameObject* canvas = scene().CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<RectTransform>()->Stretch();
    GameObject* root = scene().CreateObject("InserterUI", canvas);
    root->AddComponent<RectTransform>()->Stretch();
    scene().CreateObject("Backdrop", root)->AddComponent<RectTransform>()->Stretch();
    GameObject* card = scene().CreateObject("Card", root);
    card->AddComponent<RectTransform>()->sizeDelta = {600, 400};
    panel = root->AddComponent<InserterUI>();
    panel->priceText = scene().CreateObject("Price", card)->AddComponent<Text>();
    panel->levelText = scene().CreateObject("Level", card)->AddComponent<Text>();
    panel->speedText = scene().CreateObject("Speed", card)->AddComponent<Text>();
    panel->button = scene().CreateObject("Buy", card)->AddComponent<Button>();
    arm = AddInserter(0);
    engine().Frame(0);
  }

  // The scene owns both through their objects; the fixture only points at them.
  InserterUI* panel = nullptr;
  Inserter* arm = nullptr;
};

// Levels read from 1, as on the drill: a new arm, with no level bought, is "Lv. 1".
TEST_F(InserterUITest, ANewArmShowsLevelOneNoBonusAndItsFirstPrice) {
  Currency::currentCash = 0;
  panel->OpenInserterMenu(arm);
  engine().Frame(1.0 / 30);
  EXPECT_EQ(panel->levelText->text, "Lv. 1");
  EXPECT_EQ(panel->speedText->text, "SPEED: +0%");
  EXPECT_EQ(panel->priceText->text, Currency::ReturnCurrencySuffix(400.0 / 1.12));
  // The first price is 400 / 1.12, about 357.14, so with no cash the button is off.
  EXPECT_FALSE(panel->button->interactable);
  EXPECT_TRUE(panel->Card()->activeSelf());
}

TEST_F(InserterUITest, SpeedTextShowsTheBonusWithoutTrailingZeros) {
  const std::pair<int, const char*> cases[] = {
      {1, "SPEED: +2.5%"}, {2, "SPEED: +5%"}, {3, "SPEED: +7.5%"}, {40, "SPEED: +100%"}};
  // Each level adds 2.5%, and the decimal appears only when needed: 3 levels give 7.5, 40 give
  // 100.
  for (const auto& [level, text] : cases) EXPECT_EQ(InserterUI::SpeedText(level), text);
}

TEST_F(InserterUITest, APurchaseIsPaidAndSavedWithItsLevelOncePerFrame) {
  Currency::currentCash = 10000;
  panel->OpenInserterMenu(arm);
  // Read before the press, since the purchase itself raises the price from about 357.14 to 400.
  const double price = arm->GetCurrentPrice();
  EXPECT_TRUE(panel->PressUpgrade());
  EXPECT_FALSE(panel->PressUpgrade());  // the same frame: a doubled tap
  EXPECT_EQ(arm->level, 1);
  EXPECT_DOUBLE_EQ(Currency::currentCash, 10000 - price);
  // Both reached the store in the same call.
  EXPECT_DOUBLE_EQ(store().GetDouble("currency_money", 0), 10000 - price);
  EXPECT_EQ(store().GetInt("inserter_0", -1), 1);
  EXPECT_EQ(panel->levelText->text, "Lv. 2");

  engine().Frame(1.0 / 30);
  EXPECT_TRUE(panel->PressUpgrade());
  EXPECT_EQ(arm->level, 2);
}

TEST_F(InserterUITest, APurchaseWithoutCashOrAtTheTopIsRefusedWithANotice) {
  Currency::currentCash = 100;
  panel->OpenInserterMenu(arm);
  EXPECT_FALSE(panel->PressUpgrade());
  EXPECT_EQ(notices, std::vector<std::string>{"Not enough Money"});
  EXPECT_EQ(arm->level, 0);
  EXPECT_EQ(Currency::currentCash, 100);

  SaveData::SaveSet("inserter_0", Inserter::MAX_LEVEL);
  // The arm read its save when the fixture started it, so the live level has to be set along with
  // the stored one.
  arm->level = Inserter::MAX_LEVEL;
  // More than enough cash, so that only the top level can be the reason for the refusal.
  Currency::currentCash = 1e30;
  engine().Frame(1.0 / 30);
  EXPECT_FALSE(panel->button->interactable);
  EXPECT_EQ(panel->priceText->text, InserterUI::MAX_LEVEL_TEXT);
  EXPECT_FALSE(panel->PressUpgrade());
  EXPECT_EQ(notices.back(), InserterUI::MAX_LEVEL_NOTICE);
  EXPECT_EQ(Currency::currentCash, 1e30);
  EXPECT_EQ(arm->level, Inserter::MAX_LEVEL);
}

TEST_F(InserterUITest, TheCloseButtonShrinksThePanelAwayAndBuysNothingOnTheWay) {
  Currency::currentCash = 10000;
  panel->OpenInserterMenu(arm);
  EXPECT_TRUE(ui->IsPopupOpen());
  // It must not count as a second pop-up either: the single close below has to leave IsPopupOpen
  // false.
  panel->OpenInserterMenu(arm);  // a second open changes nothing
  EXPECT_TRUE(ui->IsPopupOpen());
  panel->CloseInserterUI();
  // The cash would cover the price, but closing bars purchases at once, while the card is still
  // shrinking.
  EXPECT_FALSE(panel->PressUpgrade());
  engine().RunFor(0.3);
  EXPECT_FALSE(panel->IsOpen());
  EXPECT_FALSE(panel->Card()->activeSelf());
  EXPECT_FALSE(ui->IsPopupOpen());
  EXPECT_EQ(arm->level, 0);
  // A finished close must leave the panel able to open again.
  panel->OpenInserterMenu(arm);
  EXPECT_TRUE(panel->IsOpen());
}

TEST_F(InserterUITest, TheBackKeyClosesThePanelAndDoesNotQuit) {
  // With a GameManager present, the zero quit calls below show that the panel used up the back
  // key.
  scene().CreateObject("GameManager")->AddComponent<GameManager>();
  panel->OpenInserterMenu(arm);
  engine().inputQueue().Push({InputEvent::Type::BackKey, {}});
  engine().Frame(1.0 / 30);
  engine().Frame(1.0 / 30);
  EXPECT_FALSE(panel->IsOpen());
  EXPECT_EQ(doubles().application->QuitCalls(), 0);
  EXPECT_FALSE(ui->IsPopupOpen());
}

}  // namespace
}  // namespace mm
