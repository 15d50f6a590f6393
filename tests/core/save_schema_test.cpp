// The save's schema: a first start writes every key with its first value and length (and
// nothing else), the quest records are laid out by position, and older saves are brought up
// to version 5 step by step, touching only what each step names.
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "core/SaveData.h"
#include "core/SaveVersionCheck.h"
#include "support/CoreFixture.h"

namespace mm {
namespace {

using SaveSchemaTest = CoreTest;
// Stands in for a stamp that is not known when the expected map is built. It is a string, so the
// expected kind is already right, and the test swaps in the clock's real value before comparing.
const std::string NOW = "<now>";  // a time stamp of the moment of writing

// The count must not be negative: the cast would turn it into a huge size and the string
// constructor would throw.
std::string Zeros(int n) { return std::string(static_cast<std::size_t>(n), '0'); }

// The whole schema of a new save, written out independently of the setup code.
std::map<std::string, PrefValue> ExpectedFirstSave() {
  // The type of each literal matters, because a PrefValue holds a kind as well as a value: 0
  // expects an int, 0.0 a double and std::string() an empty string. Writing 0 for a money key
  // would make the comparison fail.
  std::map<std::string, PrefValue> keys = {
      {"save_data_version", 5},
      {"currency_money", 20000.0},
      {"currency_gems", 0.0},
      {"currency_gears", 0.0},
      {"all_time_earnings", 0.0},
      {"player_level", 1},
      {"player_xp", 0},
      {"player_earnings_second", 0.0},
      {"player_board_purchasePrice", 0.0},
      {"player_reward_day", NOW},
      {"player_last_login", std::string()},
      {"player_factory_time", NOW},
      {"iron_prestige", 0},
      {"copper_prestige", 0},
      {"gold_prestige", 0},
      {"diamond_prestige", 0},
      {"player_merge_bought_index", 0},
      {"storeLevel", 0},
      {"Batteries", Zeros(371)},
      {"stored_batteries", 0},
      {"droneSetting", -1},
      {"shop_unlocks_4", Zeros(87)},
      {"FreeGemGiven", std::string()},
      {"FreeGemIndex", 0},
      {"last_vipcash_given", NOW},
      {"QuestDaily", Zeros(33)},
      {"player_last_quest_open", NOW},
      {"spin_counter", 0},
      {"spins", 0},
      {"overworld_rv_triggers", -1},
      {"introTutorial", 0},
      {"introTutorial2", 0},
      {"player_audio_enabled", 1},
      {"player_music_enabled", 1},
      {"player_vibration_enabled", 1},
      {"player_name", std::string()},
  };
  for (int n = 0; n < 4; ++n) {
    std::string m = std::to_string(n);
    keys["player_produced_" + m + "_amount"] = 0;
    // 1 + 173 = 174 characters, one per tier, with only tier 0 discovered.
    keys["player_item_discovered_" + m] = "1" + Zeros(173);
    keys["player_merge_" + m] = Zeros(87);
    keys["player_merge_" + m + "_boxed"] = Zeros(87);
    keys["player_merge_" + m + "_level"] = 0;
    keys["player_merge_" + m + "_boughtIndex"] = Zeros(87);
    keys["extractor_" + m + "_level"] = 1;
  }
  for (int n = 0; n < 8; ++n) keys["inserter_" + std::to_string(n)] = 0;
  // These are blank here because SaveData's setup alone does not fill them;
  // QuestManager::FirstTimeSetup writes the real records afterwards.
  for (int n = 0; n < 48; ++n) keys["Quest" + std::to_string(n)] = Zeros(80);
  for (int n = 1; n <= 7; ++n) keys["tutorial" + std::to_string(n)] = 0;
  // Numbering starts at 1, and the trailing underscore is part of the key.
  for (int n = 1; n <= 3; ++n) {
    keys["press_rv_timer_2_" + std::to_string(n) + "_"] = 0;
    keys["press_rv_day_2_" + std::to_string(n) + "_"] = NOW;
  }
  return keys;
}

// The check runs both ways: the loop finds keys that are missing or hold something else, and the
// size comparison after it finds extra ones.
TEST_F(SaveSchemaTest, FirstStartWritesEveryKeyWithItsFirstValueAndNothingElse) {
  SaveData::FirstTimeSetup();
  // Read after the setup, yet equal to the stamps written during it, because the fixture's clock
  // moves only when a test moves it.
  const std::string now = std::to_string(clock().NowBinary());
  auto expected = ExpectedFirstSave();
  auto saved = Snapshot();
  for (auto& [key, value] : expected) {
    SCOPED_TRACE(key);
    // This has to stop the test, since saved[key] on a missing key would insert an empty entry and
    // so spoil the size comparison below.
    ASSERT_TRUE(saved.count(key)) << "missing";
    if (value == PrefValue(NOW)) value = now;
    EXPECT_EQ(saved[key], value);  // kind and value (and so length) together
  }
  // Once the loop has found the expected keys in the save, equal sizes leave no room for another
  // one.
  EXPECT_EQ(saved.size(), expected.size()) << "keys written that the schema does not have";
  EXPECT_FALSE(store().HasKey("player_found_0"));
  EXPECT_FALSE(store().HasKey("earningboost"));
  // Setup has to flush its own writes; a caller that ended right after it would otherwise lose the
  // new save.
  EXPECT_FALSE(store().HasPendingWrites());
}

// Uses its own engine over a store in a directory instead of the fixture's store, so that the
// values have to pass through the disk to be seen again.
TEST(SaveSchemaFileTest, FirstStartReachesTheSaveFile) {
  namespace fs = std::filesystem;
  // The process id keeps test runs that overlap from sharing a directory.
  fs::path dir = fs::temp_directory_path() / ("mm_schema_" + std::to_string(::getpid()));
  // A directory left behind by an earlier process with the same id would bring old keys into the
  // count.
  fs::remove_all(dir);
  {
    // The inner scope ends the engine before the directory is opened again, so the second store
    // reads what was written out and not what the first one held in memory.
    EngineConfig config;
    config.prefs = PreferencesStore::Open(dir.string());
    Engine onDisk(std::move(config));
    SaveData::FirstTimeSetup();
  }
  auto reopened = PreferencesStore::Open(dir.string());
  // The fallbacks passed here differ from the expected values, so a key that never reached the
  // disk fails instead of passing by its default.
  EXPECT_EQ(reopened->GetInt("save_data_version", -1), 5);
  EXPECT_EQ(reopened->GetDouble("currency_money", -1), 20000.0);
  EXPECT_EQ(reopened->GetString("Batteries", "").size(), 371u);
  EXPECT_EQ(reopened->Count(), ExpectedFirstSave().size());
  // Let go of the store before its directory is deleted.
  reopened.reset();
  fs::remove_all(dir);
}

// The two setups run in this order: the first writes 48 blank strings of 80 characters, the second
// fills the first 34 of them.
TEST_F(SaveSchemaTest, QuestRecordsOfANewSave) {
  SaveData::FirstTimeSetup();
  QuestManager::FirstTimeSetup();
  // Daily quest 2 and achievement 3 (record 7), field by field.
  EXPECT_EQ(SaveData::SaveGetString("Quest2"), "0002" + Zeros(76));
  // Characters 0-1 hold the kind (01 for an achievement) and 2-3 the number within that kind:
  // record 7 comes after 4 daily quests, so its number is 7 - 4 = 3.
  EXPECT_EQ(SaveData::SaveGetString("Quest7"), "0103" + Zeros(76));
  // 34 records are 4 daily quests followed by 30 achievements. Fields are read by character
  // position because their widths differ.
  for (int i = 0; i < 34; ++i) {
    SCOPED_TRACE(i);
    std::string record = SaveData::SaveGetString("Quest" + std::to_string(i));
    ASSERT_EQ(record.size(), 80u);
    EXPECT_EQ(SaveData::SaveGetSplitStringValueNoTimes(record, 0, 2), i < 4 ? 0 : 1);
    EXPECT_EQ(SaveData::SaveGetSplitStringValueNoTimes(record, 2, 2), i < 4 ? i : i - 4);
    // The progress field is 32 digits wide, from position 4 to 35.
    EXPECT_EQ(SaveData::SaveGetSplitStringValueNoTimes(record, 4, 32), 0);
    EXPECT_EQ(SaveData::SaveGetSplitStringValueNoTimes(record, 37, 1), 0);
  }
  // The remaining 14 records stay blank.
  for (int i = 34; i < 48; ++i)
    EXPECT_EQ(SaveData::SaveGetString("Quest" + std::to_string(i)), Zeros(80));
  // A read past the end of a record also returns 0, but with a report, so an empty list shows that
  // the zeros above were really read.
  EXPECT_TRUE(ErrorMessages().empty());
}

// An older save: a new save with the version stamp set back and a non-default value in every
// key an upgrade step may reset, so that each reset shows as a change.
void MakeOldSave(ScriptedClock& _clock, int _version) {
  // Setup comes first because it writes the first values; the lines below then overwrite them. Run
  // in the other order, the marks would be lost.
  SaveData::FirstTimeSetup();
  SaveData::SaveSet("save_data_version", _version);
  for (int n = 1; n <= 3; ++n) SaveData::SaveSet("press_rv_timer_2_" + std::to_string(n) + "_", 2);
  // All seven flags are set although the upgrade steps clear only 5, 6 and 7, so that a step which
  // clears too many is caught.
  for (int n = 1; n <= 7; ++n) SaveData::SaveSet("tutorial" + std::to_string(n), 1);
  for (int n = 0; n < 4; ++n)
    SaveData::SaveSet("player_item_discovered_" + std::to_string(n), std::string(174, '1'));
  for (const char* key : {"iron_prestige", "copper_prestige", "gold_prestige", "diamond_prestige"})
    SaveData::SaveSet(key, 3);
  // Starts at 30 although the upgrade blanks records only from 37 on: 30 to 36 carry a mark that
  // has to survive.
  for (int n = 30; n < 48; ++n) SaveData::SaveSet("Quest" + std::to_string(n), "1" + Zeros(79));
  SaveData::SaveSet("storeLevel", 9);
  // Differs from the first value of 20000, so a setup run by mistake over an existing save would
  // show.
  SaveData::SaveSet("currency_money", 123.0);
  _clock.AdvanceGameTime(3600);  // stamps written by the upgrade differ from the old ones
}

// Returns the names of keys that were added, altered or removed. Removed ones get a suffix so that
// a deletion cannot pass for an expected change: from {a:1, b:2} to {a:1, c:3} gives "c" and "b
// (removed)".
std::set<std::string> ChangedKeys(const std::map<std::string, PrefValue>& _before,
                                  const std::map<std::string, PrefValue>& _after) {
  std::set<std::string> changed;
  for (const auto& [key, value] : _after) {
    auto it = _before.find(key);
    // The comparison covers the kind too, so an int 5 replacing a double 5.0 counts as a change.
    if (it == _before.end() || it->second != value) changed.insert(key);
  }
  for (const auto& [key, value] : _before)
    if (!_after.count(key)) changed.insert(key + " (removed)");
  return changed;
}

TEST_F(SaveSchemaTest, EachOlderVersionGetsOnlyItsSteps) {
  // The keys reset on the way from version 1 to 2; the three sets after it belong to the steps to
  // 3, 4 and 5.
  const std::set<std::string> step1 = {"press_rv_timer_2_1_",
                                       "press_rv_timer_2_2_",
                                       "press_rv_timer_2_3_",
                                       "press_rv_day_2_1_",
                                       "press_rv_day_2_2_",
                                       "press_rv_day_2_3_",
                                       "tutorial5",
                                       "player_item_discovered_0",
                                       "player_item_discovered_1",
                                       "player_item_discovered_2",
                                       "player_item_discovered_3"};
  const std::set<std::string> step2 = {"tutorial6"};
  std::set<std::string> step3 = {"iron_prestige", "copper_prestige", "gold_prestige",
                                 "diamond_prestige"};
  for (int n = 37; n < 48; ++n) step3.insert("Quest" + std::to_string(n));
  const std::set<std::string> step4 = {"storeLevel", "tutorial7"};
  // Adds the version key, since any upgrade from below 5 rewrites it. The case for version 5 uses
  // a plain empty set instead, because writing the same 5 again is no change.
  auto join = [](std::initializer_list<std::set<std::string>> sets) {
    std::set<std::string> all = {"save_data_version"};
    for (const auto& s : sets) all.insert(s.begin(), s.end());
    return all;
  };
  struct Case {
    int version;
    std::set<std::string> changed;
  };
  const Case cases[] = {
      {1, join({step1, step2, step3, step4})},
      {2, join({step2, step3, step4})},
      {3, join({step3, step4})},
      {4, join({step4})},
      {5, {}},                     // only re-stamped (with the same 5) and flushed
      {6, {"save_data_version"}},  // a newer stamp is left alone by every step and set to 5
      {99, {"save_data_version"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("version " + std::to_string(c.version));
    // Cases share one store, so it is emptied first; otherwise the previous case's upgraded values
    // would leak into the next.
    store().DeleteAll();
    MakeOldSave(clock(), c.version);
    auto before = Snapshot();
    SaveData::SaveDataUpgradeCheck();
    auto after = Snapshot();
    EXPECT_EQ(ChangedKeys(before, after), c.changed);
    EXPECT_EQ(SaveData::SaveGetInt("save_data_version"), 5);
    EXPECT_FALSE(store().HasPendingWrites());
    for (const std::string& key : c.changed) {
      // These keys do not go to a plain zero: the version becomes 5, the days become stamps, and
      // the discovery strings keep a leading 1. rfind with position 0 tests whether the key starts
      // with the text.
      if (key == "save_data_version" || key.rfind("press_rv_day", 0) == 0 ||
          key.rfind("player_item", 0) == 0)
        continue;
      if (key.rfind("Quest", 0) == 0) {
        EXPECT_EQ(std::get<std::string>(after[key]), Zeros(80)) << key;
      } else {
        // std::get throws when the kind is not int, so a reset that wrote a double or a string
        // fails here as well.
        EXPECT_EQ(std::get<int>(after[key]), 0) << key;
      }
    }
    // Only a version 1 save runs the step that writes the day stamps. They must carry the time of
    // the upgrade, an hour after the old ones.
    if (c.version == 1) {
      EXPECT_EQ(SaveData::SaveGetString("press_rv_day_2_1_"), std::to_string(clock().NowBinary()));
    }
  }
}

// The version in the save is unusable but its keys are those of version 5, so the check has to
// settle on 5 and run no step.
TEST_F(SaveSchemaTest, AnUnreadableVersionIsToldFromTheKeysAndNothingIsReset) {
  struct Case {
    const char* what;
    std::function<void()> damage;
  };
  // The last two hold the right number in the wrong kind, and that counts as unreadable too.
  const std::vector<Case> cases = {
      {"missing", [this] { store().DeleteKey("save_data_version"); }},
      {"minus one", [] { SaveData::SaveSet("save_data_version", -1); }},
      {"zero", [] { SaveData::SaveSet("save_data_version", 0); }},
      {"a string", [] { SaveData::SaveSet("save_data_version", "5"); }},
      {"a double", [] { SaveData::SaveSet("save_data_version", 5.0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    store().DeleteAll();
    MakeOldSave(clock(), 5);
    c.damage();
    // Taken after the damage, so that only what the upgrade does is compared.
    const auto before = Snapshot();
    // A true here would lead to a first-time setup over a save that still holds the player's
    // progress.
    EXPECT_FALSE(SaveVersionCheck::NeedsFirstTimeSetup());
    SaveData::SaveDataUpgradeCheck();
    EXPECT_EQ(ChangedKeys(before, Snapshot()), std::set<std::string>{"save_data_version"});
    EXPECT_EQ(SaveData::SaveGetInt("save_data_version"), 5);
    EXPECT_EQ(SaveData::SaveGetDouble("currency_money"), 123.0);
    ASSERT_FALSE(ErrorMessages().empty());
    // The loop does not clear the messages of earlier cases, so the newest one is looked at.
    EXPECT_NE(ErrorMessages().back().find("unreadable"), std::string::npos);
    EXPECT_NE(ErrorMessages().back().find("version 5"), std::string::npos);
  }
}

TEST_F(SaveSchemaTest, AnUnversionedOlderSaveGetsOnlyTheStepsItsKeysLack) {
  struct Case {
    int lacksFrom;  // the keys brought in by this version and later ones are missing
    int told;       // the version the check tells from the keys
  };
  // With the keys from version 4 on missing, the check tells 3, and the steps to 4 and to 5 run.
  // The lowest result is 1, reached when the keys of version 2 are missing as well.
  const Case cases[] = {{5, 4}, {4, 3}, {3, 2}, {2, 1}};
  // The keys each version brought in, which are the same ones its upgrade step resets. A key moved
  // to another step has to move here too.
  const std::map<int, std::vector<std::string>> keysOf = {
      {2,
       {"press_rv_timer_2_1_", "press_rv_timer_2_2_", "press_rv_timer_2_3_", "press_rv_day_2_1_",
        "press_rv_day_2_2_", "press_rv_day_2_3_", "tutorial5", "player_item_discovered_0",
        "player_item_discovered_1", "player_item_discovered_2", "player_item_discovered_3"}},
      {3, {"tutorial6"}},
      {4,
       {"iron_prestige", "copper_prestige", "gold_prestige", "diamond_prestige", "Quest37",
        "Quest38", "Quest39", "Quest40", "Quest41", "Quest42", "Quest43", "Quest44", "Quest45",
        "Quest46", "Quest47"}},
      {5, {"storeLevel", "tutorial7"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("lacks the keys from version " + std::to_string(c.lacksFrom));
    store().DeleteAll();
    MakeOldSave(clock(), 5);
    store().DeleteKey("save_data_version");
    std::set<std::string> lacking = {"save_data_version"};
    for (const auto& [version, keys] : keysOf)
      if (version >= c.lacksFrom)
        for (const std::string& key : keys) {
          store().DeleteKey(key);
          lacking.insert(key);
        }
    // Has to be asked before the upgrade, which puts the missing keys back and stamps the save
    // with 5.
    EXPECT_EQ(SaveVersionCheck::InferVersion(), c.told);
    const auto before = Snapshot();
    EXPECT_FALSE(SaveVersionCheck::NeedsFirstTimeSetup());
    SaveData::SaveDataUpgradeCheck();
    // Exactly the keys that were missing come back; every key the save had keeps its value.
    EXPECT_EQ(ChangedKeys(before, Snapshot()), lacking);
    EXPECT_EQ(SaveData::SaveGetInt("save_data_version"), 5);
  }
}

TEST_F(SaveSchemaTest, OnlyAnEmptyStoreOrOneWithoutTheGamesKeysGetsFirstTimeSetup) {
  EXPECT_TRUE(SaveVersionCheck::NeedsFirstTimeSetup());
  EXPECT_TRUE(ErrorMessages().empty());

  MakeOldSave(clock(), 3);
  EXPECT_FALSE(SaveVersionCheck::NeedsFirstTimeSetup());  // a readable version
  EXPECT_TRUE(ErrorMessages().empty());

  store().DeleteAll();
  store().SetInt("someone_else", 1);
  // The query is not free of side effects: finding a store with only foreign keys, it empties the
  // store and reports it before answering.
  EXPECT_TRUE(SaveVersionCheck::NeedsFirstTimeSetup());
  EXPECT_EQ(store().Count(), 0u);  // set aside (this store has no file to move)
  ASSERT_EQ(ErrorMessages().size(), 1u);
  EXPECT_NE(ErrorMessages()[0].find("set aside"), std::string::npos);
}

// The step from version 1 rebuilds the discovery strings from a count per material: a count of 4
// sets the first four tiers, giving "1111" and 170 zeros.
TEST_F(SaveSchemaTest, VersionOneDiscoveryComesFromTheFoundCounts) {
  MakeOldSave(clock(), 1);
  store().SetInt("player_found_2", 4);
  // The count must be cut to the 174 tiers of the string, or the result would outgrow its fixed
  // length.
  store().SetInt("player_found_3", 100000);  // damaged: more tiers than there are
  SaveData::SaveDataUpgradeCheck();
  // No count (materials 0 and 1) leaves only tier 0, which every save has.
  EXPECT_EQ(SaveData::SaveGetString("player_item_discovered_0"), "1" + Zeros(173));
  EXPECT_EQ(SaveData::SaveGetString("player_item_discovered_1"), "1" + Zeros(173));
  EXPECT_EQ(SaveData::SaveGetString("player_item_discovered_2"), "1111" + Zeros(170));
  EXPECT_EQ(SaveData::SaveGetString("player_item_discovered_3"), std::string(174, '1'));
  EXPECT_TRUE(ErrorMessages().empty());
}

TEST_F(SaveSchemaTest, ASecondStartReadsTheSaveBackUnchanged) {
  SaveData::FirstTimeSetup();
  QuestManager::FirstTimeSetup();
  auto before = Snapshot();
  // A day passes so that any stamp rewritten by the second start would differ from the saved one.
  clock().AdvanceGameTime(86400);
  SaveData::SaveDataUpgradeCheck();
  EXPECT_EQ(Snapshot(), before);
}

}  // namespace
}  // namespace mm
