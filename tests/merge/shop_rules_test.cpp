// Machine item shop arithmetic: the direct-buy tier of each machine level, purchase prices
// and their growth, the card states of a machine shop, and the saved purchase counts.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/Balancing.h"
#include "core/SaveData.h"
#include "merge/MachineShopRules.h"
#include "progression/PlayerStats.h"
#include "support/CoreFixture.h"

using namespace mm;

namespace {
class ShopRules : public CoreTest {
 protected:
  void SetUp() override {
    for (int m = 0; m < 4; ++m)
      SaveData::SaveSet(MachineShopRules::PurchaseCountKey(m), std::string(87, '0'));
  }
};
}  // namespace

TEST_F(ShopRules, DirectBuyTierFollowsTheMachineLevelTable) {
  struct Case {
    int level, tier;
  };
  const Case cases[] = {{0, -8}, {4, -4}, {5, 0},  {8, 3},   {9, 3},  {10, 4},
                        {11, 4}, {12, 5}, {13, 5}, {20, 12}, {24, 16}};
  for (const Case& c : cases)
    EXPECT_EQ(MachineShopRules::DirectBuyTierForLevel(c.level), c.tier) << "level " << c.level;
}

TEST_F(ShopRules, PricesGrowPerPurchaseInSinglePrecisionWithTheDiscount) {
  PlayerStats::upgradeItemDiscount = 0.5f;
  const double base = 19500;
  // First purchase: base x d.
  EXPECT_DOUBLE_EQ(MachineShopRules::ItemPrice(0, 2, base, 0), base * 0.5);
  // Tenth purchase of tier 2: the ordinary curve to the ninth power, taken as a float.
  const float c = Balancing::machinePriceCurves[0];
  EXPECT_DOUBLE_EQ(MachineShopRules::ItemPrice(0, 2, base, 9),
                   base * static_cast<double>(std::pow(c, 9.0f)) * 0.5);
  // Tier 0 grows by the start curve, which differs from the ordinary one.
  const float start = Balancing::machineStartPriceCurves[0];
  ASSERT_NE(start, c);
  EXPECT_DOUBLE_EQ(MachineShopRules::ItemPrice(0, 0, base, 3),
                   base * static_cast<double>(std::pow(start, 3.0f)) * 0.5);
  // Counts past the saved range are held at 999.
  EXPECT_DOUBLE_EQ(MachineShopRules::ItemPrice(0, 2, base, 5000),
                   MachineShopRules::ItemPrice(0, 2, base, 999));
}

TEST_F(ShopRules, DirectBuyPriceReadsTheCatalogueAndTheSavedCount) {
  PlayerStats::upgradeItemDiscount = 1;
  MachineShopRules::SetPurchaseCount(1, 4, 7);
  EXPECT_EQ(MachineShopRules::PurchaseCount(1, 4), 7);
  EXPECT_DOUBLE_EQ(MachineShopRules::DirectBuyPrice(1, 4),
                   ItemData::GetItem(1, 4).basePrice *
                       static_cast<double>(std::pow(Balancing::machinePriceCurves[1], 7.0f)));
  // Other tiers and machines keep their own counts.
  EXPECT_EQ(MachineShopRules::PurchaseCount(1, 3), 0);
  EXPECT_EQ(MachineShopRules::PurchaseCount(0, 4), 0);
}

TEST_F(ShopRules, PurchaseCountsReadGarbageAndMissingStringsAsZero) {
  SaveData::SaveSet(MachineShopRules::PurchaseCountKey(2), "12x0-5" + std::string(81, '0'));
  EXPECT_EQ(MachineShopRules::PurchaseCount(2, 0), 0);  // "12x"
  EXPECT_EQ(MachineShopRules::PurchaseCount(2, 1), 0);  // "0-5"
  SaveData::SaveSet(MachineShopRules::PurchaseCountKey(3), "");
  EXPECT_EQ(MachineShopRules::PurchaseCount(3, 5), 0);
}

TEST_F(ShopRules, CardsOfALevelSixMachine) {
  using S = MachineCardState;
  struct Expect {
    S state;
    CurrencyType currency;
  };
  const Expect money{S::ForSale, CurrencyType::Money}, gems{S::ForSale, CurrencyType::Gems},
      reached{S::Reached, CurrencyType::Money}, locked{S::Locked, CurrencyType::Money};
  const Expect table[] = {money, money, money, gems, gems, reached, reached, locked, locked};
  for (int t = 0; t < 9; ++t) {
    const MachineCardRule r = MachineShopRules::CardRule(t, 6, false, true);
    EXPECT_EQ(r.state, table[t].state) << "tier " << t;
    EXPECT_EQ(r.currency, table[t].currency) << "tier " << t;
  }
  // The advert offer makes the tier four below the level free, but only when unaffordable.
  EXPECT_EQ(MachineShopRules::CardRule(2, 6, true, false).state, S::AdvertFree);
  EXPECT_EQ(MachineShopRules::CardRule(2, 6, true, true).state, S::ForSale);
  EXPECT_EQ(MachineShopRules::CardRule(2, 6, false, false).state, S::ForSale);
  // Tier 0 is always for cash, even when it is the advert tier or above the level.
  EXPECT_EQ(MachineShopRules::CardRule(0, 4, true, false).state, S::ForSale);
  EXPECT_EQ(MachineShopRules::CardRule(0, 0, false, true).state, S::ForSale);
}
