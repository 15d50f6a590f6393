// The sale value of a good: the catalogue price times the seller's two single-precision
// factors, as the shop (earning boost, store bonus, the line's prestige), the bin (the flat
// prestige factor alone) and the shop-belt stand-in (the earning multiplier alone) pass them,
// to the bit; nothing for a material that does not exist.
#include <gtest/gtest.h>

#include "core/ItemData.h"
#include "core/SaleValue.h"

namespace mm {
namespace {

class SaleValueTest : public ::testing::Test {
 protected:
  SaleValueTest() { ItemData::ResetForTests(); }
  ~SaleValueTest() override { ItemData::ResetForTests(); }
};

TEST_F(SaleValueTest, TheCataloguePriceTimesBothFactorsInSinglePrecision) {
  ItemData::ironItems[4].sellPrice = 10;
  ItemData::goldItems[7].sellPrice = 29000;
  struct Case {
    const char* what;
    int material, tier;
    float earning, prestige;
    double value;
  } cases[] = {
      {"plain", 0, 4, 1.0f, 1.0f, 10.0},
      {"store bonus", 0, 4, 1.05f, 1.0f, 10.0 * static_cast<double>(1.05f)},
      {"the shop's prestige", 0, 4, 1.0f, 4.1f, 10.0 * static_cast<double>(4.1f)},
      {"the bin's prestige", 2, 7, 1.0f, 3.1f, 29000.0 * static_cast<double>(3.1f)},
      {"boost and prestige", 2, 7, 5.0f, 4.1f, 29000.0 * 5.0 * static_cast<double>(4.1f)},
      {"no such material", 4, 4, 5.0f, 4.1f, 0.0},
      {"no material", -1, 0, 1.0f, 1.0f, 0.0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GoodSaleValue(c.material, c.tier, c.earning, c.prestige), c.value) << c.what;
  EXPECT_NE(10.0 * static_cast<double>(1.05f), 10.5);  // the factor is not rounded to 10.5
}

}  // namespace
}  // namespace mm
