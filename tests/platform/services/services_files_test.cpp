// The data folder and the build's settings: paths that would leave the folder are refused even
// when the file they name exists, and settings load whole or not at all.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/services/AssetFiles.h"
#include "platform/services/ErrorLog.h"
#include "platform/services/SettingsLoader.h"
#include "platform/services/TestDoubles.h"

namespace mm {
namespace {

namespace fs = std::filesystem;

// Exercises file reading on a real scratch folder, then settings loading on in-memory text and on
// the shipped assets. The loader takes its file source as an argument, so AssetFiles and
// MemoryFiles can both feed it. Both halves check the same contract: on failure the caller's
// output keeps what it held before. They differ in reporting, as a refused read leaves the error
// log count alone while a failed settings load raises it by one.
TEST(AssetFiles, ReadsInsideTheFolderAndRefusesEverythingElseQuietly) {
  // The process id keeps test processes running at the same time out of each other's folders; the
  // removal below clears leftovers from an earlier process with the same id.
  const fs::path root = fs::temp_directory_path() / ("mm_assets_" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "assets" / "sub");
  // This file really exists, so the refusals of ../outside.txt cannot pass merely because there
  // was nothing to read. Each temporary stream closes at the end of its statement, which flushes
  // the text before any read.
  std::ofstream(root / "outside.txt") << "secret";
  std::ofstream(root / "assets" / "a.txt") << "alpha";
  std::ofstream(root / "assets" / "sub" / "b.txt") << "beta";
  AssetFiles files((root / "assets").string());
  const int errorsBefore = ErrorLog::Count();

  struct Case {
    const char* path;
    const char* expected;  // nullptr: refused
  };
  const Case cases[] = {
      {"a.txt", "alpha"},
      {"sub/b.txt", "beta"},
      {"./a.txt", "alpha"},
      {"../outside.txt", nullptr},
      {"sub/../../outside.txt", nullptr},
      {"sub/../a.txt", nullptr},  // stays inside, but ".." is refused outright
      {"..\\outside.txt", nullptr},
      {"/etc/passwd", nullptr},
      {"", nullptr},
      {"sub", nullptr},  // a folder, not a file
      {"missing.txt", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // A non-empty starting value reveals a reader that clears or partly fills the output before it
    // refuses.
    std::string out = "untouched";
    EXPECT_EQ(files.ReadText(c.path, out), c.expected != nullptr);
    EXPECT_EQ(out, c.expected ? c.expected : "untouched");
  }
  std::string out;
  // Length 24 covers the whole literal: 5 characters, the NUL and 18 more. Passed on as a C string
  // it would shrink to a.txt, a file that exists, so the read would wrongly succeed.
  EXPECT_FALSE(files.ReadText(std::string("a.txt\0/../../outside.txt", 24), out));
  EXPECT_EQ(ErrorLog::Count(), errorsBefore);  // callers decide what to report
  fs::remove_all(root);
}

// Also the base from which the bad files below are derived, so it must stay valid or those cases
// would fail for the wrong reason. The unknown last field must be tolerated, and the whole number
// 3 must be accepted for a floating-point setting. The fill rate differs from the default of 1.0,
// so a loader that skipped it would be noticed.
const char* GOOD_SETTINGS = R"({
  "attributionKey": "Q1W2E3R4T5Y6U7I8O9P0ASDFGHJKLZXC",
  "advertSdkKey": "sdk-key",
  "advertUnitId": "unit-1",
  "privacyPolicyUrl": "https://example.com/privacy",
  "advertFillRate": 0.25,
  "advertDurationSeconds": 3,
  "somethingNew": true
})";

TEST(LoadSettings, GoodFileFillsEveryField) {
  MemoryFiles files;
  files.files[SETTINGS_FILE] = GOOD_SETTINGS;
  Settings s;
  ASSERT_TRUE(LoadSettings(files, s));
  EXPECT_EQ(s.attributionKey, "Q1W2E3R4T5Y6U7I8O9P0ASDFGHJKLZXC");
  EXPECT_EQ(s.advertSdkKey, "sdk-key");
  EXPECT_EQ(s.advertUnitId, "unit-1");
  EXPECT_EQ(s.privacyPolicyUrl, "https://example.com/privacy");
  EXPECT_DOUBLE_EQ(s.advertFillRate, 0.25);
  EXPECT_DOUBLE_EQ(s.advertDurationSeconds, 3.0);
}

TEST(LoadSettings, ShippedFileIsValid) {
  AssetFiles files(MM_ASSETS_DIR);
  Settings s;
  ASSERT_TRUE(LoadSettings(files, s)) << ErrorLog::Last();
  EXPECT_DOUBLE_EQ(s.advertFillRate, 1.0);
  EXPECT_DOUBLE_EQ(s.advertDurationSeconds, 5.0);
}

// Each bad file: false, one message naming the problem, and the settings untouched.
TEST(LoadSettings, BadFileKeepsDefaultsAndSaysWhy) {
  // Returns the good settings with one field changed, so only that field can cause the failure. An
  // empty second argument removes the field; otherwise it is parsed as JSON, which lets a case
  // choose the type: 1.5 becomes a number out of range, while "1" with its quotes becomes a
  // string.
  auto with = [](const std::string& field, const std::string& json) {
    auto doc = nlohmann::json::parse(GOOD_SETTINGS);
    if (json.empty()) {
      doc.erase(field);
    } else {
      doc[field] = nlohmann::json::parse(json);
    }
    return doc.dump();
  };
  struct Case {
    std::optional<std::string> text;  // nullopt: no file at all
    const char* mentions;
  };
  const Case cases[] = {
      {std::nullopt, "cannot read"},
      {std::string("{\"attributionKey\": "), "not valid JSON"},
      {std::string("[1, 2]"), "object"},
      {with("advertUnitId", ""), "advertUnitId"},
      {with("advertSdkKey", "42"), "advertSdkKey"},
      {with("advertFillRate", "1.5"), "advertFillRate"},
      {with("advertFillRate", "\"1\""), "advertFillRate"},
      {with("advertDurationSeconds", "0"), "advertDurationSeconds"},
      {with("attributionKey", "\"q1w2e3r4t5y6u7i8o9p0asdfghjklzxc\""), "attributionKey"},
      {with("attributionKey", "\"SHORT\""), "attributionKey"},
      {with("privacyPolicyUrl", "\"file:///etc/passwd\""), "privacyPolicyUrl"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mentions);
    MemoryFiles files;
    // With nullopt no entry is made, so the read itself fails instead of returning empty text.
    if (c.text) files.files[SETTINGS_FILE] = *c.text;
    Settings s;
    // Most cases carry a valid advertUnitId of unit-1, so a loader that stored fields as it went,
    // before finding the bad one, would overwrite this value.
    s.advertUnitId = "kept";
    const int before = ErrorLog::Count();
    EXPECT_FALSE(LoadSettings(files, s));
    // Exactly one more: neither silence nor a second message for the same problem is accepted.
    EXPECT_EQ(ErrorLog::Count(), before + 1);
    EXPECT_NE(ErrorLog::Last().find(c.mentions), std::string::npos) << ErrorLog::Last();
    EXPECT_EQ(s.advertUnitId, "kept");
    EXPECT_EQ(s.attributionKey, "");
    // Never set here, so 1.0 is the default of a fresh Settings.
    EXPECT_DOUBLE_EQ(s.advertFillRate, 1.0);
  }
}

}  // namespace
}  // namespace mm
