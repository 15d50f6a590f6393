// The drone in the real game: a player at the drone's level scrolls to its landmark, opens the
// drone screen, sends the drone from Copper to Iron, whose production row holds a tier-5 and a
// tier-3 item, and the drone's batches of five tier-5 goods are paid at the shop.
#include <gtest/gtest.h>

#include <string>

#include "support/GameRun.h"

namespace {

class DroneScriptTest : public mm::test::GameRunTest {};

TEST_F(DroneScriptTest, TheDroneSentToAProducingMachineSellsItsBatchesAtTheShop) {
  const std::string flags = "--seed 7 --now 2026-12-23T10:00:00";
  ASSERT_EQ(RunGame("save", "", 1, flags), 0);
  // Iron's board at level 12 (every production slot open) producing tiers 5 and 3; the drone
  // was last sent to Copper.
  std::string board(78, '0');
  board.replace(36 * 2, 2, "06");
  board.replace(37 * 2, 2, "04");
  EditSave("save", "UPDATE prefs SET value = 12 WHERE key = 'player_level'");
  EditSave("save", "UPDATE prefs SET value = 12 WHERE key = 'player_merge_0_level'");
  EditSave("save", "UPDATE prefs SET value = '" + board + "' WHERE key = 'player_merge_0'");
  EditSave("save", "UPDATE prefs SET value = 1 WHERE key = 'droneSetting'");
  const std::string scrollDown =
      "1.0 press 270 900\n1.1 move 270 600\n1.2 move 270 300\n1.3 move 270 80\n"
      "1.4 release 270 60\n2.0 press 270 900\n2.1 move 270 600\n2.2 move 270 300\n"
      "2.3 move 270 80\n2.4 release 270 60\n";
  ASSERT_EQ(RunGame("save",
                    scrollDown + "4.0 tap Landmark Drone\n4.5 tap Drone/Machine 0\n"
                                 "5.0 tap Drone/Close\n",
                    36, flags),
            0);
  const nlohmann::json& drone = dump["drone"];
  EXPECT_EQ(drone["machine"], 0);
  EXPECT_EQ(drone["screenOpen"], false);
  EXPECT_EQ(dump["interface"]["anyOpen"], false);
  // Home (5 s), on to Iron (5 s), one loop (20 s) with its sale: the second load is on board.
  EXPECT_EQ(drone["loops"], 1);
  ASSERT_EQ(drone["cargo"].size(), 5u);
  for (const auto& good : drone["cargo"]) {
    EXPECT_EQ(good["material"], 0);
    EXPECT_EQ(good["tier"], 5);
  }
  EXPECT_GT(drone["cashEarned"].get<double>(), 0);
  EXPECT_GT(drone["earningPerSecond"].get<double>(), 0);
}

}  // namespace
