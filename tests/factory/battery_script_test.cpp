// The battery dispenser from the outside: a player with three batteries in store opens the
// boost menu, loads them with three taps (which completes the daily quest to load two), and the
// factory's belts, drills and production run faster until the six minutes of boost have
// drained, when they return to their own pace.
#include <gtest/gtest.h>

#include <string>

#include "support/GameRun.h"

namespace {

class BatteryScriptTest : public mm::test::GameRunTest {};

TEST_F(BatteryScriptTest, ThreeLoadedBatteriesSpeedTheFactoryUpAndDrainBackDown) {
  const std::string flags = "--seed 3 --now 2026-12-23T10:00:00";
  ASSERT_EQ(RunGame("save", "", 1, flags), 0);
  EditSave("save", "UPDATE prefs SET value = 3 WHERE key = 'stored_batteries'");
  CopySave("save", "drained");
  const std::string script =
      "1.0 tap NavButton 3\n2.0 tap Batteries/Load\n2.2 tap Batteries/Load\n"
      "2.4 tap Batteries/Load\n3.0 tap Boost/Close\n";

  ASSERT_EQ(RunGame("save", "", 4, flags), 0);
  const nlohmann::json idle = dump["playerStats"]["rates"];
  EXPECT_EQ(dump["batteries"]["stored"], 3);
  EXPECT_EQ(dump["batteries"]["boostOn"], false);

  ASSERT_EQ(RunGame("save", script, 4, flags), 0);
  EXPECT_EQ(dump["batteries"]["stored"], 0);
  EXPECT_EQ(dump["batteries"]["loaded"], 3);
  EXPECT_EQ(dump["batteries"]["boostOn"], true);
  const nlohmann::json boosted = dump["playerStats"]["rates"];
  EXPECT_FLOAT_EQ(boosted["belt"].get<float>(), 3 * idle["belt"].get<float>());
  EXPECT_FLOAT_EQ(boosted["extraction"].get<float>(), 2 * idle["extraction"].get<float>());
  EXPECT_FLOAT_EQ(boosted["production"].get<float>(), 3.2f * idle["production"].get<float>());
  // Daily quest 3, "Load 2 batteries", counts each battery that lands.
  EXPECT_EQ(dump["quests"]["daily"][3]["title"], "Load 2 batteries");
  EXPECT_EQ(dump["quests"]["daily"][3]["completed"], true);

  ASSERT_EQ(RunGame("drained", script, 370, flags), 0);
  EXPECT_EQ(dump["batteries"]["loaded"], 0);
  EXPECT_EQ(dump["batteries"]["boostOn"], false);
  EXPECT_EQ(dump["playerStats"]["rates"], idle);
}

}  // namespace
