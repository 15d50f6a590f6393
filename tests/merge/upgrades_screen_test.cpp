// The upgrades screen and the profile in the whole main scene, played by taps: an upgrade
// bought through its button is paid once (also when tapped twice in one frame), marked and
// paid in one commit written at once, and the next card of its chain takes its place; cards
// without the cogs or gems are refused with nothing taken; the cog exchange's amount keys and
// its refusal; the collection shows a silhouette exactly for each tier not made yet.
#include <gtest/gtest.h>

#include <string>

#include "core/Currency.h"
#include "core/SaveData.h"
#include "factory/MainSceneFixture.h"
#include "merge/ShopItem.h"
#include "merge/UpgradesUI.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/UI.h"
#include "progression/PlayerProfileSetup.h"
#include "progression/PlayerProfileUpgradeItem.h"
#include "progression/PlayerStats.h"

namespace mm {

namespace {

constexpr const char* UNLOCKS = "shop_unlocks_4";

class UpgradesScreenTest : public MainSceneTest {
 protected:
  UpgradesScreenTest() {
    NewMainScene();
    Run(0.5);
  }
  // The profile, then its upgrade shop button, as a player reaches the screen.
  void OpenUpgrades() {
    Play("0 tap NavButton 1\n0.6 tap Profile/Statistics/OpenUpgrades\n", 1.2);
    ASSERT_NE(main().Find("Upgrades/UpgradeShop"), nullptr);
  }
  Button* BuyButton(int _card) {
    return Named<Button>("Upgrades/Card " + std::to_string(_card) + "/Background/Buy");
  }
  static bool Bought(int _index) {
    return SaveData::SaveGetSplitStringValueNoTimes(SaveData::SaveGetString(UNLOCKS), _index, 1) ==
           1;
  }
  UpgradesUI* Screen() {
    return Named<UpgradesUI>("PopupCanvas/Popups/UpgradesPopup/Backdrop/Upgrades");
  }
};

}  // namespace

TEST_F(UpgradesScreenTest, AnUpgradeTappedTwiceInOneFrameIsPaidOnceAndSavedWithItsCost) {
  Currency::currentCogs = 20;
  OpenUpgrades();
  Button* buy = BuyButton(10);  // Fast Belts I, 5 cogs
  ASSERT_NE(buy, nullptr);
  Run(0.1);
  ASSERT_TRUE(buy->interactable);
  buy->Click();
  buy->Click();  // the card leaves only at the end of the frame
  EXPECT_DOUBLE_EQ(Currency::currentCogs, 15);
  EXPECT_TRUE(Bought(10));
  EXPECT_FLOAT_EQ(PlayerStats::upgradeBeltsSpeed, 1.05f);
  // The payment and the mark are in the store, committed together.
  EXPECT_FALSE(store().HasPendingWrites());
  EXPECT_DOUBLE_EQ(store().GetDouble("currency_gears", -1), 15);
  EXPECT_EQ(store().GetString(UNLOCKS, "").substr(10, 1), "1");

  Run(0.1);
  EXPECT_EQ(BuyButton(10), nullptr);
  ASSERT_NE(BuyButton(11), nullptr);  // Fast Belts II comes up in its place
  Play("0 tap Upgrades/Card 11/Background/Buy\n", 0.3);
  EXPECT_DOUBLE_EQ(Currency::currentCogs, 3);
  EXPECT_FLOAT_EQ(PlayerStats::upgradeBeltsSpeed, 1.1f);
  // The profile's belt row shows the bought speed.
  EXPECT_EQ(
      PlayerProfileUpgradeItem::ValueText(ProfileUpgradeRow::Belts, PlayerStats::upgradeBeltsSpeed),
      "10 %");
}

TEST_F(UpgradesScreenTest, CardsWithoutTheirCogsOrGemsAreRefusedAndTakeNothing) {
  // Bargain Hunter I to VIII bought: the chain's next card costs 150 gems.
  SaveData::SaveSet(UNLOCKS, std::string(8, '1') + std::string(79, '0'));
  Currency::currentCogs = 4;
  Currency::currentGems = 149;
  OpenUpgrades();
  Run(0.1);
  ASSERT_NE(BuyButton(8), nullptr);
  EXPECT_FALSE(BuyButton(8)->interactable);
  EXPECT_FALSE(BuyButton(20)->interactable);
  Play("0 tap Upgrades/Card 8/Background/Buy\n0.2 tap Upgrades/Card 20/Background/Buy\n", 0.4);
  EXPECT_TRUE(notices.empty());
  // A press that reaches the card all the same (its disabled look is only what shows).
  for (int card : {8, 20})
    BuyButton(card)->gameObject()->parent()->GetComponent<ShopItem>()->BuyItem();
  EXPECT_EQ(notices, (std::vector<std::string>{"Not enough Gems", "Not enough Cogs"}));
  EXPECT_DOUBLE_EQ(Currency::currentCogs, 4);
  EXPECT_DOUBLE_EQ(Currency::currentGems, 149);
  EXPECT_FALSE(Bought(8));
  EXPECT_FALSE(Bought(20));
  EXPECT_FLOAT_EQ(PlayerStats::upgradeItemDiscount, 1.0f);  // never set by the refusals

  Currency::currentGems = 150;
  Run(0.1);
  Play("0 tap Upgrades/Card 8/Background/Buy\n", 0.3);
  EXPECT_DOUBLE_EQ(Currency::currentGems, 0);
  EXPECT_TRUE(Bought(8));
  EXPECT_FLOAT_EQ(PlayerStats::upgradeItemDiscount, 0.25f);
}

TEST_F(UpgradesScreenTest, TheCogExchangeKeysAndItsRefusal) {
  Currency::currentCash = 25000;
  OpenUpgrades();
  Play("0 tap Upgrades/Tabs/ExchangeTab\n0.3 tap CogExchange/Max\n", 0.5);
  UpgradesUI* screen = Screen();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->numberOfExchanges, 2);
  Play("0 tap CogExchange/Plus\n", 0.3);
  EXPECT_EQ(screen->numberOfExchanges, 2);  // no more than the cash pays for
  Play("0 tap CogExchange/Minus\n0.2 tap CogExchange/Minus\n0.4 tap CogExchange/Minus\n", 0.6);
  EXPECT_EQ(screen->numberOfExchanges, 0);
  EXPECT_FALSE(Named<Button>("CogExchange/Buy")->interactable);

  Play("0 tap CogExchange/Max\n", 0.3);
  Currency::currentCash = 5000;  // spent elsewhere before the exchange
  screen->Exchange();
  EXPECT_EQ(notices, std::vector<std::string>{UpgradesUI::NO_CASH_TEXT});
  EXPECT_DOUBLE_EQ(Currency::currentCash, 5000);
  EXPECT_DOUBLE_EQ(Currency::currentCogs, 0);

  Currency::currentCash = 25000;
  Play("0 tap CogExchange/Buy\n0.05 tap CogExchange/Buy\n", 0.4);
  EXPECT_DOUBLE_EQ(Currency::currentCash, 5000);
  EXPECT_DOUBLE_EQ(Currency::currentCogs, 2);
  EXPECT_FALSE(store().HasPendingWrites());
  EXPECT_DOUBLE_EQ(store().GetDouble("currency_gears", -1), 2);
}

TEST_F(UpgradesScreenTest, TheCollectionShowsASilhouetteExactlyForEachTierNotMade) {
  PlayerStats::DiscoveredNewItemCheck(0, 1);
  PlayerStats::DiscoveredNewItemCheck(1, 5);
  PlayerStats::DiscoveredNewItemCheck(3, 25);
  Play("0 tap NavButton 1\n0.6 tap Profile/Tabs/Collection\n", 1.0);
  auto* profile = Named<PlayerProfileSetup>("Profile");
  ASSERT_NE(profile, nullptr);
  auto check = [&](const std::string& _when) {
    for (int m = 0; m < 4; ++m) {
      const auto& pictures = profile->CollectionPictures(m);
      ASSERT_EQ(static_cast<int>(pictures.size()), ItemData::GetLastTierIndex(m) + 1);
      for (int t = 0; t < static_cast<int>(pictures.size()); ++t) {
        const bool silhouette = pictures[size_t(t)]->color.r == 0;
        EXPECT_EQ(silhouette, PlayerStats::DiscoveredNewItemCheckOnly(m, t))
            << _when << ": material " << m << " tier " << t;
        EXPECT_EQ(pictures[size_t(t)]->picture, ItemData::GetItem(m, t).graphic);
      }
    }
  };
  check("opened");
  EXPECT_FALSE(PlayerStats::DiscoveredNewItemCheckOnly(1, 5));
  EXPECT_TRUE(PlayerStats::DiscoveredNewItemCheckOnly(1, 6));
  // A tier made while the profile is closed shows lit the next time it opens.
  Play("0 tap Profile/Close\n", 0.8);
  PlayerStats::DiscoveredNewItemCheck(2, 3);
  Play("0 tap NavButton 1\n", 0.8);
  check("reopened");
  EXPECT_NE(profile->CollectionPictures(2)[3]->color.r, 0);
}

TEST(ProfileTexts, NamesAgesRatesAndUpgradeRows) {
  EXPECT_EQ(PlayerProfileSetup::FactoryName("Ann"), "Ann's Factory");
  EXPECT_EQ(PlayerProfileSetup::FactoryName(""), "My Factory");
  EXPECT_EQ(PlayerProfileSetup::AgeText(2 * 86400 + 3 * 3600 + 4 * 60 + 59),
            "In business for: 2 Days, 3 Hours, 4 Minutes.");
  EXPECT_EQ(PlayerProfileSetup::AgeText(-50), "In business for: 0 Days, 0 Hours, 0 Minutes.");
  EXPECT_EQ(PlayerProfileSetup::BeltSpeedText(2.1f), "2.1 Items/s");
  EXPECT_EQ(PlayerProfileSetup::BeltSpeedText(3.0f), "3 Items/s");
  struct Row {
    ProfileUpgradeRow row;
    float value;
    const char* text;
  } rows[] = {
      {ProfileUpgradeRow::Discount, 1.0f, ""},     {ProfileUpgradeRow::Discount, 0.85f, "15 %"},
      {ProfileUpgradeRow::Belts, 1.25f, "25 %"},   {ProfileUpgradeRow::Production, 1.125f, "12 %"},
      {ProfileUpgradeRow::Extraction, 1.0f, ""},   {ProfileUpgradeRow::Earnings, 1.0525f, "5.25 %"},
      {ProfileUpgradeRow::Earnings, 1.5f, "50 %"},
  };
  for (const Row& r : rows)
    EXPECT_EQ(PlayerProfileUpgradeItem::ValueText(r.row, r.value), r.text) << r.value;
}

}  // namespace mm
