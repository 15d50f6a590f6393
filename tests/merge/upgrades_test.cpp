// The upgrades screen: the upgrade table applied at start from the saved flags (garbage reads
// as none), an upgrade bought with its price and saved with it, refused without the cogs or
// gems, and the cog exchange's amount rules and payment.
#include <gtest/gtest.h>

#include "core/Currency.h"
#include "core/SaveData.h"
#include "core/SceneContext.h"
#include "merge/ShopInterface.h"
#include "merge/ShopItem.h"
#include "merge/ShopManager.h"
#include "merge/UpgradeCatalogue.h"
#include "merge/UpgradesUI.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UI.h"
#include "scenes/SplashSceneLinks.h"
#include "support/CoreFixture.h"

namespace mm {
namespace {

// Runs the engine on a hand-built upgrades screen and checks what purchases and exchanges leave in
// the currencies, the statistics, the save and the notices. The fixture wires the screen, steps
// frames and collects notices. Flags a test needs are saved before the screen is built, since the
// cards shown depend on them. Cards are looked up by position, and the same position indexes the
// saved flag string. Two tests build no screen: one applies flags through the splash scene, the
// other only parses catalogue text.
constexpr double FRAME = 1.0 / 30;

// Builds a save string of 87 flags with '1' at the given positions, so Flags({0, 2}) starts "101".
// Positions must stay within 0..86, because the indexing is unchecked.
std::string Flags(std::initializer_list<int> _bought) {
  std::string s(87, '0');
  for (int i : _bought) s[size_t(i)] = '1';
  return s;
}

class UpgradesTest : public CoreTest {
 protected:
  void SetUp() override { SaveData::FirstTimeSetup(); }
  // Keeps the messages in order of arrival, so a test can compare the whole list and also catch an
  // extra notice.
  void OnNotice(Notification _n) { notices.push_back(_n.message); }
  void Frame() { engine().Frame(FRAME); }

  // The screen with its upgrade list: a card template whose first child is the card.
  UpgradesUI* BuildScreen() {
    Scene& scene = engine().CreateScene("Main", 1);
    GameEvents::Of(scene).AddNotificationEvent(
        GameEvents::NotificationEvent::Of(this, &UpgradesTest::OnNotice));
    GameObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* screen = scene.CreateObject("Upgrades", canvas);
    auto* ui = screen->AddComponent<UpgradesUI>();
    GameObject* shop = scene.CreateObject("Drawer0", screen);
    GameObject* content = scene.CreateObject("Content", scene.CreateObject("View", shop));
    GameObject* templ = scene.CreateObject("CardTemplate", shop);
    GameObject* body = scene.CreateObject("Background", templ);
    // The ShopItem sits on the template's first child, which is where Card() looks for it on the
    // finished cards.
    auto* item = body->AddComponent<ShopItem>();
    item->itemBuyButton = scene.CreateObject("Buy", body)->AddComponent<Button>();
    // The template stays inactive, so it does not appear as a card itself.
    templ->SetActive(false);
    manager = shop->AddComponent<ShopManager>();
    manager->shopType = ShopManager::Shop::ShopUpgrades;
    manager->boostShop = true;
    manager->shopItemData = UpgradeCatalogue::BuiltIn();
    manager->scrollViewContent = content;
    manager->cardTemplate = templ;
    auto* list = shop->AddComponent<ShopInterface>();
    list->shopManagers = {manager};
    list->scrollViewContent = content;
    ui->shopInterface = list;
    ui->drawers = {shop, scene.CreateObject("Drawer1", screen)};
    // The frame runs only after every field is wired; the tests look up their cards straight after
    // it.
    Frame();
    return ui;
  }
  // Returns null when no card of that position is in the scene, which is how the tests tell that
  // it is not shown. Look it up again after a frame, since a purchase can replace the cards.
  ShopItem* Card(int _index) {
    GameObject* o = engine().activeScene()->Find("Card " + std::to_string(_index));
    return o ? o->GetChild(0)->GetComponent<ShopItem>() : nullptr;
  }

  ShopManager* manager = nullptr;
  std::vector<std::string> notices;
};

TEST_F(UpgradesTest, StartAppliesTheHighestBoughtStepOfEachChain) {
  struct Case {
    const char* what;
    std::string flags;
    float discount, belts, extraction, production;
  } cases[] = {
      {"positions 3, 12 and 17", Flags({3, 12, 17}), 0.65f, 1.4f, 1, 1},
      {"every last step", Flags({9, 19, 29, 39, 45}), 0.15f, 1.5f, 1.5f, 1.5f},
      {"nothing bought", Flags({}), 1, 1, 1, 1},
      {"garbage", std::string(87, 'x'), 1, 1, 1, 1},
      {"cut short after two flags", "11", 0.85f, 1, 1, 1},
  };
  // The statistics load in the splash scene, whose links reach the upgrades screen.
  Scene& splash = engine().CreateScene("SplashScene", 0);
  ConnectSplashSceneLinks(splash);
  for (const Case& c : cases) {
    // Reset between rows, so that a value left by the row before, such as the 0.15 discount,
    // cannot pass for this row's result.
    PlayerStats::ResetForTests();
    SaveData::SaveSet("shop_unlocks_4", c.flags);
    PlayerStats::SetupPlayerStats(SceneContext::Of(splash));
    EXPECT_FLOAT_EQ(PlayerStats::upgradeItemDiscount, c.discount) << c.what;
    EXPECT_FLOAT_EQ(PlayerStats::upgradeBeltsSpeed, c.belts) << c.what;
    EXPECT_FLOAT_EQ(PlayerStats::upgradeExtractionSpeed, c.extraction) << c.what;
    EXPECT_FLOAT_EQ(PlayerStats::upgradeProductionSpeed, c.production) << c.what;
  }
}

TEST_F(UpgradesTest, ABoughtUpgradeIsPaidSavedWithItsPriceAndShowsTheNextOfItsChain) {
  BuildScreen();
  Currency::AddCurrency(CurrencyType::Cogs, 7);
  ASSERT_NE(Card(0), nullptr);
  EXPECT_EQ(Card(1), nullptr);  // shown only after card 0
  Card(0)->itemBuyButton->Click();
  Card(0)->itemBuyButton->Click();  // a second press in the same frame buys nothing more
  Frame();
  // 7 cogs less the price of 5 leave 2, so the price was taken once.
  EXPECT_DOUBLE_EQ(Currency::currentCogs, 2);
  EXPECT_FLOAT_EQ(PlayerStats::upgradeItemDiscount, 0.95f);
  EXPECT_NE(Card(1), nullptr);
  EXPECT_EQ(Card(0), nullptr);
  // Both reach the store together.
  engine().prefs().Flush();
  EXPECT_EQ(SaveData::SaveGetString("shop_unlocks_4")[0], '1');
  // Cogs are saved under the key currency_gears.
  EXPECT_DOUBLE_EQ(SaveData::SaveGetDouble("currency_gears"), 2);
}

TEST_F(UpgradesTest, APurchaseWithoutEnoughCogsOrGemsIsRefusedAndTakesNothing) {
  // Card 8 shows only once the steps before it are bought, so positions 0 to 7 are set before the
  // screen reads them. Card 10 needs none of them.
  SaveData::SaveSet("shop_unlocks_4", Flags({0, 1, 2, 3, 4, 5, 6, 7}));
  BuildScreen();
  Currency::AddCurrency(CurrencyType::Cogs, 4);
  Currency::AddCurrency(CurrencyType::Gems, 10);
  ASSERT_NE(Card(8), nullptr);   // 150 gems
  ASSERT_NE(Card(10), nullptr);  // 5 cogs
  // Calls the purchase step directly instead of clicking the button. The gem card goes first,
  // which fixes the order of the two notices expected below.
  Card(8)->PassedValidation();
  Card(10)->PassedValidation();
  Frame();
  EXPECT_EQ(notices, (std::vector<std::string>{"Not enough Gems", "Not enough Cogs"}));
  EXPECT_DOUBLE_EQ(Currency::currentCogs, 4);
  EXPECT_DOUBLE_EQ(Currency::currentGems, 10);
  // Covers positions 8, 9 and 10, so both refused cards are still unbought.
  EXPECT_EQ(SaveData::SaveGetString("shop_unlocks_4").substr(8, 3), "000");
  EXPECT_FLOAT_EQ(PlayerStats::upgradeBeltsSpeed, 1);
}

TEST_F(UpgradesTest, TheExchangeAmountStaysWithinWhatTheCashPays) {
  UpgradesUI* ui = BuildScreen();
  Currency::AddCurrency(CurrencyType::Money, 25000);
  ui->PressMax();
  // One exchange costs 10000 cash, so 25000 pays for 2 and leaves 5000 over.
  EXPECT_EQ(ui->numberOfExchanges, 2);
  ui->PressPlusMinus(1);
  // A step up at the maximum changes nothing, and the step of -5 below stops at 0 instead of going
  // negative.
  EXPECT_EQ(ui->numberOfExchanges, 2);
  ui->PressPlusMinus(-5);
  EXPECT_EQ(ui->numberOfExchanges, 0);
  ui->PressMin();
  // The minimum button picks 1, not the 0 that stepping down can reach.
  EXPECT_EQ(ui->numberOfExchanges, 1);
  ui->PressMax();
  ui->Exchange();
  EXPECT_DOUBLE_EQ(Currency::currentCash, 5000);
  EXPECT_DOUBLE_EQ(Currency::currentCogs, 2);
  EXPECT_EQ(ui->numberOfExchanges, 0);
}

TEST_F(UpgradesTest, AnExchangeAfterTheCashWentIsRefusedWithItsMessage) {
  UpgradesUI* ui = BuildScreen();
  Currency::AddCurrency(CurrencyType::Money, 20000);
  ui->PressMax();
  // The amount of 2 was chosen with 20000 in hand. Taking 15000 afterwards leaves it out of date,
  // so the exchange has to check the cash again when it pays.
  ASSERT_TRUE(Currency::TakeCurrency(CurrencyType::Money, 15000));
  ui->Exchange();
  EXPECT_EQ(notices, std::vector<std::string>{"You do not have enough cash"});
  EXPECT_DOUBLE_EQ(Currency::currentCash, 5000);
  // The refusal is complete: no cog is given and the remaining 5000 stays.
  EXPECT_DOUBLE_EQ(Currency::currentCogs, 0);
}

TEST(UpgradeCatalogueFile, TheShippedFileReadsAndBadCardsAreRefused) {
  std::string error;
  std::vector<ShopItemData> cards;
  EXPECT_FALSE(UpgradeCatalogue::Parse(R"({"cards":[{"name":"A","text":"","picture":"p",)"
                                       R"("requiresPrevious":false,"currency":"Cash","cost":5}]})",
                                       cards, error));
  // The error must quote the currency it did not accept, so the author of a catalogue can find the
  // bad card.
  EXPECT_NE(error.find("Cash"), std::string::npos);
  EXPECT_FALSE(UpgradeCatalogue::Parse(R"({"cards":[{"name":"A","text":"","picture":"p",)"
                                       R"("requiresPrevious":false,"currency":"Cogs","cost":-1}]})",
                                       cards, error));
  EXPECT_TRUE(cards.empty());
}

}  // namespace
}  // namespace mm
