// The gem shop and the battery dispenser together, in the built game: a pack bought in the
// shop lands in the dispenser's store with its gems taken in the same run, a full store
// sells nothing and keeps the gems, and the advert card pays its gems once.
#include <gtest/gtest.h>

#include <string>

#include "support/GameRun.h"

namespace {

class GemShopScript : public mm::test::GameRunTest {
 protected:
  const std::string flags = "--seed 7 --now 2026-12-23T10:00:00";
  const std::string buyFourPack = "1.0 tap NavButton 5\n2.5 tap GemShop/Card 2/Buy\n";
};

}  // namespace

TEST_F(GemShopScript, APackFillsTheDispensersStoreAndAFullStoreKeepsTheGems) {
  struct Case {
    int stored;
    int storedAfter;
    double gemsAfter;
  };
  for (const Case c : {Case{0, 4, 10.0}, Case{28, 30, 10.0}, Case{30, 30, 20.0}}) {
    SCOPED_TRACE("stored " + std::to_string(c.stored));
    const std::string save = "save" + std::to_string(c.stored);
    ASSERT_EQ(RunGame(save, "", 1, flags), 0);
    EditSave(save,
             "UPDATE prefs SET value = 5 WHERE key = 'player_level';"
             "UPDATE prefs SET value = 20.0 WHERE key = 'currency_gems';"
             "UPDATE prefs SET value = " +
                 std::to_string(c.stored) + " WHERE key = 'stored_batteries'");
    ASSERT_EQ(RunGame(save, buyFourPack, 4, flags), 0);
    EXPECT_EQ(dump["batteries"]["stored"], c.storedAfter);
    EXPECT_DOUBLE_EQ(dump["save"]["gems"].get<double>(), c.gemsAfter);
  }
}

TEST_F(GemShopScript, TheAdvertCardPaysItsGemsOnceForTwoTaps) {
  ASSERT_EQ(RunGame("save", "", 1, flags), 0);
  EditSave("save", "UPDATE prefs SET value = 5 WHERE key = 'player_level'");
  // Two taps in one frame's time: the desktop's simulated advert plays to its end and
  // rewards once.
  ASSERT_EQ(RunGame("save",
                    "1.0 tap NavButton 5\n2.5 tap GemShop/Card 0/Buy\n2.5 tap GemShop/Card 0/Buy\n",
                    16, flags),
            0);
  EXPECT_DOUBLE_EQ(dump["save"]["gems"].get<double>(), 3.0);
  EXPECT_EQ(dump["gemShop"]["freeGemIndex"], 1);
}
