// Catalogue lookups: chain lengths, the tolerated index one past the end, neutral answers for
// materials that do not exist, badges by unlock level, material names and level titles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Balancing.h"
#include "core/GameConstants.h"
#include "core/ItemData.h"

namespace mm {
namespace {

// Checks the static lookups that turn a material, tier, machine or level into a card, number or
// text, above all at and beyond their limits. The tables are public statics and some tests
// overwrite entries, so the fixture resets ItemData and Balancing both before and after each test.
// GameConstants is only read here and gets no reset.
class CatalogueLookupTest : public ::testing::Test {
 protected:
  CatalogueLookupTest() { Reset(); }
  ~CatalogueLookupTest() override { Reset(); }
  static void Reset() {
    ItemData::ResetForTests();
    Balancing::ResetForTests();
  }
};

// The two lookups differ by one: GetLastTierIndex gives the last valid index, 25, while
// GetLastItemIndex gives 26, the tolerated index just past it.
TEST_F(CatalogueLookupTest, ChainsHaveTheirLengthsAndEveryMaterialCountsTwentySixTiers) {
  EXPECT_EQ(ItemData::GetLastTierIndex(0), 25);
  EXPECT_EQ(ItemData::GetLastTierIndex(1), 25);
  EXPECT_EQ(ItemData::GetLastTierIndex(2), 25);
  EXPECT_EQ(ItemData::GetLastTierIndex(3), 25);
  // Every chain has 26 tiers, so every top tier can lift its machine to the prestige level and
  // be made (the "all items discovered" message needs it).
  for (int m = 0; m < 4; ++m) EXPECT_EQ(ItemData::GetLastItemIndex(m), 26) << m;
  for (int m : {-1, 4, 99}) {
    EXPECT_EQ(ItemData::GetLastTierIndex(m), 0) << m;
    EXPECT_EQ(ItemData::GetLastItemIndex(m), 0) << m;
  }
}

// The tier is clamped to 0..25: 26 and 500 both give card 25, and -3 gives card 0.
TEST_F(CatalogueLookupTest, TiersOutsideTheChainAreHeldToItsEnds) {
  const ItemCard last = ItemData::ironItems[25];
  EXPECT_EQ(ItemData::GetItem(0, 26).displayName, last.displayName);  // one past the end
  EXPECT_EQ(ItemData::GetItem(0, 26).basePrice, last.basePrice);
  EXPECT_EQ(ItemData::GetItem(0, 500).displayName, last.displayName);
  EXPECT_EQ(ItemData::GetItem(0, -3).displayName, ItemData::ironItems[0].displayName);
  EXPECT_EQ(ItemData::GetItem(3, 26).displayName, ItemData::diamondItems[25].displayName);
  // If cards 24 and 25 were alike, a clamp that stopped one tier early would pass the check above
  // unnoticed.
  EXPECT_NE(ItemData::GetItem(3, 25).displayName, ItemData::GetItem(3, 24).displayName)
      << "Diamond's last tier has a card of its own";
  EXPECT_EQ(ItemData::GetItem(3, 25).graphic, "item/3/25");
}

TEST_F(CatalogueLookupTest, CardsCarryTheirPictureAndNumbers) {
  const ItemCard card = ItemData::GetItem(2, 7);
  EXPECT_EQ(card.graphic, "item/2/7");
  EXPECT_FALSE(card.displayName.empty());
  EXPECT_EQ(ItemData::ReturnItemSaleValue(2, 7), card.sellPrice);
  EXPECT_EQ(ItemData::ReturnItemProductionTime(2, 7), card.productionRate);
  // A blank card would satisfy the equalities above as 0 == 0, so the numbers must also be
  // positive.
  EXPECT_GT(card.sellPrice, 0);
  EXPECT_GT(card.productionRate, 0);
}

TEST_F(CatalogueLookupTest, MaterialsThatDoNotExistGiveNeutralAnswers) {
  for (int m : {-1, 4}) {
    const ItemCard card = ItemData::GetItem(m, 0);
    EXPECT_TRUE(card.displayName.empty());
    EXPECT_TRUE(card.graphic.empty());
    EXPECT_EQ(card.basePrice, 0);
    EXPECT_EQ(card.sellPrice, 0);
    EXPECT_EQ(card.productionRate, 0);
    EXPECT_EQ(ItemData::ReturnItemSaleValue(m, 0), 0);
    EXPECT_EQ(ItemData::ReturnItemProductionTime(m, 0), 0);
  }
}

TEST_F(CatalogueLookupTest, BadgesFollowTheMachinesUnlockLevels) {
  // Fixed thresholds keep the cases independent of the balancing table. The badge is that of the
  // highest machine whose requirement the level meets: 7 meets 1 and 1 but not 8, giving badge 1,
  // and 8 gives badge 2. Level 0 meets none and falls back to badge 0.
  Balancing::machineLevelRequirements = {1, 1, 8, 17};
  const std::vector<std::pair<int, int>> cases = {{0, 0},  {1, 1},  {7, 1}, {8, 2},
                                                  {16, 2}, {17, 3}, {60, 3}};
  for (auto [level, badge] : cases)
    EXPECT_EQ(ItemData::GetPlayerBadge(level), ItemData::badges[badge]) << level;
  EXPECT_EQ(ItemData::badges[3], "badge/3");
}

TEST_F(CatalogueLookupTest, MaterialNamesAndLevelTitles) {
  const std::pair<int, const char*> materials[] = {{0, "Iron"},    {1, "Copper"}, {2, "Gold"},
                                                   {3, "Diamond"}, {4, "ERROR"},  {-1, "ERROR"}};
  for (const auto& [index, name] : materials)
    EXPECT_EQ(GameConstants::ReturnMaterialName(index), name) << "material " << index;

  const std::pair<int, const char*> titles[] = {
      {0, "Newbie"}, {10, "Copper Prospector"}, {37, "Factory Tycoon"}, {40, "Factory Tycoon"}};
  for (const auto& [level, title] : titles)
    EXPECT_EQ(GameConstants::ReturnLevelTitle(level), title) << "level " << level;
}

TEST_F(CatalogueLookupTest, WeightsAreLookedUpByMachineAndUnlockedCount) {
  // Two different values show which field each lookup reads: machine 1 with count 2 reads
  // copperWeight2, machine 3 with count 4 reads diamondWeight4. A count of 0, or a machine past 3,
  // weighs 0.
  Balancing::copperWeight2 = 7;
  Balancing::diamondWeight4 = 11;
  EXPECT_EQ(Balancing::GetMachineWeight(1, 2), 7);
  EXPECT_EQ(Balancing::GetMachineWeight(3, 4), 11);
  EXPECT_EQ(Balancing::GetMachineWeight(0, 0), 0);
  EXPECT_EQ(Balancing::GetMachineWeight(4, 1), 0);
  EXPECT_EQ(Balancing::GetMachineLevelRequirement(0), Balancing::machineLevelRequirements[0]);
  EXPECT_GT(Balancing::GetMachineLevelRequirement(4), 1000);  // never unlocked
  EXPECT_EQ(Balancing::GetStorePrice(39), Balancing::priceArray[39]);
  // A price index past the end is held to the last entry.
  EXPECT_EQ(Balancing::GetStorePrice(400), Balancing::priceArray.back());
}

}  // namespace
}  // namespace mm
