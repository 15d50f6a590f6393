// The world's landmarks from the outside: a landmark whose screen is still to come answers a
// tap with a short message instead of nothing.
#include <gtest/gtest.h>

#include <string>

#include "support/GameRun.h"

namespace {

class LandmarkScriptTest : public mm::test::GameRunTest {};

TEST_F(LandmarkScriptTest, TheDroneLandmarkSaysItsScreenIsComing) {
  const std::string flags = "--seed 7 --now 2026-12-23T10:00:00";
  ASSERT_EQ(RunGame("save", "", 1, flags), 0);
  EditSave("save", "UPDATE prefs SET value = 12 WHERE key = 'player_level'");
  ASSERT_EQ(RunGame("save", "3.0 tap Landmark Drone\n", 4, flags), 0);
  EXPECT_EQ(dump["notifications"],
            nlohmann::json::array({"The drone is on its way in a coming update"}));
  EXPECT_EQ(dump["interface"]["anyOpen"], false);
}

}  // namespace
