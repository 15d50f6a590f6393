// The rivals league from the outside: the built game plays tools/session-rivals.txt on a save
// whose all-time earnings sit just under the rival above, then just over it. The second run
// passes that rival and no other: one place higher, the rival now just below, the list
// scrolled to the new place, and nothing in the balances moved by the league.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "support/GameRun.h"

namespace {

class LeagueScript : public mm::test::GameRunTest {
 protected:
  void SetUp() override {
    GameRunTest::SetUp();
    ASSERT_EQ(RunGame("base_save", "", 1, FLAGS), 0);
    std::ifstream in(std::string(MM_ASSETS_DIR) + "/../tools/session-rivals.txt");
    session = std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(session.empty());
  }
  // The session on a copy of the base save with `_earned` cash earned over all time.
  int Play(const std::string& _name, double _earned) {
    CopySave("base_save", _name);
    char sql[160];
    std::snprintf(sql, sizeof sql, "UPDATE prefs SET value = %.17g WHERE key = 'all_time_earnings'",
                  _earned);
    EditSave(_name, sql);
    return RunGame(_name, session, 9, FLAGS);
  }
  static constexpr const char* FLAGS = "--seed 7 --now 2026-12-23T10:00:00";
  std::string session;
};

TEST_F(LeagueScript, EarningPastTheRivalAboveTakesItsPlace) {
  ASSERT_EQ(Play("under", 3e9), 0);
  const nlohmann::json under = dump["competition"];
  ASSERT_TRUE(under["present"].get<bool>()) << under;
  const int rank = under["rank"].get<int>();
  ASSERT_GT(rank, 1);
  EXPECT_EQ(under["shownRank"], rank);
  const std::string rival = under["above"]["name"];
  const double theirs = under["above"]["earnings"].get<double>();
  const double cash = dump["save"]["cash"].get<double>();
  const double gems = dump["save"]["gems"].get<double>();

  ASSERT_EQ(Play("over", theirs + 1), 0);
  const nlohmann::json over = dump["competition"];
  EXPECT_EQ(over["rank"], rank - 1);
  EXPECT_EQ(over["shownRank"], rank - 1);
  EXPECT_EQ(over["below"]["name"], rival);
  EXPECT_FLOAT_EQ(over["listOffset"].get<float>(), 205.0f * float(rank - 2));
  EXPECT_FALSE(over["open"].get<bool>());  // the session closed the menu
  EXPECT_DOUBLE_EQ(dump["save"]["cash"].get<double>(), cash);
  EXPECT_DOUBLE_EQ(dump["save"]["gems"].get<double>(), gems);
}

}  // namespace
