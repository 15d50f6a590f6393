// Item discovery: the per-material flags in the save, marking, peeking, the highest tier found
// below the top of the chain, and the prestige reset that keeps only the first tier.
#include <string>

#include "core/ItemData.h"
#include "progression/StatsFixture.h"

namespace mm {
namespace {

class DiscoveryTest : public StatsTest {
 protected:
  static std::string Flags(int _material) {
    return SaveData::SaveGetString("player_item_discovered_" + std::to_string(_material));
  }
};

TEST_F(DiscoveryTest, ANewTierIsMarkedOnceAndPeekingMarksNothing) {
  EXPECT_TRUE(PlayerStats::DiscoveredNewItemCheckOnly(1, 3));
  EXPECT_EQ(Flags(1)[3], '0');
  EXPECT_TRUE(PlayerStats::DiscoveredNewItemCheck(1, 3));
  EXPECT_EQ(Flags(1).substr(0, 5), "10010");
  EXPECT_EQ(Flags(1).size(), 174u);

  const auto before = Snapshot();
  EXPECT_FALSE(PlayerStats::DiscoveredNewItemCheck(1, 3));
  EXPECT_FALSE(PlayerStats::DiscoveredNewItemCheckOnly(1, 3));
  EXPECT_FALSE(PlayerStats::DiscoveredNewItemCheck(1, 0));  // a new save knows tier 0
  EXPECT_EQ(Snapshot(), before);
  EXPECT_EQ(Flags(0).substr(0, 5), "10000");  // other materials untouched
}

// A flag that cannot be stored must not report a discovery, or every merge would repeat it.
TEST_F(DiscoveryTest, TiersAndMaterialsWithoutAFlagAreNeverNew) {
  const auto before = Snapshot();
  for (auto [material, tier] : {std::pair{4, 0}, {-1, 2}, {0, -1}, {0, 174}, {2, 500}}) {
    EXPECT_FALSE(PlayerStats::DiscoveredNewItemCheck(material, tier)) << material << "," << tier;
    EXPECT_FALSE(PlayerStats::DiscoveredNewItemCheckOnly(material, tier))
        << material << "," << tier;
  }
  EXPECT_EQ(Snapshot(), before);
  EXPECT_TRUE(ErrorMessages().empty());
}

TEST_F(DiscoveryTest, HighestFoundIgnoresTheTopOfTheChain) {
  const int last = ItemData::GetLastItemIndex(2);
  EXPECT_EQ(PlayerStats::ReturnHighestItemFound(2), 0);
  PlayerStats::DiscoveredNewItemCheck(2, 4);
  PlayerStats::DiscoveredNewItemCheck(2, 7);
  EXPECT_EQ(PlayerStats::ReturnHighestItemFound(2), 7);
  PlayerStats::DiscoveredNewItemCheck(2, last - 2);
  EXPECT_EQ(PlayerStats::ReturnHighestItemFound(2), last - 2);
  PlayerStats::DiscoveredNewItemCheck(2, last - 1);  // the top tier does not raise it
  EXPECT_EQ(PlayerStats::ReturnHighestItemFound(2), last - 2);
}

TEST_F(DiscoveryTest, ResetKeepsOnlyTheFirstTierOfThatMaterial) {
  const int last = ItemData::GetLastItemIndex(3);
  for (int t = 1; t < last; ++t) PlayerStats::DiscoveredNewItemCheck(3, t);
  PlayerStats::DiscoveredNewItemCheck(1, 5);
  PlayerStats::DiscoveredNewItemCheckReset(3);
  EXPECT_EQ(Flags(3), "1" + std::string(173, '0'));
  EXPECT_EQ(PlayerStats::ReturnHighestItemFound(3), 0);
  EXPECT_FALSE(PlayerStats::DiscoveredNewItemCheckOnly(1, 5));
}

}  // namespace
}  // namespace mm
