// Faults the fuzz targets found, each pinned by what the fixed reader now does (the inputs
// themselves replay in fuzz_corpus_test.cpp).
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "factory/DispenserManager.h"
#include "factory/WorldLayout.h"
#include "merge/MachineShopCatalogue.h"
#include "merge/UpgradeCatalogue.h"

namespace mm {
namespace {

// A negative field index once wrapped to a position whose end wrapped back inside the string,
// and the read threw out of the battery restore.
TEST(FuzzRegressionTest, ABatteryFieldOutsideTheStringReadsAsNone) {
  const std::string saved = "120045300";
  struct Case {
    int index;
    int seconds;
  };
  for (const Case c :
       {Case{0, 120}, Case{2, 300}, Case{3, 0}, Case{-1, 0}, Case{INT_MIN, 0}, Case{INT_MAX, 0}}) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(DispenserManager::ReadField(saved, c.index), c.seconds);
  }
  EXPECT_EQ(DispenserManager::ReadField("", -1), 0);
}

// A card without a "cost" was read through the const document's operator[], which is
// undefined for a missing key (a read of freed memory under the sanitizer).
TEST(FuzzRegressionTest, AnUpgradeCardWithoutACostIsRefusedAndChangesNothing) {
  const std::string card =
      R"({"name": "n", "text": "t", "picture": "p", "currency": "Cogs", "requiresPrevious": false)";
  std::vector<ShopItemData> out(2);
  std::string error;
  EXPECT_FALSE(UpgradeCatalogue::Parse(R"({"cards": [)" + card + "}]}", out, error));
  EXPECT_NE(error.find("cost"), std::string::npos) << error;
  EXPECT_EQ(out.size(), 2u);
  EXPECT_TRUE(UpgradeCatalogue::Parse(R"({"cards": [)" + card + R"(, "cost": 3}]})", out, error))
      << error;
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].itemCost, 3);
}

std::string Regression(const char* _name) {
  std::ifstream in(std::filesystem::path(MM_FUZZ_DIR) / "regressions" / _name);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The layout's optional fields were read with value(), which throws when the field holds
// another type: the exception left the loader and ended the game at start-up.
TEST(FuzzRegressionTest, AWorldFieldOfTheWrongTypeIsRefusedNotThrown) {
  struct Case {
    const char* file;
    const char* mentions;
  };
  for (const Case c : {Case{"world-inserter-mirrored-not-true-or-false", "mirrored"},
                       Case{"world-scenery-order-not-a-number", "order"},
                       Case{"world-scenery-count-past-an-int", "count"}}) {
    SCOPED_TRACE(c.file);
    const std::string text = Regression(c.file);
    ASSERT_FALSE(text.empty());
    WorldLayoutValues out;
    out.beltWidth = 123;
    std::string error;
    EXPECT_FALSE(WorldLayout::ParseWorld(text, out, error));
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    EXPECT_EQ(out.beltWidth, 123);
  }
}

TEST(FuzzRegressionTest, AMachineShopMaterialThatIsNotTextIsRefusedNotThrown) {
  const std::string text = Regression("machine-shop-material-not-text");
  ASSERT_FALSE(text.empty());
  MachineShopCatalogue::Cards out;
  std::string error;
  EXPECT_FALSE(MachineShopCatalogue::Parse(text, out, error));
  EXPECT_NE(error.find("machine 1"), std::string::npos) << error;
  EXPECT_TRUE(out[1].empty());
}

}  // namespace
}  // namespace mm
