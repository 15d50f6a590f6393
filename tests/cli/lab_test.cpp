// The balance lab from the outside: one day of the short-visit player through the built game
// meets the first pacing bands (a first merge within a minute, Copper within 15 to 25 minutes
// played), writes its report, leaves the player's save alone and plays the same day again with
// the same seed; it passes a rival and takes a visitor's free offer on that day; the buyer pulls
// every spin it buys and loads every battery it buys; bad lab flags and style files are refused
// with their reason; no cog card of the upgrade shop is free.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "cli/LabStyles.h"
#include "support/GameRun.h"

namespace {

class LabTest : public mm::test::GameRunTest {};

nlohmann::json ReadJson(const std::filesystem::path& _path) {
  nlohmann::json doc;
  if (std::ifstream in(_path); in) in >> doc;
  return doc;
}

}  // namespace

TEST_F(LabTest, ADayOfShortVisitsMeetsTheFirstBandsAndWritesItsReport) {
  // The player's own save folder is never touched: the lab plays scratch saves.
  const std::string home = "XDG_DATA_HOME=" + (dir / "home").string();
  const auto run =
      mm::test::RunMergemill("--simulate short-visits --days 1 --report " + dir.string(), home);
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_FALSE(std::filesystem::exists(dir / "home"));
  const nlohmann::json report = ReadJson(dir / "short-visits.json");
  ASSERT_TRUE(report.is_object());
  const auto& pacing = report["pacing"];
  EXPECT_GE(pacing["firstMergePlayed"].get<double>(), 0);
  EXPECT_LT(pacing["firstMergePlayed"].get<double>(), 60);
  // The band as revised once the tutorial taught (docs/economy.md): its first merge gives a
  // whole level and its lessons a free drill level and a battery.
  EXPECT_GE(pacing["copperPlayed"].get<double>(), 12 * 60);
  EXPECT_LE(pacing["copperPlayed"].get<double>(), 25 * 60);
  // The day is the style's: 15 minutes and five visits of 5, each a launch of its own.
  EXPECT_NEAR(report["run"]["playedSeconds"].get<double>(), 40 * 60, 0.1);
  EXPECT_EQ(report["run"]["visits"], 6);
  EXPECT_TRUE(std::filesystem::file_size(dir / "short-visits.png") > 0);
  std::ifstream md(dir / "short-visits.md");
  const std::string text((std::istreambuf_iterator<char>(md)), {});
  EXPECT_NE(text.find("| Copper machine |"), std::string::npos) << text;
  // The rivals were placed so a new player starts near the bottom and passes one on day 1.
  const int startRank = pacing["rivalRankStart"].get<int>();
  EXPECT_GE(startRank, 30);
  EXPECT_LT(pacing["rivalRankByDay"][0].get<int>(), startRank);
  // The first visitor's offer ever is free: the bot opens it through the notice and takes it.
  EXPECT_GE(report["sideGames"]["visitorsTaken"].get<int>(), 1);

  // The same seed plays the same day, move for move: only the machine's timing differs.
  std::filesystem::create_directories(dir / "again");
  ASSERT_EQ(mm::test::RunMergemill("--simulate short-visits --days 1 --report " +
                                   (dir / "again").string())
                .code,
            0);
  nlohmann::json again = ReadJson(dir / "again" / "short-visits.json");
  nlohmann::json first = report;
  again["run"].erase("wallSeconds");
  first["run"].erase("wallSeconds");
  EXPECT_EQ(again, first);
}

TEST_F(LabTest, TheBuyerPullsEverySpinItBuysAndLoadsEveryBatteryItBuys) {
  const auto run = mm::test::RunMergemill("--simulate buyer --days 2 --report " + dir.string());
  ASSERT_EQ(run.code, 0) << run.err;
  const nlohmann::json side = ReadJson(dir / "buyer.json")["sideGames"];
  ASSERT_TRUE(side.is_object());
  // The spin quest of day 2 is done with one pack: three spins, all pulled at the machine.
  EXPECT_GE(side["spinPacks"].get<int>(), 1);
  EXPECT_EQ(side["pulls"].get<int>(), 3 * side["spinPacks"].get<int>());
  // A pull pays something every time: a win's prize, or the consolation's minutes of play.
  EXPECT_GT(side["consolationCash"].get<double>() + side["slotCash"].get<double>(), 0);
  EXPECT_GE(side["batteriesBought"].get<int>(), 1);
  EXPECT_GE(side["batteriesLoaded"].get<int>(), side["batteriesBought"].get<int>());
}

TEST_F(LabTest, BadLabFlagsExitWithTwoAndNameTheProblem) {
  const std::string report = " --report " + dir.string();
  const struct {
    std::string args, message;
  } cases[] = {
      {"--simulate nobody" + report, "no style 'nobody'"},
      {"--simulate short-visits --days 0" + report, "--days: '0'"},
      {"--simulate short-visits --days 61" + report, "--days: '61'"},
      {"--simulate short-visits --report " + (dir / "missing").string(), "is not a folder"},
      {"--days 3", "go with --simulate"},
  };
  for (const auto& c : cases) {
    const auto run = mm::test::RunMergemill(c.args);
    EXPECT_EQ(run.code, 2) << c.args;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.args << ": " << run.err;
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir)) << "a refused run writes no report";
}

TEST(LabStylesTest, AStyleFileIsCheckedWholeAndABadOneNamesItsFault) {
  const std::string good =
      R"({"styles": [{"name": "a", "visits": [{"at": "08:00", "minutes": 20}],
                      "policy": {"prestige": "eager", "offlineBuyShare": 0.5,
                                 "spinPack": true, "batteryGems": true, "visitors": false, "rivals": false}}]})";
  std::string error;
  const auto book = mm::lab::ParseStyles(good, error);
  ASSERT_TRUE(book) << error;
  ASSERT_NE(book->Find("a"), nullptr);
  EXPECT_EQ(book->Find("a")->everyDay[0].startMinute, 8 * 60);
  EXPECT_EQ(book->Find("a")->policy.prestige, mm::lab::PrestigeRule::Eager);
  EXPECT_DOUBLE_EQ(book->Find("a")->policy.offlineBuyShare, 0.5);
  EXPECT_TRUE(book->Find("a")->policy.spinPack);
  EXPECT_TRUE(book->Find("a")->policy.batteryGems);
  EXPECT_FALSE(book->Find("a")->policy.visitors);
  EXPECT_FALSE(book->Find("a")->policy.rivals);

  const struct {
    const char* text;
    const char* message;
  } bad[] = {
      {"[]", "not a styles file"},
      {R"({"styles": [{"visits": []}]})", "needs a \"name\""},
      {R"({"styles": [{"name": "a", "visits": []}]})", "no visits"},
      {R"({"styles": [{"name": "a", "visits": [{"at": "25:00", "minutes": 5}]}]})", "HH:MM"},
      {R"({"styles": [{"name": "a", "visits": [{"at": "08:00", "minutes": 5},
                                               {"at": "08:03", "minutes": 5}]}]})",
       "in order, apart"},
      {R"({"styles": [{"name": "a", "visits": [{"at": "23:50", "minutes": 20}]}]})",
       "end by midnight"},
      {R"({"styles": [{"name": "a", "visits": [{"at": "08:00", "minutes": 5}],
                       "policy": {"itemShare": 2}}]})",
       "between 0 and 1"},
      {R"({"styles": [{"name": "a", "visits": [{"at": "08:00", "minutes": 5}],
                       "policy": {"prestige": "sometimes"}}]})",
       "never, settled or eager"},
      {R"({"styles": [{"name": "a", "visits": [{"at": "08:00", "minutes": 5}],
                       "policy": {"warps": "yes"}}]})",
       "wrong type"},
      {R"({"styles": [{"name": "a", "visits": [{"at": "08:00", "minutes": 5}]},
                      {"name": "a", "visits": [{"at": "08:00", "minutes": 5}]}]})",
       "named twice"},
  };
  for (const auto& c : bad) {
    error.clear();
    EXPECT_FALSE(mm::lab::ParseStyles(c.text, error)) << c.text;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.text << ": " << error;
  }
}

// Every style the lab ships parses, and a cog card always costs something: the upgrade shop
// is never a free ride, whatever the exchange.
TEST(LabStylesTest, TheShippedStylesParseAndNoCogCardIsFree) {
  std::string error;
  const auto book = mm::lab::LoadStyles(std::string(MM_ASSETS_DIR) + "/lab-styles.json", error);
  ASSERT_TRUE(book) << error;
  for (const char* name :
       {"three-visits", "short-visits", "two-hours", "offline-only", "buyer", "prestige-minded"})
    EXPECT_NE(book->Find(name), nullptr) << name;

  const nlohmann::json upgrades = ReadJson(std::string(MM_ASSETS_DIR) + "/upgrades.json");
  ASSERT_TRUE(upgrades["cards"].is_array());
  for (const auto& card : upgrades["cards"])
    EXPECT_GT(card["cost"].get<double>(), 0) << card["name"];
}
