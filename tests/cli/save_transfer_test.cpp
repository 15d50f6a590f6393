// Saves carried out and back in as JSON: a played save goes out and comes back byte for byte,
// numbers keep their bits, the old save is kept beside the new one, and a file with any fault
// is refused with the key named and the save left as it was.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "cli/SaveExport.h"
#include "cli/SaveImport.h"
#include "platform/prefs/PreferencesStore.h"
#include "support/GameRun.h"

namespace fs = std::filesystem;

namespace mm {
namespace {

// Binary mode keeps line endings as they are, so comparing two results compares the files' exact
// bytes. A file that cannot be opened reads as an empty string, which is why the exports' exit
// codes are asserted before their files are compared.
std::string ReadFile(const fs::path& _path) {
  std::ifstream in(_path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Each save is a folder under the run's own directory and each JSON file lies beside those
// folders, not inside them. Export and import go through the program's command line, so the tests
// judge exit codes, messages and files on disk and not the classes behind them.
class SaveTransferTest : public test::GameRunTest {
 protected:
  // A save the game made and played a little (a merge machine's board, quests, stamps).
  void PlaySave(const std::string& _save) { ASSERT_EQ(RunGame(_save, "", 20), 0); }
  test::ExeResult Export(const std::string& _save, const std::string& _file) {
    return test::RunMergemill("--save-dir " + (dir / _save).string() + " --export-save " +
                              (dir / _file).string());
  }
  test::ExeResult Import(const std::string& _save, const std::string& _file) {
    return test::RunMergemill("--save-dir " + (dir / _save).string() + " --import-save " +
                              (dir / _file).string());
  }
  // The old save may be kept as two files, the database and its "-wal" companion. Skipping the
  // companion makes the count one per import. The folder must exist, or the iterator throws.
  std::vector<fs::path> BackupsIn(const std::string& _save) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir / _save))
      if (const std::string name = entry.path().filename().string();
          name.find(".before-import-") != std::string::npos && !name.ends_with("-wal"))
        found.push_back(entry.path());
    return found;
  }
};

TEST_F(SaveTransferTest, ExportImportExportIsByteIdenticalAndTheOldSaveIsKeptAside) {
  PlaySave("played");
  ASSERT_EQ(Export("played", "first.json").code, 0);
  // Into a folder that already holds another save: that one is kept, whole, beside it.
  PlaySave("other");
  // Taken before the import replaces this save: it is the only record of what the backup has to
  // contain, and the restored copy is compared with it further down.
  ASSERT_EQ(Export("other", "other.json").code, 0);
  const test::ExeResult imported = Import("other", "first.json");
  ASSERT_EQ(imported.code, 0) << imported.err;
  EXPECT_NE(imported.out.find("before-import-"), std::string::npos) << imported.out;
  // Exporting what was just imported closes the circle: a number rounded, a key dropped or an
  // order changed on the way in would show as a difference from first.json.
  ASSERT_EQ(Export("other", "second.json").code, 0);
  EXPECT_EQ(ReadFile(dir / "second.json"), ReadFile(dir / "first.json"));

  const auto backups = BackupsIn("other");
  ASSERT_EQ(backups.size(), 1u);
  fs::create_directories(dir / "restored");
  // The backup has a name of its own, so it is copied under the store's usual file name in a fresh
  // folder, where the program finds it as an ordinary save.
  fs::copy_file(backups[0], dir / "restored" / PreferencesStore::FILE_NAME);
  // SQLite may still hold committed changes in the write-ahead log and looks for it under the
  // database's name plus "-wal". Copying the database alone could lose the latest values, so the
  // log is renamed along with it.
  if (fs::exists(backups[0].string() + "-wal"))
    fs::copy_file(backups[0].string() + "-wal",
                  dir / "restored" / (std::string(PreferencesStore::FILE_NAME) + "-wal"));
  ASSERT_EQ(Export("restored", "restored.json").code, 0);
  EXPECT_EQ(ReadFile(dir / "restored.json"), ReadFile(dir / "other.json"));

  // The imported save plays: the game starts on it without setting anything aside.
  EXPECT_EQ(RunGame("other", "", 2), 0);
  for (const auto& entry : fs::directory_iterator(dir / "other"))
    EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos);
}

TEST_F(SaveTransferTest, NumbersKeepTheirBitsAndUnknownKeysAreKeptWithAWarning) {
  PlaySave("played");
  // Values that show up any loss of digits: the double next to 0.3 that 0.1 + 0.2 gives, the
  // smallest positive double, the largest finite one, and the exact decimal value of the float
  // 0.1f.
  EditSave(
      "played",
      "update prefs set value=0.30000000000000004 where key='currency_money';"
      "update prefs set value=4.9406564584124654e-324 where key='currency_gems';"
      "update prefs set value=1.7976931348623157e308 where key='all_time_earnings';"
      "insert or replace into prefs values('earningboost','float',0.100000001490116119384765625);"
      "insert or replace into prefs values('a_later_feature','string','x');");
  ASSERT_EQ(Export("played", "out.json").code, 0);
  // No save exists under "copy" yet, so this is also the import into a new folder. The unknown key
  // must leave the exit code at 0 and appear only as a warning.
  const test::ExeResult imported = Import("copy", "out.json");
  ASSERT_EQ(imported.code, 0) << imported.err;
  EXPECT_NE(imported.err.find("a_later_feature"), std::string::npos) << imported.err;
  // Read straight from the store, so an error made on import could not be hidden by an equal and
  // opposite one on export. The fallbacks of 0 and the empty string differ from every expected
  // value, so a missing key fails too.
  auto store = PreferencesStore::Open((dir / "copy").string());
  EXPECT_EQ(store->GetDouble("currency_money", 0), 0.1 + 0.2);
  EXPECT_EQ(store->GetDouble("currency_gems", 0), 4.9406564584124654e-324);
  EXPECT_EQ(store->GetDouble("all_time_earnings", 0), 1.7976931348623157e308);
  EXPECT_EQ(store->GetFloat("earningboost", 0), 0.1f);
  EXPECT_EQ(store->GetString("a_later_feature", ""), "x");
}

TEST_F(SaveTransferTest, AFaultyFileIsRefusedNamingTheKeyAndChangesNothing) {
  PlaySave("played");
  ASSERT_EQ(Export("played", "good.json").code, 0);
  const nlohmann::json good = nlohmann::json::parse(ReadFile(dir / "good.json"));
  // Starts from a fresh copy of the good document each time, so a case carries just its own fault.
  // A key the document lacks would leave it good, and the case would then fail on the exit code.
  auto withValue = [&](const std::string& _key, const nlohmann::json& _value,
                       const char* _type = nullptr) {
    nlohmann::json doc = good;
    for (auto& entry : doc["keys"])
      if (entry["key"] == _key) {
        entry["value"] = _value;
        if (_type) entry["type"] = _type;
      }
    return doc.dump();
  };
  // Appends without looking for the key, which is how the second "player_level" becomes a
  // duplicate.
  auto withEntry = [&](const nlohmann::json& _entry) {
    nlohmann::json doc = good;
    doc["keys"].push_back(_entry);
    return doc.dump();
  };
  // A string of 87 characters as the base for the board cases: adding "0" makes 88, one too long,
  // while the cases that replace its first characters keep 87, so there the content is at fault
  // and not the length.
  const std::string board(87, '0');
  struct Case {
    std::string text;
    std::string mentions;
  };
  // Some values are picked to slip past a careless check: 4294967297 is 2^32 + 1 and would become
  // level 1 if cut to 32 bits, and "1e3" is a number only once its quotes are ignored. The last
  // text is valid JSON of MAX_FILE_BYTES + 2 bytes with its quotes, so it must be turned away for
  // its size.
  const Case cases[] = {
      {withValue("player_level", "30", "string"), "player_level"},
      {withValue("player_level", 0), "player_level"},
      {withValue("player_level", 2.5), "player_level"},
      {withValue("player_level", 4294967297LL), "player_level"},
      {withValue("currency_money", -1.0), "currency_money"},
      {withValue("currency_money", "1e3"), "currency_money"},
      {withValue("player_merge_0", board + "0"), "player_merge_0"},
      {withValue("player_merge_0", "0a" + board.substr(2)), "player_merge_0"},
      {withValue("player_merge_0_boxed", "7" + board.substr(1)), "player_merge_0_boxed"},
      {withValue("player_item_discovered_2", "2" + std::string(173, '0')),
       "player_item_discovered_2"},
      {withValue("Batteries", "9x9" + std::string(368, '0')), "Batteries"},
      {withValue("Quest3", std::string(80, '-')), "Quest3"},
      {withValue("player_reward_day", "yesterday"), "player_reward_day"},
      {withValue("player_name", "a\nb"), "player_name"},
      {withValue("player_name", std::string(65, 'n')), "player_name"},
      {withEntry({{"key", "player_merge_1_drops"}, {"type", "string"}, {"value", "302303"}}),
       "player_merge_1_drops"},
      {withEntry({{"key", "claim_pending"}, {"type", "string"}, {"value", "9:x"}}),
       "claim_pending"},
      {withEntry({{"key", "player_level"}, {"type", "int"}, {"value", 3}}), "player_level"},
      {withEntry({{"key", "bad key"}, {"type", "int"}, {"value", 3}}), "bad key"},
      {withEntry({{"key", "later"}, {"type", "blob"}, {"value", 3}}), "later"},
      {withEntry({{"key", "later"}, {"type", "int"}, {"value", 3}, {"note", 1}}), "note"},
      {withEntry({{"key", "later"}, {"type", "string"}, {"value", std::string(5000, 'x')}}),
       "later"},
      {withValue("save_data_version", 6), "save_data_version"},
      {withValue("save_data_version", 4), "save_data_version"},  // the head says 5
      {"{\"format\": \"mergemill save\", \"format_version\": 1, \"keys\": [[[[[]]]]]}", "deeper"},
      {"{\"format\": \"mergemill save\", \"format_version\": 2, \"keys\": []}", "format_version"},
      {"[1, 2", "not JSON"},
      {"{\"format\": \"something else\"}", "not a save"},
      {"\"" + std::string(SaveImport::MAX_FILE_BYTES, 'x') + "\"", "larger"},
  };
  // Read after the export, so that only the refused imports lie between the two readings. All of
  // them aim at this one save, and a single comparison at the end covers every case.
  const std::string before = ReadFile(dir / "played" / PreferencesStore::FILE_NAME);
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mentions);
    const std::string name = "bad" + std::to_string(n++) + ".json";
    Write(name, c.text);
    const test::ExeResult result = Import("played", name);
    EXPECT_EQ(result.code, 2);
    EXPECT_NE(result.err.find(c.mentions), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("not changed"), std::string::npos) << result.err;
  }
  EXPECT_EQ(ReadFile(dir / "played" / PreferencesStore::FILE_NAME), before);
  // A refusal must come before the old save is set aside: even a harmless extra backup would count
  // as a change.
  EXPECT_TRUE(BackupsIn("played").empty());
}

TEST_F(SaveTransferTest, TextJsonCannotHoldIsRefusedByKeyAndNoFileIsWritten) {
  PlaySave("played");
  // The byte ff never occurs in UTF-8. The cast keeps the value stored as text, so the export
  // meets a string of the right type with bytes JSON cannot carry.
  EditSave("played", "update prefs set value=cast(x'4a6fff' as text) where key='player_name'");
  const test::ExeResult result = Export("played", "out.json");
  EXPECT_EQ(result.code, 2);
  EXPECT_NE(result.err.find("player_name"), std::string::npos) << result.err;
  EXPECT_NE(result.err.find("UTF-8"), std::string::npos) << result.err;
  EXPECT_FALSE(fs::exists(dir / "out.json"));
}

TEST_F(SaveTransferTest, ExportNeedsASaveAndWritesNothingBesideIt) {
  // The folder exists but holds no save. Opening a database there to look would create one, which
  // the check for an empty folder afterwards would catch.
  fs::create_directories(dir / "empty");
  const test::ExeResult none = Export("empty", "out.json");
  EXPECT_EQ(none.code, 2);
  EXPECT_NE(none.err.find("no save"), std::string::npos) << none.err;
  EXPECT_FALSE(fs::exists(dir / "out.json"));
  EXPECT_TRUE(fs::is_empty(dir / "empty"));
  const test::ExeResult both =
      test::RunMergemill("--save-dir " + (dir / "empty").string() + " --export-save " +
                         (dir / "a.json").string() + " --import-save " + Write("b.json", "{}"));
  // Exporting from this empty folder would give 2 by itself, so the message is what proves that
  // the pair of options was refused.
  EXPECT_EQ(both.code, 2);
  EXPECT_NE(both.err.find("one at a time"), std::string::npos) << both.err;
}

}  // namespace
}  // namespace mm
