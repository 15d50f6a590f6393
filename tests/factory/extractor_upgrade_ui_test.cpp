// The drill's upgrade panel: prices by line and prestige, the cost of several levels, the
// max selection, the purchase (paid and saved together, once per frame, refused without
// cash), the milestone a x50 purchase jumps over, selections near the top, the free lesson,
// the texts, the yield preview, and one panel at a time.
#include <gtest/gtest.h>

#include <cmath>

#include "core/ItemData.h"
#include "core/SceneContext.h"
#include "factory/Extractor.h"
#include "factory/ExtractorUpgradeUI.h"
#include "factory/ShopFixture.h"
#include "platform/ui/UI.h"
#include "scenes/MainSceneLinks.h"
#include "tutorial/TutorialGuide.h"

namespace mm {
namespace {

// The listener is a plain function without a test object to write to, so the count is global and
// has to be set to zero before it is used.
int g_tutorialEvents = 0;
void CountTutorialEvent() { ++g_tutorialEvents; }

// Builds the panel by hand with every field the tests read, and supplies drills at a chosen level
// along with the expected price of a range of levels.
class ExtractorUpgradeUITest : public ShopTest {
 protected:
  ExtractorUpgradeUITest() {
    GameObject* host = scene().CreateObject("ExtractorUpgrade");
    // The host stays inactive while the fields are filled and is switched on at the end of the
    // constructor, so the panel does not begin running with half of its references unset.
    host->SetActive(false);
    panel = host->AddComponent<ExtractorUpgradeUI>();
    // The visible root is a separate object from the host. Closing the panel can switch the root
    // off while the component itself stays active and can open again.
    panel->panelRoot = scene().CreateObject("ExtractorPanel");
    panel->card = scene().CreateObject("ExtractorUpgradeUI", panel->panelRoot);
    GameObject* card = panel->card;
    auto text = [&](const char* _name) {
      return scene().CreateObject(_name, card)->AddComponent<Text>();
    };
    panel->titleText = text("Title");
    panel->levelText = text("Level");
    panel->chanceText = text("Chance");
    panel->amountText = text("Amount");
    panel->costText = text("Cost");
    panel->progressBar = scene().CreateObject("Bar", card)->AddComponent<Image>();
    panel->nextItemImage = scene().CreateObject("Next", card)->AddComponent<Image>();
    panel->upgradeButton = scene().CreateObject("Buy", card)->AddComponent<Button>();
    panel->enabledSprite = "on";
    panel->disabledSprite = "off";
    // The index is what AmountButtonPressed receives: 0 selects one level, 2 selects fifty and 3
    // selects the maximum.
    for (int i = 0; i < ExtractorUpgradeUI::AMOUNT_BUTTONS; ++i) {
      GameObject* b = scene().CreateObject("Amount", card);
      b->AddComponent<Image>();
      panel->buttons[static_cast<size_t>(i)] = b;
    }
    panel->movingImagesContainer = scene().CreateObject("Preview", card);
    // The yield preview is laid out from these children. Five of them at a spacing of 150 make a
    // strip 750 long, which is the distance a wrapped picture jumps.
    for (int i = 0; i < 5; ++i)
      scene().CreateObject("Good", panel->movingImagesContainer)->AddComponent<Image>();
    host->SetActive(true);
    // A tap on a drill reaches the panel as it does in the main scene.
    ConnectFloorLinks(SceneContext::Of(scene()));
  }

  Extractor* AddDrill(int _line, int _level) {
    // The level is saved before the drill exists, because the drill reads it when it starts. The
    // zero-length frame lets that happen without any mining time passing.
    SaveData::SaveSet(Extractor::SaveKey(_line), _level);
    auto* drill = scene().CreateObject("Extractor")->AddComponent<Extractor>();
    drill->machineID = _line;
    engine().Frame(0);
    return drill;
  }

  // Sums the levels one at a time, starting with the one after _from: from 20, three levels cost
  // the prices of 21, 22 and 23. A level's price is that of reaching it, not of leaving it.
  double Price(int _line, int _from, int _levels, int _prestige = 0) {
    double total = 0;
    for (int i = 1; i <= _levels; ++i)
      total += ExtractorUpgradeUI::CostPerUpgrade(_line, _from + i, _prestige);
    return total;
  }

  ExtractorUpgradeUI* panel = nullptr;
};

TEST_F(ExtractorUpgradeUITest, PricesGrowFromEachLinesBaseAndRiseAfterAPrestige) {
  struct Case {
    int line, level, prestige;
    double price;
  } cases[] = {
      {0, 1, 0, 1015},
      {1, 1, 0, 20300},
      {2, 1, 0, 507500},
      {3, 1, 0, 2030000},
      {7, 1, 0, 2030000},  // any other line prices as Diamond
      {0, 100, 0, std::floor(std::pow(1.015f, 100.0f) * 1000.0f)},
      {0, 1, 1, static_cast<double>(1015.0f * 1.005f)},
      {0, 1, 2, static_cast<double>(1015.0f * (1.005f * 2.0f))},
  };
  // Without a prestige the price is the line's base times 1.015 to the power of the level, rounded
  // down: 1000 × 1.015 gives 1015 for Iron. The prestige factor is 1.005 times the count, so two
  // prestiges give 2.01 and not 1.005 squared, and its result keeps its fraction. Expected values
  // are computed in float first, since double arithmetic would differ by more than the comparison
  // allows.
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(ExtractorUpgradeUI::CostPerUpgrade(c.line, c.level, c.prestige), c.price)
        << c.line << " " << c.level << " " << c.prestige;
}

TEST_F(ExtractorUpgradeUITest, TheSavedPrestigeCountPricesTheDrillWithinItsBounds) {
  Extractor* drill = AddDrill(1, 20);
  const struct {
    int saved;
    int pricedAs;
  } cases[] = {{2, 2}, {-7, 0}, {2000000000, 999}};
  // A negative count prices as 0 and a huge one as 999. The count is read when the panel opens, so
  // each row closes it and opens it again, with a second in between for the closing to finish.
  for (const auto& c : cases) {
    SaveData::SaveSet("copper_prestige", c.saved);
    panel->OpenInterface(drill);
    EXPECT_DOUBLE_EQ(panel->amount, ExtractorUpgradeUI::CostPerUpgrade(1, 21, c.pricedAs))
        << c.saved;
    panel->CloseInterface();
    engine().Frame(1);
  }
}

TEST_F(ExtractorUpgradeUITest, AmountButtonsPriceTheirLevelsAndMaxCountsWhatTheCashPays) {
  Extractor* drill = AddDrill(0, 20);
  panel->OpenInterface(drill);
  EXPECT_EQ(panel->numberOfLevels, 1);
  EXPECT_DOUBLE_EQ(panel->amount, ExtractorUpgradeUI::CostPerUpgrade(0, 21, 0));
  panel->AmountButtonPressed(2);
  EXPECT_EQ(panel->numberOfLevels, 50);
  EXPECT_DOUBLE_EQ(panel->amount, Price(0, 20, 50));

  // One unit above the price of three levels is far short of a fourth, so the maximum is 3.
  Currency::currentCash = Price(0, 20, 3) + 1;
  EXPECT_EQ(panel->ReturnMaxUpgradeAmount(), 3);
  Currency::currentCash = 10;  // not even one level: max still selects one
  EXPECT_EQ(panel->ReturnMaxUpgradeAmount(), 1);
  // The maximum still selects one level here, but 10 does not pay for it. The purchase button is
  // therefore disabled and all four amount buttons look disabled, the maximum included.
  panel->AmountButtonPressed(3);
  panel->CheckButtonValues();
  EXPECT_EQ(panel->numberOfLevels, 1);
  EXPECT_FALSE(panel->upgradeButton->interactable);
  for (GameObject* b : panel->buttons) EXPECT_EQ(b->GetComponent<Image>()->picture, "off");

  // Cash equal to the price of ten levels is enough for ten, so the comparison must accept
  // equality. Fifty stays out of reach, while the maximum is on because at least one level can be
  // paid.
  Currency::currentCash = Price(0, 20, 10);
  panel->CheckButtonValues();
  const char* looks[] = {"on", "on", "off", "on"};
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(panel->buttons[static_cast<size_t>(i)]->GetComponent<Image>()->picture, looks[i])
        << i;
}

TEST_F(ExtractorUpgradeUITest, APurchaseOfFiftyFromNinetyFivePaysSavesAndJumpsTheMilestone) {
  Extractor* drill = AddDrill(0, 95);
  panel->OpenInterface(drill);
  panel->AmountButtonPressed(2);
  const double price = Price(0, 95, 50);
  // The 7 left over shows that exactly the price was taken. The level and the cash are then read
  // from the store with no frame in between, so the purchase has to save both before it returns.
  Currency::currentCash = price + 7;
  EXPECT_TRUE(panel->UpgradeButtonPressed());
  EXPECT_FALSE(panel->UpgradeButtonPressed());  // a doubled tap in the same frame
  EXPECT_EQ(drill->extractorLevel, 145);
  EXPECT_EQ(store().GetInt("extractor_0_level", -1), 145);
  EXPECT_DOUBLE_EQ(Currency::currentCash, 7);
  EXPECT_DOUBLE_EQ(store().GetDouble("currency_money", 0), 7);
  EXPECT_FALSE(analytics().HasDesign("Progression:IronExctractorLevel 100"));
  // The selection stays x50, priced again from the new level.
  EXPECT_EQ(panel->numberOfLevels, 50);
  EXPECT_DOUBLE_EQ(panel->amount, Price(0, 145, 50));

  // A new frame lifts the limit of one purchase per frame, so the refusal below comes from the
  // cash: 7 does not pay for fifty levels. Level and cash must both stay as they were.
  engine().Frame(1.0 / 30);
  EXPECT_FALSE(panel->UpgradeButtonPressed());
  EXPECT_EQ(notices.back(), "Not enough Money");
  EXPECT_EQ(drill->extractorLevel, 145);
  EXPECT_DOUBLE_EQ(Currency::currentCash, 7);

  panel->AmountButtonPressed(0);
  Currency::currentCash = 1e12;
  // Single levels from 145 need 55 purchases to reach 200, each in its own frame because a second
  // one in the same frame is refused. The last lands exactly on the hundred, so the milestone is
  // sent once.
  for (int i = 0; i < 55; ++i) {
    engine().Frame(1.0 / 30);
    panel->UpgradeButtonPressed();
  }
  EXPECT_EQ(drill->extractorLevel, 200);
  EXPECT_EQ(analytics().CountDesign("Progression:IronExctractorLevel 200"), 1);
}

TEST_F(ExtractorUpgradeUITest, NearTheTopSelectionsShrinkAndAtTheTopNothingIsSold) {
  const int top = Extractor::MaxExtractorLevel();
  Extractor* drill = AddDrill(1, top - 4);
  panel->OpenInterface(drill);
  // This button asks for more than the four levels that remain, so the selection is cut to 4 and
  // the price covers those four alone.
  panel->AmountButtonPressed(1);
  EXPECT_EQ(panel->numberOfLevels, 4);
  EXPECT_DOUBLE_EQ(panel->amount, Price(1, top - 4, 4));
  Currency::currentCash = 1e30;
  EXPECT_TRUE(panel->UpgradeButtonPressed());
  EXPECT_EQ(drill->extractorLevel, top);
  // The top level mines the chain's last tier, and the panel shows that tier's picture.
  EXPECT_EQ(drill->GetItemTier(), ItemData::GetLastTierIndex(1));
  EXPECT_EQ(panel->nextItemImage->picture,
            "item/1/" + std::to_string(ItemData::GetLastTierIndex(1)));
  const double cash = Currency::currentCash;
  EXPECT_DOUBLE_EQ(cash, 1e30 - Price(1, top - 4, 4));

  // The frame lets the panel redraw for the top level. Cash is still plentiful, so the disabled
  // button and the refusal can only come from the level, and the exact comparison of cash shows
  // that nothing was charged.
  engine().Frame(1.0 / 30);
  EXPECT_FALSE(panel->upgradeButton->interactable);
  EXPECT_EQ(panel->costText->text, ExtractorUpgradeUI::MAX_LEVEL_TEXT);
  EXPECT_FALSE(panel->UpgradeButtonPressed());
  EXPECT_EQ(notices.back(), ExtractorUpgradeUI::MAX_LEVEL_NOTICE);
  EXPECT_EQ(Currency::currentCash, cash);
}

TEST_F(ExtractorUpgradeUITest, DuringTheDrillLessonTheUpgradeIsFree) {
  auto* ftue = scene().CreateObject("FTUE")->AddComponent<TutorialGuide>();
  // The guide has to be active on this lesson for the price to be waived; the panel finds it in
  // the scene without being handed a reference.
  ftue->tutorialID = ExtractorUpgradeUI::DRILL_TUTORIAL;
  ftue->isTutorialActive = true;
  ftue->currentTutorial = {TutorialSteps{-1}};
  Extractor* drill = AddDrill(0, 1);
  panel->OpenInterface(drill);
  // With no cash at all, the purchase can succeed only by being free. The cash must also end at 0
  // and not below it.
  Currency::currentCash = 0;
  panel->CheckButtonValues();
  EXPECT_EQ(panel->costText->text, "FREE");
  EXPECT_TRUE(panel->upgradeButton->interactable);
  g_tutorialEvents = 0;
  GameEvents::Of(scene()).AddTutorialEvent(Listener<>::Of(&CountTutorialEvent));
  EXPECT_TRUE(panel->UpgradeButtonPressed());
  EXPECT_EQ(drill->extractorLevel, 2);
  EXPECT_EQ(Currency::currentCash, 0);
  EXPECT_EQ(g_tutorialEvents, 1);
}

TEST_F(ExtractorUpgradeUITest, ThePanelShowsTheDrillAndItsYield) {
  Extractor* drill = AddDrill(2, 150);
  panel->OpenInterface(drill);
  EXPECT_EQ(panel->titleText->text, "Gold Mining Drill");
  EXPECT_EQ(panel->levelText->text, "Lv. 150");
  EXPECT_EQ(panel->chanceText->text, "50%");
  EXPECT_FLOAT_EQ(panel->progressBar->fillAmount, 0.5f);
  EXPECT_EQ(panel->nextItemImage->picture, "item/2/2");
  ASSERT_EQ(panel->movingImages.size(), 5u);
  // The pictures start at -300, -150, 0, 150 and 300. Each shows either of the two tiers the drill
  // can yield, so the test accepts both.
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_FLOAT_EQ(panel->movingImages[i]->gameObject()->transform.localPosition.x,
                    150.0f * static_cast<float>(i) - 300.0f);
    const std::string& picture = panel->movingImages[i]->picture;
    EXPECT_TRUE(picture == "item/2/1" || picture == "item/2/2") << picture;
  }
  engine().Frame(1.0 / 30);
  EXPECT_FLOAT_EQ(panel->movingImages[0]->gameObject()->transform.localPosition.x, -300.0f + 0.85f);
  // Past the right end a picture comes back a whole strip to the left, one step before the
  // first, so the pictures stay evenly spaced; the ends fade.
  for (int f = 0; f < 100; ++f) engine().Frame(1.0 / 30);
  const float last = panel->movingImages[4]->gameObject()->transform.localPosition.x;
  const float first = panel->movingImages[0]->gameObject()->transform.localPosition.x;
  EXPECT_NEAR(last, 300.0f + 101 * 0.85f - 750.0f, 1e-3f);
  EXPECT_NEAR(first - last, 150.0f, 1e-3f);
  EXPECT_LT(panel->movingImages[4]->color.a, 1.0f);
  EXPECT_FLOAT_EQ(panel->movingImages[2]->color.a, 1.0f);
}

TEST_F(ExtractorUpgradeUITest, TappingTheDrillOpensOnePanelAndTheBackKeyClosesIt) {
  Extractor* drill = AddDrill(0, 1);
  Extractor* other = AddDrill(1, 1);
  PlayerStats::playerLevel = 30;
  drill->OnMouseUpAsButton();
  EXPECT_TRUE(panel->IsOpen());
  EXPECT_TRUE(panel->panelRoot->activeSelf());
  // The first drill's panel is still up, so this tap is ignored and the panel keeps the drill it
  // was opened for.
  other->OnMouseUpAsButton();
  EXPECT_EQ(panel->extractor, drill);
  EXPECT_TRUE(ui->IsPopupOpen());
  // This close goes through the main interface and not through the panel, and one frame later the
  // panel must have closed itself and switched its root off. The second close below calls the
  // panel directly and checks the root after 0.3 s.
  ui->CloseAllPopups();
  engine().Frame(1.0 / 30);
  EXPECT_FALSE(panel->IsOpen());
  EXPECT_FALSE(panel->panelRoot->activeSelf());
  other->OnMouseUpAsButton();
  EXPECT_EQ(panel->extractor, other);
  panel->CloseInterface();
  engine().RunFor(0.3);
  EXPECT_FALSE(panel->panelRoot->activeSelf());
  EXPECT_FALSE(ui->IsPopupOpen());
}

}  // namespace
}  // namespace mm
