// "Report a problem" through the built game: the settings' Settings/Report button, tapped twice,
// writes one report into the save folder and tells the player where it is; the file holds the
// start-up save (its very bytes), the save now, the recording since start-up (which replays),
// the state dump and the error log, and none of the build's service keys (even one a log line
// let out) nor the player's home folder. Where the file cannot
// be written the player is told so and the game plays on with nothing lost.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "cli/ProblemReport.h"
#include "support/GameRun.h"

namespace {

namespace fs = std::filesystem;
constexpr const char* CLOCK = "--seed 7 --now 2026-12-23T10:00:00";
// The report is written at 10:00:05 on the game's clock.
constexpr const char* REPORT = "report-2026-12-23T10-00-05.json";
constexpr const char* TAPS =
    "3.5 tap SettingsButton\n5.0 tap Settings/Report\n5.3 tap Settings/Report\n";

std::string ReadFile(const fs::path& _path) {
  std::ifstream in(_path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> Reports(const fs::path& _dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(_dir))
    if (entry.path().filename().string().rfind("report-", 0) == 0)
      names.push_back(entry.path().filename().string());
  return names;
}

class ProblemReportTest : public mm::test::GameRunTest {
 protected:
  void SetUp() override {
    GameRunTest::SetUp();
    ASSERT_EQ(RunGame("start", "", 1, CLOCK), 0);
  }
};

}  // namespace

TEST_F(ProblemReportTest, TheSettingsButtonWritesOneReportWithWhatAReplayNeeds) {
  CopySave("start", "played");
  const std::string startSave = ReadFile(dir / "start" / "save.db");
  const std::string settings = ReadFile(fs::path(MM_ASSETS_DIR) / "settings.json");
  const nlohmann::json keys = nlohmann::json::parse(settings);
  // A log line that let a service key slip out, from some earlier run.
  std::ofstream(dir / "played" / "error.log", std::ios::app)
      << "advert sdk: " << keys["advertSdkKey"].get<std::string>() << " refused\n";
  std::ofstream(dir / "script.txt") << TAPS;
  // The player's home folder is the test's folder: the report names it "~".
  const auto run =
      mm::test::RunMergemill("--headless --seconds 7 --save-dir " + (dir / "played").string() +
                                 " --script " + (dir / "script.txt").string() + " --dump-state " +
                                 (dir / "dump.json").string() + " " + CLOCK,
                             "HOME=" + dir.string());
  ASSERT_EQ(run.code, 0) << run.err;
  std::ifstream(dir / "dump.json") >> dump;
  ASSERT_EQ(Reports(dir / "played"), std::vector<std::string>{REPORT});
  const fs::path path = dir / "played" / REPORT;
  const std::string text = ReadFile(path);
  // The player is told where it is, by its full path.
  ASSERT_TRUE(dump["notifications"].is_array());
  const std::string told = "Report saved: ~/played/" + std::string(REPORT);
  EXPECT_NE(std::find(dump["notifications"].begin(), dump["notifications"].end(), told),
            dump["notifications"].end())
      << dump["notifications"];

  const nlohmann::json report = nlohmann::json::parse(text);
  EXPECT_EQ(report["startSave"]["save.db"], mm::Base64(startSave));
  EXPECT_EQ(report["save"]["player_level"], nlohmann::json({{"int", 1}}));
  EXPECT_EQ(report["state"]["scene"], "MainScene");
  EXPECT_EQ(report["state"]["interface"]["popups"], nlohmann::json::array({"Settings"}));
  EXPECT_NE(report["errorLog"].get<std::string>().find("data folder"), std::string::npos);
  EXPECT_NE(report["errorLog"].get<std::string>().find("advert sdk: [removed] refused"),
            std::string::npos);
  EXPECT_EQ(report["saveDir"], "~/played");
  EXPECT_EQ(report["replay"]["seed"], 7);
  EXPECT_EQ(report["replay"]["now"], "2026-12-23T10:00:00");
  EXPECT_EQ(report["replay"]["size"], "1080x1920");
  // The recording holds both taps that reached the settings, and ends the replay there.
  const std::string recording = report["recording"];
  EXPECT_NE(recording.find("timing exact\n3.5000001825392246 press "), std::string::npos);
  EXPECT_NE(recording.find("5.000000260770321 release "), std::string::npos);
  EXPECT_NE(recording.find(" quit\n"), std::string::npos);
  // No key of the build's services goes out with it, nor the home folder's name.
  EXPECT_EQ(text.find(dir.string()), std::string::npos);
  for (const char* key : {"attributionKey", "advertSdkKey", "advertUnitId"}) {
    SCOPED_TRACE(key);
    EXPECT_EQ(text.find(keys[key].get<std::string>()), std::string::npos);
  }

  // The recording replays from the start save to the moment of the report.
  CopySave("start", "replayed");
  std::ofstream(dir / "recording.txt") << recording;
  const auto replay = mm::test::RunMergemill(
      "--headless --seed 7 --now 2026-12-23T10:00:00 --save-dir " + (dir / "replayed").string() +
      " --script " + (dir / "recording.txt").string());
  EXPECT_EQ(replay.code, 0) << replay.err;
  EXPECT_EQ(Reports(dir / "replayed"), std::vector<std::string>{REPORT});
}

TEST_F(ProblemReportTest, AReportThatCannotBeWrittenIsToldAndLosesNothing) {
  CopySave("start", "blocked");
  // Where the report's file would be made, a folder stands.
  fs::create_directories(dir / "blocked" / (std::string(REPORT) + ".tmp"));
  ASSERT_EQ(RunGame("blocked", TAPS, 7, CLOCK), 0);
  const nlohmann::json told = dump["notifications"];
  ASSERT_FALSE(told.empty());
  for (const auto& message : told)  // each tap tried, and was told
    EXPECT_EQ(message.get<std::string>().rfind("Could not save the report", 0), 0u) << told;
  EXPECT_FALSE(fs::exists(dir / "blocked" / REPORT));
  // The game played on: the settings are still open, the save is whole.
  EXPECT_EQ(dump["interface"]["popups"], nlohmann::json::array({"Settings"}));
  EXPECT_EQ(dump["save"]["playerLevel"], 1);
}
