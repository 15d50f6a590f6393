// Store levels: the saved level read back within 0..39 (the missing key written as 0); a
// purchase pays the level's price, saves the level with the payment and sets the sale bonus;
// the filler and the building looks, squashed when a new look arrives; refusals without cash
// and at the top level, which take nothing; one purchase per frame.
#include <gtest/gtest.h>

#include "core/Balancing.h"
#include "factory/ShopFixture.h"
#include "platform/ui/UI.h"

namespace mm {
namespace {

// Checks StoreUpgrade both as the fixture's AddStore makes it and with a full panel from
// AddStorePanel. The level is a zero-based index from 0 to 39, and price, sale bonus, filler and
// building look are all expected to follow from it. Purchases go through PressUpgrade and are then
// compared across the component, the cash, the save store and PlayerStats. The save store carries
// the level from one StoreUpgrade to the next, so a test writes "storeLevel" before it creates the
// component that should read it.
class StoreUpgradeTest : public ShopTest {
 protected:
  // The panel's texts, filler, pictures of the looks and buy button.
  StoreUpgrade* AddStorePanel() {
    GameObject* host = scene().CreateObject("StoreUpgrade");
    // The host stays inactive until every reference below is set, so the component first becomes
    // active with its panel complete.
    host->SetActive(false);
    auto* store = host->AddComponent<StoreUpgrade>();
    GameObject* panel = scene().CreateObject("StoreUpgradeUI");
    store->panelRoot = panel;
    store->card = scene().CreateObject("Card", panel);
    store->levelText = scene().CreateObject("Level", store->card)->AddComponent<Text>();
    store->statText = scene().CreateObject("Stat", store->card)->AddComponent<Text>();
    store->priceText = scene().CreateObject("Price", store->card)->AddComponent<Text>();
    store->fillerImage = scene().CreateObject("Filler", store->card)->AddComponent<Image>();
    store->storeGraphicsParent = scene().CreateObject("Looks", store->card);
    // A child's position is its look number, which ShownLook relies on.
    for (int k = 0; k < StoreUpgrade::LOOK_COUNT; ++k)
      scene().CreateObject("Look", store->storeGraphicsParent);
    store->buyButton = scene().CreateObject("Buy", store->card)->AddComponent<Button>();
    host->SetActive(true);
    return store;
  }
  // Gives the index of the one active look, or -1 when none or several are active: looks 0 and 1
  // both showing count as 2 and give -1, so a half-finished swap can't pass for either look.
  int ShownLook(StoreUpgrade* _store) {
    int shown = -1, count = 0;
    for (int i = 0; i < _store->storeGraphicsParent->childCount(); ++i)
      if (_store->storeGraphicsParent->GetChild(i)->activeSelf()) shown = i, ++count;
    return count == 1 ? shown : -1;
  }
};

TEST_F(StoreUpgradeTest, SavedLevelsAreReadWithinTheirRange) {
  struct Case {
    bool present;
    int saved;
    int index;
  } cases[] = {{false, 0, 0},  {true, -3, 0},  {true, 0, 0},   {true, 17, 17},
               {true, 39, 39}, {true, 40, 39}, {true, 500, 39}};
  for (const Case& c : cases) {
    if (c.present) {
      SaveData::SaveSet("storeLevel", c.saved);
    } else {
      store().DeleteKey("storeLevel");
    }
    EXPECT_EQ(StoreUpgrade::LoadStoreIndex(), c.index) << c.saved;
  }
  // The last case left 500 in the save; removing it lets the new store start from a missing key.
  store().DeleteKey("storeLevel");
  StoreUpgrade* upgrade = AddStore();
  EXPECT_EQ(upgrade->currStoreIndex, 0);
  EXPECT_TRUE(store().HasKey("storeLevel"));
  EXPECT_EQ(store().GetInt("storeLevel", -1), 0);
  EXPECT_FLOAT_EQ(PlayerStats::upgradeHigherEarnings, 1.0f);

  SaveData::SaveSet("storeLevel", 900);
  upgrade = AddStore();
  EXPECT_EQ(upgrade->currStoreIndex, 39);
  // Half a percent per level: the saved 900 is held to 39, and 39 * 0.5 = 19.5.
  EXPECT_FLOAT_EQ(upgrade->sellBonus, 19.5f);
  EXPECT_DOUBLE_EQ(upgrade->currPrice, Balancing::priceArray[39]);
}

TEST_F(StoreUpgradeTest, APurchasePaysTheLevelsPriceAndSavesTheLevelWithThePayment) {
  StoreUpgrade* upgrade = AddStorePanel();
  engine().Frame(0);
  Currency::AddCurrency(CurrencyType::Money, Balancing::priceArray[0] + 5);
  // Taken after the grant, so the checks below hold whatever the balance was before it.
  const double cash = Currency::currentCash;
  // The label counts from one while the index counts from zero, so index 0 reads "Lv.1".
  EXPECT_EQ(upgrade->levelText->text, "Lv.1");
  EXPECT_EQ(upgrade->statText->text, "Items Sell Price +0%");

  EXPECT_TRUE(upgrade->PressUpgrade());
  EXPECT_FALSE(upgrade->PressUpgrade());  // the same frame
  EXPECT_EQ(upgrade->currStoreIndex, 1);
  EXPECT_DOUBLE_EQ(Currency::currentCash, cash - Balancing::priceArray[0]);
  EXPECT_DOUBLE_EQ(store().GetDouble("currency_money", 0), cash - Balancing::priceArray[0]);
  EXPECT_EQ(store().GetInt("storeLevel", -1), 1);
  // The multiplier is 1 plus the bonus in percent: 0.5% at index 1 gives 1.005.
  EXPECT_FLOAT_EQ(PlayerStats::upgradeHigherEarnings, 1.005f);
  EXPECT_DOUBLE_EQ(upgrade->currPrice, Balancing::priceArray[1]);
  EXPECT_EQ(upgrade->levelText->text, "Lv.2");
  EXPECT_EQ(upgrade->statText->text, "Items Sell Price +0.5%");
  EXPECT_EQ(upgrade->priceText->text, Currency::ReturnCurrencySuffix(Balancing::priceArray[1]));
  // Index 1 is the second of five steps towards the next look, so 2 / 5 of the filler.
  EXPECT_FLOAT_EQ(upgrade->fillerImage->fillAmount, 0.4f);
}

TEST_F(StoreUpgradeTest, BuyingTheFifthLevelSquashesInTheNextLookAndEmptiesTheFiller) {
  // Index 3 is the last one with look 0; the next purchase crosses into look 1.
  SaveData::SaveSet("storeLevel", 3);
  FactoryShop* shop = AddShop();
  StoreUpgrade* upgrade = AddStorePanel();
  engine().Frame(0);
  EXPECT_EQ(ShownLook(upgrade), 0);
  EXPECT_FLOAT_EQ(upgrade->fillerImage->fillAmount, 0.8f);
  Currency::AddCurrency(CurrencyType::Money, Balancing::priceArray[3]);
  ASSERT_TRUE(upgrade->PressUpgrade());
  EXPECT_EQ(upgrade->currStoreIndex, 4);
  // The look number changes at once with the purchase, while the picture on screen waits for the
  // squash.
  EXPECT_EQ(upgrade->graphicIndex, 1);
  EXPECT_FLOAT_EQ(upgrade->fillerImage->fillAmount, 0);
  engine().RunFor(0.05);  // squashing: the old look is still up
  EXPECT_EQ(ShownLook(upgrade), 0);
  EXPECT_LT(upgrade->storeGraphicsParent->transform.localScale.x, 1.0f);
  // By 0.35 s after the purchase the swap is over: one look is up, the scale is back at 1, and the
  // shop's own building has changed with the panel.
  engine().RunFor(0.3);
  EXPECT_EQ(ShownLook(upgrade), 1);
  EXPECT_TRUE(shop->storeSprites[1]->activeSelf());
  EXPECT_FALSE(shop->storeSprites[0]->activeSelf());
  EXPECT_FLOAT_EQ(upgrade->storeGraphicsParent->transform.localScale.x, 1.0f);
}

TEST_F(StoreUpgradeTest, LooksAndFillerFollowTheIndex) {
  // A look lasts five levels, (index + 1) / 5 in whole numbers: 8 gives 9 / 5 = 1 and 9 gives 10 /
  // 5 = 2. Index 39 would give 8 and is held at the last look, 7.
  const int looks[][2] = {{0, 0},  {3, 0},  {4, 1},  {8, 1}, {9, 2},
                          {29, 6}, {33, 6}, {34, 7}, {39, 7}};
  for (const auto& c : looks) EXPECT_EQ(StoreUpgrade::GraphicIndexFor(c[0]), c[1]) << c[0];
  // The filler is the remainder of the same division, in fifths: index 3 gives 4 / 5 = 0.8, and
  // index 4 has no remainder, so it is empty.
  const std::pair<int, float> fills[] = {{0, 0.2f}, {1, 0.4f}, {3, 0.8f},
                                         {4, 0},    {5, 0.2f}, {39, 0}};
  for (const auto& [index, fill] : fills) EXPECT_FLOAT_EQ(StoreUpgrade::FillFor(index), fill);
}

TEST_F(StoreUpgradeTest, RefusalsTakeNothing) {
  StoreUpgrade* upgrade = AddStorePanel();
  engine().Frame(0);
  upgrade->Open();
  // One short of the price, the nearest whole amount that must still be refused.
  Currency::currentCash = Balancing::priceArray[0] - 1;
  engine().Frame(1.0 / 30);
  EXPECT_FALSE(upgrade->buyButton->interactable);
  EXPECT_FALSE(upgrade->PressUpgrade());
  EXPECT_EQ(notices.back(), "Not enough Money");
  EXPECT_EQ(upgrade->currStoreIndex, 0);
  EXPECT_EQ(Currency::currentCash, Balancing::priceArray[0] - 1);

  // At the top level the button is off and a press is refused, cash or not.
  SaveData::SaveSet("storeLevel", StoreUpgrade::MAX_STORE_INDEX);
  // The old store goes, with a frame to finish its removal, before a new one reads the top level
  // from the save.
  scene().Destroy(upgrade->gameObject());
  engine().Frame(1.0 / 30);
  upgrade = AddStorePanel();
  engine().Frame(0);
  upgrade->Open();
  Currency::currentCash = 1e30;
  engine().Frame(1.0 / 30);
  EXPECT_FALSE(upgrade->buyButton->interactable);
  EXPECT_EQ(upgrade->priceText->text, StoreUpgrade::MAX_LEVEL_TEXT);
  EXPECT_FALSE(upgrade->PressUpgrade());
  EXPECT_EQ(notices.back(), StoreUpgrade::MAX_LEVEL_NOTICE);
  EXPECT_EQ(Currency::currentCash, 1e30);
  // The refused press must not push the saved level past the top either.
  EXPECT_EQ(store().GetInt("storeLevel", -1), StoreUpgrade::MAX_STORE_INDEX);
}

TEST_F(StoreUpgradeTest, OnePanelAtATimeAndTheBackKeyClosesIt) {
  StoreUpgrade* upgrade = AddStorePanel();
  engine().Frame(0);
  EXPECT_FALSE(upgrade->panelRoot->activeSelf());
  upgrade->Open();
  // The second Open must leave the panel open, not toggle it shut.
  upgrade->Open();
  EXPECT_TRUE(ui->IsPopupOpen());
  EXPECT_TRUE(upgrade->panelRoot->activeSelf());
  ui->CloseAllPopups();  // what the back key does
  // Closing all popups must hide the panel within this one frame, while Close below is given 0.3 s
  // to finish.
  engine().Frame(1.0 / 30);
  EXPECT_FALSE(upgrade->IsOpen());
  EXPECT_FALSE(upgrade->panelRoot->activeSelf());
  upgrade->Open();
  upgrade->Close();
  engine().RunFor(0.3);
  EXPECT_FALSE(upgrade->panelRoot->activeSelf());
  EXPECT_FALSE(ui->IsPopupOpen());
}

}  // namespace
}  // namespace mm
