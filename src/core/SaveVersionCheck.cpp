// The save's version before the start-up sequence touches it. See SaveVersionCheck.h.
#include "core/SaveVersionCheck.h"

#include <string>
#include <vector>

#include "core/ErrorEvents.h"
#include "core/SaveData.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/services/ErrorLog.h"

namespace mm {
namespace {

constexpr const char* VERSION_KEY = "save_data_version";

// Keys that every save has held since the first version: one of them is enough to know that
// the store is a save of this game.
const std::vector<const char*> FIRST_VERSION_KEYS = {"currency_money", "player_level",
                                                     "player_merge_0"};

// The keys that each upgrade step brings in (the step to version N writes these), so a save
// holding all of them for N has been through that step.
struct VersionKeys {
  int version;
  std::vector<const char*> keys;
};
const std::vector<VersionKeys> KEYS_BY_VERSION = {
    {2, {"press_rv_timer_2_1_", "tutorial5", "player_item_discovered_0"}},
    {3, {"tutorial6"}},
    {4, {"iron_prestige", "Quest37"}},
    {5, {"storeLevel", "tutorial7"}},
};

void Report(const std::string& _message) {
  ErrorLog::Write(_message);
  SendErrorEvent(ErrorSeverity::Error, _message);
}

}  // namespace

int SaveVersionCheck::InferVersion() {
  bool isASave = false;
  for (const char* key : FIRST_VERSION_KEYS) isASave = isASave || PlayerPrefs::HasKey(key);
  if (!isASave) return 0;
  int version = 1;
  for (const VersionKeys& step : KEYS_BY_VERSION) {
    for (const char* key : step.keys)
      if (!PlayerPrefs::HasKey(key)) return version;
    version = step.version;
  }
  return version;
}

bool SaveVersionCheck::NeedsFirstTimeSetup() {
  PreferencesStore* store = PlayerPrefs::Store();
  if (!store || store->Count() == 0) return true;
  if (store->KindOf(VERSION_KEY) == PrefKind::Int && SaveData::SaveGetInt(VERSION_KEY) >= 1)
    return false;
  const int inferred = InferVersion();
  if (inferred >= 1) {
    Report(
        "SAVE_DATA - save_data_version is missing or unreadable; the save holds the keys of "
        "version " +
        std::to_string(inferred) + " and is upgraded from there");
    SaveData::SaveSet(VERSION_KEY, inferred);
    return false;
  }
  Report(
      "SAVE_DATA - the save holds no version and none of the game's keys; it is set aside "
      "and a new save started");
  store->SetAside("holds no save version and none of the game's keys");
  return true;
}

}  // namespace mm
