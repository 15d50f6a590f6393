// The fuzz targets. See FuzzTargets.h.
#include "fuzz/FuzzTargets.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "cli/SaveExport.h"
#include "cli/SaveImport.h"
#include "cli/SaveSchema.h"
#include "cli/Script.h"
#include "core/Balancing.h"
#include "core/Currency.h"
#include "core/ItemData.h"
#include "core/SaveData.h"
#include "core/SaveVersionCheck.h"
#include "factory/DispenserManager.h"
#include "factory/WorldLayout.h"
#include "merge/BoardLayout.h"
#include "merge/DropQueueSave.h"
#include "merge/MachineShopCatalogue.h"
#include "merge/UpgradeCatalogue.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/prefs/PrefsDatabase.h"
#include "platform/runtime/StaticState.h"
#include "platform/services/SettingsLoader.h"
#include "platform/services/TestDoubles.h"
#include "progression/LevelUpUnlocks.h"
#include "rewards/QuestCards.h"
#include "rewards/SavedClaims.h"
#include "scenes/PrestigeScene.h"

namespace mm::fuzz {
namespace {

// Aborting, rather than returning an error, is what makes a fuzzer record the input as a crash.
// The promise is printed first, since nothing runs after it.
[[noreturn]] void Broken(const char* _promise) {
  std::fprintf(stderr, "fuzz: broken promise: %s\n", _promise);
  std::abort();
}

// An engine of test doubles whose data folder holds `_file` with the input, for one load.
// Static game state is reset after each, as between two tests.
template <class Load>
void WithDataFile(const char* _file, std::string_view _data, Load&& _load) {
  {
    // Declared before the engine, and so destroyed after it: the services the engine uses point
    // into these doubles. The inner block ends both before the static state is reset.
    TestDoubles doubles;
    EngineConfig config;
    config.services = MakeTestServices(&doubles);
    // The file has to be in place before the load runs, as the loaders look it up by name.
    doubles.files->files[_file] = std::string(_data);
    Engine engine(std::move(config));
    _load(*doubles.files);
  }
  StaticState::ResetAll();
}

void SaveImportTarget(std::string_view _data) {
  SaveEntries entries;
  std::vector<std::string> warnings;
  std::string error;
  // A refused input is a good outcome and ends the run; the promises below hold only for what the
  // import accepted.
  if (!SaveImport::Parse(std::string(_data), entries, warnings, error)) return;
  // What was taken goes out and comes back the same, and its export is stable.
  std::string text, again, error2;
  if (!SaveExport::ToJson(entries, text, error2)) Broken("an imported save exports");
  SaveEntries back;
  warnings.clear();
  if (!SaveImport::Parse(text, back, warnings, error2)) Broken("an export imports");
  // Compares entries and not text: the input may be laid out in any way, so only its meaning has
  // to survive.
  if (back != entries) Broken("an export imports as what was exported");
  // From here on text is compared: exporting the re-read entries has to give the first export byte
  // for byte.
  if (!SaveExport::ToJson(back, again, error2) || again != text) Broken("exports are stable");
}

// The bytes as save.db: the store opens anything without crashing and reads what it kept.
void SaveFileTarget(std::string_view _data) {
  namespace fs = std::filesystem;
  // The process id keeps fuzzers running side by side out of each other's folder. Being static,
  // the path is worked out once and shared by all inputs of this process.
  static const fs::path dir =
      fs::temp_directory_path() / ("mm_fuzz_save_" + std::to_string(::getpid()));
  std::error_code ec;
  // Cleared at the start as well as at the end, because a run that aborted never reached its own
  // clean-up. The error_code forms keep a failed removal from throwing.
  fs::remove_all(dir, ec);
  fs::create_directories(dir, ec);
  const std::string path = (dir / PreferencesStore::FILE_NAME).string();
  {
    // The block closes the stream, so all bytes are on disk before the database code opens the
    // file.
    std::ofstream out(path, std::ios::binary);
    out.write(_data.data(), static_cast<std::streamsize>(_data.size()));
  }
  PrefMap values;
  std::string error;
  // The read-only reader goes first, while the file still holds exactly the input; the store
  // opened below may write to it. Its result is ignored, as refusing the file is allowed.
  PrefsDatabase::ReadOnly(path, values, error);
  {
    // What a start does with the save it finds: the version check, the upgrade of an older
    // save, the balances.
    TestDoubles doubles;
    EngineConfig config;
    config.services = MakeTestServices(&doubles);
    config.prefs = PreferencesStore::Open(dir.string());
    // Taken before the config is moved into the engine, after which config.prefs no longer holds
    // the store. The pointer is good only while the engine lives.
    PreferencesStore* store = config.prefs.get();
    Engine engine(std::move(config));
    for (const auto& [key, kind] : store->Keys()) {
      // Text is read only from keys stored as text, but the number is asked of every key, so
      // string values also go through the numeric read.
      if (kind == PrefKind::String) (void)store->GetString(key, "");
      (void)SaveSchema::Check(key, PrefValue(store->GetDouble(key, 0)));
    }
    // The upgrade and the balances apply only to a save that is already set up; a file that yields
    // none counts as a first start and skips both.
    if (!SaveVersionCheck::NeedsFirstTimeSetup()) {
      SaveData::SaveDataUpgradeCheck();
      Currency::LoadSaveData();
    }
    // Writes out what the upgrade changed while the engine still owns the store, so saving is
    // exercised along with loading.
    store->Flush();
  }
  StaticState::ResetAll();
  fs::remove_all(dir, ec);
}

// The first bytes choose a reader and its numbers; the rest is the packed string.
void PackedStringsTarget(std::string_view _data) {
  // Four header bytes are needed before any text; a text of length zero is still a valid input.
  if (_data.size() < 4) return;
  const unsigned char which = static_cast<unsigned char>(_data[0]);
  // Read as signed, so indexes and cuts run from -128 to 127 and the readers also meet negative
  // ones.
  const int index = static_cast<signed char>(_data[1]);
  const int cut = static_cast<signed char>(_data[2]);
  // Spreads one byte over 0 to 255 * 997 = 254235, so the writers get numbers of one to six digits
  // for fields of fixed width.
  const int value = static_cast<unsigned char>(_data[3]) * 997;
  const std::string text(_data.substr(4));
  switch (which % 8) {
    case 0: (void)SaveData::SaveGetSplitStringValue(text, index, cut, "fuzz"); break;
    case 1: (void)SaveData::SaveGetSplitStringValueNoTimes(text, index, cut); break;
    case 2: (void)SaveData::ParseTimeStamp(text); break;
    case 3: {
      int skipped = 0;
      // Decoding may skip entries, so the input itself is no yardstick. The first encoding is:
      // decoded again it must skip nothing and encode to the same string.
      const DropQueues queues = DropQueueSave::Decode(text, index, skipped);
      int again = 0;
      const std::string packed = DropQueueSave::Encode(queues);
      const DropQueues back = DropQueueSave::Decode(packed, index, again);
      if (again != 0 || DropQueueSave::Encode(back) != packed)
        Broken("a drop queue reads back as it was written");
      break;
    }
    case 4: {
      int skipped = 0;
      const auto claims = SavedClaims::Decode(text, skipped);
      int again = 0;
      // The check is looser than for drop queues: the number of claims must match and none may be
      // skipped, but their contents are not compared.
      if (SavedClaims::Decode(SavedClaims::Encode(claims), again).size() != claims.size() ||
          again != 0)
        Broken("saved claims read back as they were written");
      break;
    }
    case 5: (void)DispenserManager::ReadField(text, index); break;
    case 6:
    case 7: {
      // The writers: one field rewritten in place never changes the string's length.
      Engine engine{EngineConfig{}};
      // The writers change a stored value by its key, so the text has to be in the preferences
      // first; the engine above provides them for the length of this case.
      PlayerPrefs::SetString("packed", text);
      if (which % 8 == 6)
        SaveData::SaveSetSplitStringValue(index, value, "packed", cut);
      else
        SaveData::SaveSetSplitStringValueNoTimes(index, value, "packed", cut);
      if (PlayerPrefs::GetString("packed").size() != text.size())
        Broken("a packed write keeps the string's length");
      break;
    }
    default: break;
  }
  // The same byte picks the reader (of 8) and the key (of 9). As 8 and 9 share no factor, every
  // pairing can occur: 14 gives reader 6 with "Quest7".
  static const char* const KEYS[] = {
      "player_merge_0",           "player_merge_1_boxed", "Batteries",
      "player_merge_2_drops",     "claim_pending",        "Quest7",
      "player_item_discovered_3", "player_reward_day",    "player_name"};
  (void)SaveSchema::Check(KEYS[which % std::size(KEYS)], PrefValue(text));
}

// The script is only parsed, never run, and a parse error is an accepted result.
void ScriptTarget(std::string_view _data) {
  std::string error;
  (void)ParseScript(std::string(_data), error);
}

void SettingsTarget(std::string_view _data) {
  // This loader is handed the files directly; the ones below ignore that argument and reach them
  // through the running engine.
  WithDataFile(SETTINGS_FILE, _data, [](const IFiles& _files) {
    Settings settings;
    LoadSettings(_files, settings);
  });
}

void ItemsTarget(std::string_view _data) {
  WithDataFile("itemData10.json", _data, [](const IFiles&) { ItemData::LoadGameData(); });
}
void BalancingTarget(std::string_view _data) {
  WithDataFile("balancing.json", _data, [](const IFiles&) { Balancing::LoadBalancingData(); });
}
void BoardsTarget(std::string_view _data) {
  WithDataFile("boards.json", _data, [](const IFiles&) { BoardLayout::LoadBoardData(); });
}
void WorldTarget(std::string_view _data) {
  WithDataFile("world.json", _data, [](const IFiles&) { WorldLayout::LoadWorldData(); });
}
void QuestsTarget(std::string_view _data) {
  // What is loaded is dropped: these data targets only ask that reading ends normally, whatever
  // the bytes.
  WithDataFile("quests.json", _data, [](const IFiles&) { (void)QuestCards::Load(); });
}
void MachineShopTarget(std::string_view _data) {
  WithDataFile("machineShop.json", _data,
               [](const IFiles&) { (void)MachineShopCatalogue::Load(); });
}
void UpgradesTarget(std::string_view _data) {
  WithDataFile("upgrades.json", _data, [](const IFiles&) { (void)UpgradeCatalogue::Load(); });
}
void LevelPerksTarget(std::string_view _data) {
  // The name comes from the reader's own constant, so the two cannot drift apart; the literal
  // names above must match what their loaders open.
  WithDataFile(LevelUpUnlocks::FILE, _data,
               [](const IFiles&) { LevelUpUnlocks::LoadLevelUpUnlocks(); });
}
void PrestigeTarget(std::string_view _data) {
  WithDataFile("prestige.json", _data, [](const IFiles&) { (void)LoadPrestigeNames(); });
}

// A new target needs a row here and a seed folder of the same name, or the corpus test fails. The
// names are also what MM_FUZZ_TARGET and the regression files' prefixes are matched against.
constexpr FuzzTarget TARGETS[] = {
    {"save-import", SaveImportTarget},
    {"save-file", SaveFileTarget},
    {"packed-strings", PackedStringsTarget},
    {"script", ScriptTarget},
    {"settings", SettingsTarget},
    {"items", ItemsTarget},
    {"balancing", BalancingTarget},
    {"boards", BoardsTarget},
    {"world", WorldTarget},
    {"quests", QuestsTarget},
    {"machine-shop", MachineShopTarget},
    {"upgrades", UpgradesTarget},
    {"level-perks", LevelPerksTarget},
    {"prestige", PrestigeTarget},
};

}  // namespace

// The span views a table that lives as long as the program, so callers may keep it, or pointers
// into it.
std::span<const FuzzTarget> FuzzTargets() { return TARGETS; }

// Only an exact name matches. An unknown one gives null, which the caller has to check before
// running it.
const FuzzTarget* FindFuzzTarget(std::string_view _name) {
  for (const FuzzTarget& target : TARGETS)
    if (_name == target.name) return &target;
  return nullptr;
}

}  // namespace mm::fuzz
