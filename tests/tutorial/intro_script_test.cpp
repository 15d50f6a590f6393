// The intro from the outside, as a player's script drives the built game: played from a fresh
// save to its end it stores the factory's name; left at any step it starts over on a fresh
// save; the save past the intro that the game writes starts no intro; and the `type` line is
// checked like every other.
#include <gtest/gtest.h>

#include <string>

#include "support/GameRun.h"

namespace {

constexpr const char* FLAGS = "--seed 7 --now 2026-12-23T10:00:00";

// Each line where the intro's hand points, at the pace a new player might go.
const std::string INTRO = mm::test::IntroWalk();

class IntroScriptTest : public mm::test::GameRunTest {
 protected:
  IntroScriptTest() { freshSaves = true; }
};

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
