// The shipped data: the copy compiled into the game is the data folder's, and the numbers keep
// the promises the rest of the game is built on (merging never lowers income, later materials
// are worth more, Iron is open from the start and Copper in time for the loading-arm lesson,
// store prices rise). A hand edit of assets/*.json that breaks one of them fails here.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "core/Balancing.h"
#include "core/GameConstants.h"
#include "core/GameDataDefaults.h"
#include "core/ItemData.h"

namespace mm {
namespace {

std::string ReadAsset(const std::string& _name) {
  std::ifstream in(std::string(MM_ASSETS_DIR) + "/" + _name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(CatalogueDataTest, TheBuiltInCopyIsTheShippedData) {
  const char* regenerate = "run: python3 tools/economy_model.py embed";
  EXPECT_EQ(nlohmann::json::parse(BuiltInItemDataJson()),
            nlohmann::json::parse(ReadAsset("itemData10.json")))
      << regenerate;
  EXPECT_EQ(nlohmann::json::parse(BuiltInBalancingJson()),
            nlohmann::json::parse(ReadAsset("balancing.json")))
      << regenerate;
}

TEST(CatalogueDataTest, TheShippedCatalogueReadsAndClimbsAlongEveryChain) {
  std::vector<ItemNumbers> rows;
  std::string error;
  ASSERT_TRUE(ItemData::ParseItemData(ReadAsset("itemData10.json"), rows, error)) << error;
  const auto& catalogue = ItemData::BuiltInCatalogue();
  std::set<std::string> names;
  for (int m = 0; m < 4; ++m) {
    const auto& chain = catalogue[static_cast<size_t>(m)];
    ASSERT_EQ(static_cast<int>(chain.size()), ItemData::MATERIAL_ROWS[static_cast<size_t>(m)]);
    for (size_t t = 0; t < chain.size(); ++t) {
      SCOPED_TRACE(GameConstants::ReturnMaterialName(m) + " tier " + std::to_string(t));
      const ItemCard& card = chain[t];
      EXPECT_FALSE(card.displayName.empty());
      EXPECT_LE(card.displayName.size(), 20u) << card.displayName;  // fits a shop card
      EXPECT_TRUE(names.insert(card.displayName).second) << card.displayName << " twice";
      EXPECT_GT(card.sellPrice, 0);
      if (t == 0) continue;
      const ItemCard& below = chain[t - 1];
      EXPECT_GT(card.basePrice, below.basePrice);
      EXPECT_GT(card.sellPrice, below.sellPrice);
      EXPECT_GE(card.productionRate, below.productionRate);
      // One merged item earns more than the two it was made of did together.
      EXPECT_GT(card.sellPrice / card.productionRate, 2 * below.sellPrice / below.productionRate);
    }
  }
  for (int m = 1; m < 4; ++m)
    for (int t = 0; t < 26; ++t)
      EXPECT_GT(catalogue[static_cast<size_t>(m)][static_cast<size_t>(t)].sellPrice,
                catalogue[static_cast<size_t>(m - 1)][static_cast<size_t>(t)].sellPrice)
          << m << " " << t;
}

TEST(CatalogueDataTest, TheShippedBalancingReadsAndKeepsItsPromises) {
  BalancingValues v;
  std::string error;
  ASSERT_TRUE(Balancing::ParseBalancing(ReadAsset("balancing.json"), v, error)) << error;

  // Iron works from the first level and counts in the typical purchase price on its own.
  EXPECT_EQ(v.levelRequirements[0], 1);
  EXPECT_GT(v.weights[0][0], 0);
  // The loading-arm lesson at level 4 uses the Copper line's arm.
  EXPECT_LE(v.levelRequirements[1], 4);
  for (size_t m = 1; m < 4; ++m) EXPECT_GT(v.levelRequirements[m], v.levelRequirements[m - 1]);
  // With n machines unlocked, a machine beyond the n-th has no weight and the n-th has some.
  for (int count = 1; count <= 4; ++count)
    for (int m = 0; m < 4; ++m) {
      const int w = v.weights[static_cast<size_t>(m)][static_cast<size_t>(count - 1)];
      if (m >= count) {
        EXPECT_EQ(w, 0) << m << " of " << count;
      }
      if (m == count - 1) {
        EXPECT_GT(w, 0) << m << " of " << count;
      }
    }

  ASSERT_EQ(v.priceArray.size(), 40u);
  for (size_t i = 1; i < v.priceArray.size(); ++i)
    EXPECT_GT(v.priceArray[i], v.priceArray[i - 1]) << i;
  for (size_t m = 0; m < 4; ++m) {
    EXPECT_GE(v.machinePriceCurves[m], 1.0f);
    EXPECT_GE(v.machineStartPriceCurves[m], 1.0f);
    EXPECT_GE(v.inserterPriceSlopes[m], 1.0f);
    EXPECT_GT(v.inserterBasePrices[m], 0);
  }
  EXPECT_EQ(v.extractorPrestige, 1.005f);
  EXPECT_EQ(v.shopGemPrices.size(), 26u);
}

}  // namespace
}  // namespace mm
