// Offline earnings from the outside: a headless run that pauses and comes back an hour later
// shows the offer in the state dump, its pop-up listed as on show; the same run with a tap on
// OfflineEarnings/Collect, or on OfflineEarnings/Advert (tapped twice), watched to the end and
// claimed (tapped twice), is paid the offer, or its multiple, exactly once, and leaves nothing
// offered.
#include <gtest/gtest.h>

#include <string>

#include "support/GameRun.h"

namespace {

class OfflineScriptTest : public mm::test::GameRunTest {
 protected:
  void SetUp() override {
    GameRunTest::SetUp();
    // A first start makes the save the runs below begin from.
    ASSERT_EQ(Run("base", "", 1), 0);
  }
  // A run on a copy of the base save; its dump is read into `dump`.
  int Run(const std::string& _name, const std::string& _script, double _seconds) {
    if (_name != "base") CopySave("base_save", _name + "_save");
    return RunGame(_name + "_save", _script, _seconds, "--seed 7 --now 2026-12-23T10:00:00");
  }
};

constexpr const char* AWAY = "1.0 pause\n1.0 resume 3600\n";

}  // namespace

TEST_F(OfflineScriptTest, CollectAndTheAdvertPayTheOfferOnce) {
  ASSERT_EQ(Run("offer", AWAY, 4), 0);
  ASSERT_TRUE(dump["offline"].is_object()) << dump["offline"];
  const double cash = dump["save"]["cash"].get<double>();
  const double amount = dump["offline"]["amount"].get<double>();
  const int multiple = dump["offline"]["advertMultiple"].get<int>();
  EXPECT_EQ(dump["offline"]["seconds"], 3600);
  EXPECT_EQ(dump["offline"]["maxReached"], false);
  EXPECT_GT(amount, 0);
  // On show, it is the pop-up the dump names, in both of its lists.
  EXPECT_EQ(dump["offline"]["showing"], true);
  EXPECT_EQ(dump["interface"]["popups"], nlohmann::json::array({"OfflineEarnings"}))
      << dump["interface"];
  EXPECT_EQ(dump["popups"]["open"], "OfflineEarnings") << dump["popups"];

  ASSERT_EQ(Run("collect", std::string(AWAY) + "3.5 tap OfflineEarnings/Collect\n", 5), 0);
  EXPECT_TRUE(dump["offline"].is_null());
  EXPECT_DOUBLE_EQ(dump["save"]["cash"].get<double>(), cash + amount);

  ASSERT_EQ(
      Run("advert",
          std::string(AWAY) + "3.5 tap OfflineEarnings/Advert\n3.5 tap OfflineEarnings/Advert\n"
                              "12.0 tap ClaimPanel/Claim\n12.0 tap ClaimPanel/Claim\n",
          16),
      0);
  EXPECT_TRUE(dump["offline"].is_null());
  EXPECT_DOUBLE_EQ(dump["save"]["cash"].get<double>(), cash + amount * multiple);
}
