// The intro from the outside, as a player's script drives the built game: played from a fresh
// save to its end it stores the factory's name; left at any step it starts over on a fresh
// save; the save past the intro that the game writes starts no intro; and the `type` line is
// checked like every other.
#include <gtest/gtest.h>

#include <string>

#include "support/GameRun.h"

namespace {

constexpr const char* FLAGS = "--start-tutorials --seed 7 --now 2026-12-23T10:00:00";

// Each line where the intro's hand points, at the pace a new player might go.
constexpr const char* INTRO = R"(3.0 tap Tutorial/Next
4.0 tap MergeIron
5.5 tap MergeView/DirectBuy
6.5 tap MergeView/DirectBuy
7.5 tap MergeView/DirectBuy
8.5 press MergeIron/Slot 0
8.7 move MergeIron/Production 0
8.9 release MergeIron/Production 0
9.5 press MergeIron/Slot 1
9.7 move MergeIron/Production 2
9.9 release MergeIron/Production 2
10.5 tap MergeIron/Slot 0
11.5 press MergeIron/Slot 2
11.7 move MergeIron/Production 0
11.9 release MergeIron/Production 0
12.5 tap MergeIron/Slot 6
13.5 press MergeIron/Slot 6
13.7 move MergeIron/Slot 0
13.9 release MergeIron/Slot 0
18.0 tap NewItem/Close
19.5 tap Tutorial/Next
21.0 tap Tutorial/Next
22.0 tap NameInput/Confirm
22.5 type NameInput/Field Cog \x26 Co\x0a\x01
23.0 tap NameInput/Confirm
)";

class IntroScriptTest : public mm::test::GameRunTest {};

TEST_F(IntroScriptTest, TheIntroPlayedFromAFreshSaveEndsWithTheFactorysNameStored) {
  ASSERT_EQ(RunGame("player", INTRO, 25, FLAGS), 0);
  const auto& t = dump["tutorial"];
  EXPECT_FALSE(t["running"].get<bool>());
  EXPECT_EQ(t["id"], -10000);
  EXPECT_EQ(t["keys"]["introTutorial"], 1);
  EXPECT_EQ(t["keys"]["introTutorial2"], 0);
  // The line break and the escape typed with it were dropped; the empty confirm before it
  // was answered.
  EXPECT_EQ(t["playerName"], "Cog & Co");
  EXPECT_NE(dump["notifications"].dump().find("Please enter a name"), std::string::npos);
  // The lesson's merge made a tier-1 piece, and two lines produce.
  EXPECT_EQ(dump["machines"][0]["cells"][0]["tier"], 1);
  EXPECT_EQ(dump["machines"][0]["production"][0]["tier"], 0);
}

TEST_F(IntroScriptTest, AQuitAtAnyStepOfTheIntroStartsItOverOnAFreshSave) {
  for (double quitAt : {3.5, 8.0, 12.8, 16.0, 22.2}) {
    SCOPED_TRACE(quitAt);
    const std::string save = "quit" + std::to_string(int(quitAt * 10));
    ASSERT_EQ(RunGame(save, INTRO, quitAt, FLAGS), 0);
    ASSERT_EQ(RunGame(save, "", 2, FLAGS), 0);
    const auto& t = dump["tutorial"];
    EXPECT_TRUE(t["running"].get<bool>());
    EXPECT_EQ(t["id"], 4);
    EXPECT_EQ(t["step"], 0);
    EXPECT_EQ(dump["save"]["cash"], 20000.0);
    for (const auto& cell : dump["machines"][0]["cells"]) EXPECT_EQ(cell["tier"], -1);
  }
}

TEST_F(IntroScriptTest, TheSavePastTheIntroIsTheGamesOwnAndStartsNoIntro) {
  const std::string save = (dir / "past").string();
  auto made = mm::test::RunMergemill("--new-save-past-intro " + save);
  ASSERT_EQ(made.code, 0) << made.err;
  ASSERT_EQ(RunGame("past", "", 2, FLAGS), 0);
  EXPECT_FALSE(dump["tutorial"]["running"].get<bool>());
  EXPECT_EQ(dump["tutorial"]["keys"]["introTutorial"], 1);
  EXPECT_EQ(dump["tutorial"]["keys"]["introTutorial2"], 0);
  EXPECT_EQ(dump["tutorial"]["playerName"], "Riverside");
  EXPECT_EQ(dump["save"]["playerLevel"], 1);
  // A folder that holds a save is never written over.
  auto again = mm::test::RunMergemill("--new-save-past-intro " + save);
  EXPECT_EQ(again.code, 2);
  EXPECT_NE(again.err.find("already holds a save"), std::string::npos);
}

TEST_F(IntroScriptTest, ABadTypeLineIsRefusedBeforeAnythingRuns) {
  for (const char* line : {"1.0 type NameInput/Field", "1.0 type NameInput/Field bad\\q",
                           "1.0 type NameInput/Field cut\\x4"}) {
    SCOPED_TRACE(line);
    EXPECT_EQ(RunGame("bad", std::string(line) + "\n", 1, FLAGS), 2);
    EXPECT_FALSE(std::filesystem::exists(dir / "bad"));
  }
}

}  // namespace
