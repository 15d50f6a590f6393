// The world's landmarks from the outside: the drone's landmark, scrolled to as a player does,
// opens the drone screen.
#include <gtest/gtest.h>

#include <string>

#include "support/GameRun.h"

namespace {

class LandmarkScriptTest : public mm::test::GameRunTest {};

TEST_F(LandmarkScriptTest, TheDroneLandmarkOpensTheDroneScreen) {
  const std::string flags = "--seed 7 --now 2026-12-23T10:00:00";
  ASSERT_EQ(RunGame("save", "", 1, flags), 0);
  EditSave("save", "UPDATE prefs SET value = 12 WHERE key = 'player_level'");
  // The drone's landmark is at the foot of the park: two drags bring it into view, as a player
  // scrolls there, and a tap on what the player cannot see would fail the script.
  const std::string scrollDown =
      "1.0 press 270 900\n1.1 move 270 600\n1.2 move 270 300\n1.3 move 270 80\n"
      "1.4 release 270 60\n2.0 press 270 900\n2.1 move 270 600\n2.2 move 270 300\n"
      "2.3 move 270 80\n2.4 release 270 60\n";
  ASSERT_EQ(RunGame("save", scrollDown + "4.0 tap Landmark Drone\n", 5, flags), 0);
  EXPECT_EQ(dump["notifications"], nlohmann::json::array());
  EXPECT_EQ(dump["interface"]["anyOpen"], true);
  EXPECT_EQ(dump["drone"]["screenOpen"], true);
}

}  // namespace
