// The time warp's advert from the outside, with the desktop's simulated advertising SDK: a
// headless run at level 12 that opens the shop's time warp and taps its advert button (twice)
// shows one advert; watched to the end it offers its cash once on the claim panel, which pays
// it once (tapped twice) and counts one use of the day; closed early with Advert/Close it pays
// nothing, offers nothing and counts no use.
#include <gtest/gtest.h>

#include <string>

#include "support/GameRun.h"

namespace {

constexpr const char* OPEN_AND_WATCH =
    "1.0 tap NavButton 6\n"
    "2.0 tap TimeWarpBox/Warp10m/Buy\n"
    "2.0 tap TimeWarpBox/Warp10m/Buy\n";

class TimeWarpAdvertScript : public mm::test::GameRunTest {
 protected:
  void SetUp() override {
    GameRunTest::SetUp();
    ASSERT_EQ(Run("base", "", 1), 0);
    EditSave("base_save", "UPDATE prefs SET value = 12 WHERE key = 'player_level'");
  }
  // A run on a copy of the base save, at the base run's clock (no time away, no pop-ups).
  int Run(const std::string& _name, const std::string& _script, double _seconds) {
    if (_name != "base") CopySave("base_save", _name + "_save");
    return RunGame(_name + "_save", _script, _seconds, "--seed 7 --now 2026-12-23T10:00:00");
  }
  int UsesToday() const {
    for (const auto& b : dump["adverts"]["buttons"])
      if (b["saveId"] == "3_") return b["usesToday"].get<int>();
    return -1;
  }
};

}  // namespace

TEST_F(TimeWarpAdvertScript, AWatchedAdvertIsShownOnceAndItsCashPaidOnce) {
  ASSERT_EQ(Run("before", "", 1), 0);
  const double cash = dump["save"]["cash"].get<double>();

  ASSERT_EQ(Run("watched", OPEN_AND_WATCH, 9), 0);
  EXPECT_EQ(dump["adverts"]["shown"], 1);
  EXPECT_EQ(dump["adverts"]["finished"], 1);
  EXPECT_EQ(dump["adverts"]["aborted"], 0);
  ASSERT_EQ(dump["popups"]["claims"].size(), 1u) << dump["popups"];
  EXPECT_EQ(dump["popups"]["claims"][0]["type"], "Coins");
  const double amount = dump["popups"]["claims"][0]["amount"].get<double>();
  EXPECT_GT(amount, 0);
  EXPECT_DOUBLE_EQ(dump["boost"]["timeWarpOwed"].get<double>(), amount);
  EXPECT_EQ(UsesToday(), 1);

  ASSERT_EQ(
      Run("claimed",
          std::string(OPEN_AND_WATCH) + "9.0 tap ClaimPanel/Claim\n9.0 tap ClaimPanel/Claim\n", 11),
      0);
  EXPECT_DOUBLE_EQ(dump["save"]["cash"].get<double>(), cash + amount);
  EXPECT_DOUBLE_EQ(dump["boost"]["timeWarpOwed"].get<double>(), 0);
  EXPECT_TRUE(dump["popups"]["claims"].empty());
}

TEST_F(TimeWarpAdvertScript, AnAdvertClosedEarlyPaysNothing) {
  ASSERT_EQ(Run("before", "", 1), 0);
  const double cash = dump["save"]["cash"].get<double>();
  ASSERT_EQ(Run("closed", std::string(OPEN_AND_WATCH) + "3.5 tap Advert/Close\n", 10), 0);
  EXPECT_EQ(dump["adverts"]["shown"], 1);
  EXPECT_EQ(dump["adverts"]["finished"], 0);
  EXPECT_EQ(dump["adverts"]["aborted"], 1);
  EXPECT_EQ(dump["adverts"]["onScreen"], false);
  EXPECT_TRUE(dump["popups"]["claims"].empty());
  EXPECT_DOUBLE_EQ(dump["boost"]["timeWarpOwed"].get<double>(), 0);
  EXPECT_DOUBLE_EQ(dump["save"]["cash"].get<double>(), cash);
  EXPECT_EQ(UsesToday(), 0);
}
