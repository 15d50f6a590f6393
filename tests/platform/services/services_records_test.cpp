// The local records of analytics and SDK start-up: one valid JSON object per line whatever the
// text holds, appended across runs, and no SDK key in the clear.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/services/Analytics.h"
#include "platform/services/DesktopServices.h"
#include "platform/services/ErrorLog.h"
#include "platform/services/StartupSdks.h"

namespace mm {
namespace {

namespace fs = std::filesystem;

// Gives each test its own scratch folder and a fixed time stamp, then reads back what the record
// writers left on disk. Tests write through the analytics, attribution and social objects, and
// Lines turns the resulting file into parsed objects in written order. Because the stamp never
// changes, whole objects can be compared, which also catches unexpected extra members. The folder
// is emptied before a test and removed after it, so line counts start from zero.
class RecordsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together keep apart both parallel processes and the tests within
    // one process.
    dir = fs::temp_directory_path() /
          ("mm_records_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  static std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Each line parsed on its own; a line that is not JSON fails the test.
  static std::vector<nlohmann::json> Lines(const fs::path& p) {
    std::vector<nlohmann::json> out;
    std::istringstream in(Slurp(p));
    // Splits at raw newlines, so a message whose newline was not escaped would break into two
    // pieces that fail to parse.
    for (std::string line; std::getline(in, line);) {
      // The last argument turns exceptions off: bad text yields a discarded value, which the next
      // line reports along with the text itself.
      auto j = nlohmann::json::parse(line, nullptr, false);
      EXPECT_FALSE(j.is_discarded()) << line;
      out.push_back(j);
    }
    return out;
  }

  fs::path dir;
  std::function<std::string()> stamp = [] { return std::string("2024-05-01T10:00:00"); };
};

TEST_F(RecordsTest, AnalyticsWritesOneValidJsonObjectPerLine) {
  const fs::path path = dir / FileAnalytics::FILE_NAME;
  {
    FileAnalytics analytics(path.string(), stamp);
    analytics.Initialise();
    analytics.DesignEvent("Monetisation:TimeWarp:Ad");
    analytics.DesignEvent("Prestige: iron", 3.0);
    // Quote, newline, tab and backslash all need escaping in JSON, and the newline would also
    // break the one-object-per-line layout.
    analytics.ErrorEvent(ErrorSeverity::Error, "say \"hi\"\nthen\tleave \\ now");
  }
  {  // a later run appends rather than starting over
    FileAnalytics analytics(path.string(), stamp);
    // The bytes ff and fe never occur in valid UTF-8, and the JSON library throws on them by
    // default when writing, so the writer has to handle them for this event to be recorded.
    analytics.ErrorEvent(ErrorSeverity::Info, std::string("broken bytes \xff\xfe end"));
  }
  const auto lines = Lines(path);
  // One start line, two design events and one error from the first run, plus one error from the
  // second, which does not call Initialise and so adds no start line.
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0]["kind"], "start");
  // Comparing the whole object also proves that an event sent without a value has no value member.
  EXPECT_EQ(lines[1], (nlohmann::json{{"t", "2024-05-01T10:00:00"},
                                      {"kind", "design"},
                                      {"name", "Monetisation:TimeWarp:Ad"}}));
  EXPECT_EQ(lines[2]["value"], 3.0);
  EXPECT_EQ(lines[3]["severity"], "error");
  EXPECT_EQ(lines[3]["message"], "say \"hi\"\nthen\tleave \\ now");
  EXPECT_EQ(lines[4]["severity"], "info");
  // Only the 13 characters before the bad bytes are compared; what replaces those bytes is left
  // open.
  EXPECT_EQ(lines[4]["message"].get<std::string>().substr(0, 13), "broken bytes ");
}

TEST_F(RecordsTest, SdkRecordNeverHoldsTheKey) {
  const std::string key = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";
  const fs::path path = dir / FileAttribution::FILE_NAME;
  {
    FileAttribution attribution(path.string(), stamp);
    // Both objects append to the same file, so the four lines must appear in the order of the
    // calls.
    FileSocial social(path.string(), stamp);
    attribution.Start(key);
    attribution.OptIn();
    attribution.Connect();
    social.Initialise();
  }
  const std::string raw = Slurp(path);
  EXPECT_EQ(raw.find(key), std::string::npos);
  // The first eight characters are searched for too, so a shortened form of the key would also be
  // caught.
  EXPECT_EQ(raw.find(key.substr(0, 8)), std::string::npos);

  const auto lines = Lines(path);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0]["call"], "Start");
  EXPECT_EQ(lines[0]["keyGiven"], true);
  EXPECT_EQ(lines[0]["keyLength"], 32);
  EXPECT_EQ(lines[0]["keyFingerprint"], KeyFingerprint(key));
  EXPECT_EQ(lines[1]["call"], "OptIn");
  EXPECT_EQ(lines[2]["call"], "Connect");
  EXPECT_FALSE(lines[2].contains("started"));  // started before: a normal call
  EXPECT_EQ(
      lines[3],
      (nlohmann::json{{"t", "2024-05-01T10:00:00"}, {"sdk", "social"}, {"call", "Initialise"}}));
}

TEST_F(RecordsTest, UnwritableRecordIsReportedOnceAndDropped) {
  // A regular file in the place of a parent folder makes the record impossible to open or create,
  // whatever rights the user running the test has.
  std::ofstream(dir / "blocker") << "a file where a folder should be";
  const int before = ErrorLog::Count();
  FileAnalytics analytics((dir / "blocker" / FileAnalytics::FILE_NAME).string(), stamp);
  analytics.DesignEvent("A");
  analytics.DesignEvent("B");
  // Two events were dropped but the count rises by one, so a broken disk cannot flood the error
  // log.
  EXPECT_EQ(ErrorLog::Count(), before + 1);
}

TEST_F(RecordsTest, HeadlessBundleLeavesItsRecordInTheSaveFolder) {
  const fs::path save = dir / "save";  // not there yet
  Services s = MakeHeadlessServices(save.string(), MM_ASSETS_DIR, 1, stamp);
  EXPECT_FALSE(fs::exists(save / FileAnalytics::FILE_NAME));  // nothing until something happens
  s.analytics->DesignEvent("Tutorial:Stage0 Start");
  s.attribution->Start(s.settings.attributionKey);
  // One line each: building the bundle adds no start line of its own, so only the explicit calls
  // are recorded.
  EXPECT_EQ(Lines(save / FileAnalytics::FILE_NAME).size(), 1u);
  EXPECT_EQ(Lines(save / FileAttribution::FILE_NAME).size(), 1u);
  // This value comes from the settings in the assets folder, which shows that the bundle loaded
  // them.
  EXPECT_EQ(s.settings.privacyPolicyUrl, "https://mergemill.example.com/privacy");
}

}  // namespace
}  // namespace mm
