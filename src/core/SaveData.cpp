// SaveData: typed store access, packed fields, time stamps, the schema and the running saves.
// See SaveData.h.
#include "core/SaveData.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>
#include <string_view>

#include "core/ErrorEvents.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/services/ErrorLog.h"
#include "platform/time/Time.h"

namespace mm {
namespace {

constexpr const char* NEGATIVE_VALUE_MESSAGE = "SAVE_DATA - value is less than zero";

// A field lies wholly inside the string. Done in 64 bits so a huge index cannot wrap.
bool FieldInside(std::size_t _length, int64_t _start, int _cutSize) {
  return _cutSize > 0 && _start >= 0 && _start + _cutSize <= static_cast<int64_t>(_length);
}

// The field's number; 0 when a character is not a digit or the number does not fit an int.
// Only digits count: the writers never store a sign or a space.
int ParseField(std::string_view _text) {
  int64_t value = 0;
  for (char c : _text) {
    if (c < '0' || c > '9') return 0;
    value = value * 10 + (c - '0');
    if (value > INT_MAX) return 0;
  }
  return static_cast<int>(value);
}

// Rewrites one field of the string under `_key` in place. A value wider than the field, or a
// field that is not wholly inside the stored string, would change the string's length and shift
// every later field; both are refused with an error event and the string is left as it was.
// `_index` is the caller's field index or position, for the report.
// Quests and purchases write fields as play goes: the digits are made in a buffer and written
// over the stored string in place; the texts of the reports are made only for a report.
void WriteField(const std::string& _key, int _index, int64_t _start, int _value, int _cutSize,
                const char* _where) {
  char digits[16];
  const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, _value);
  const std::string_view text(digits, static_cast<std::size_t>(end - digits));
  if (_cutSize > 0 && static_cast<int>(text.size()) > _cutSize) {
    SendErrorEvent(ErrorSeverity::Error, std::string(_where) + " value does not fit " +
                                             std::string(text) + " : " + std::to_string(_cutSize) +
                                             ":" + _key);
    return;
  }
  const std::string_view stored = PlayerPrefs::GetStringView(_key);
  if (!FieldInside(stored.size(), _start, _cutSize)) {
    SendErrorEvent(ErrorSeverity::Error, std::string(_where) + " is out of range " +
                                             std::to_string(_index) + " : " +
                                             std::to_string(_cutSize) + ":" + _key);
    return;
  }
  const auto start = static_cast<std::size_t>(_start);
  const auto width = static_cast<std::size_t>(_cutSize);
  // The number padded with zeros to the field's width (fields are a few characters wide; a
  // wider one takes a string).
  char field[32];
  if (width <= sizeof field) {
    std::fill(field, field + width - text.size(), '0');
    std::copy(text.begin(), text.end(), field + width - text.size());
    PlayerPrefs::SetStringPart(_key, start, std::string_view(field, width));
  } else {
    std::string padded(width - text.size(), '0');
    padded += text;
    PlayerPrefs::SetStringPart(_key, start, padded);
  }
}

const Clock* CurrentClock() {
  Engine* engine = Engine::Current();
  return engine ? &engine->clock() : nullptr;
}

std::string Repeat(char _c, int _count) {
  return std::string(static_cast<std::size_t>(_count), _c);
}

std::string FreshDiscoveryString() {
  return "1" + Repeat('0', SaveData::DISCOVERY_STRING_LENGTH - 1);
}

}  // namespace

// ---- typed access ----

void SaveData::SaveGame() { PlayerPrefs::Save(); }
void SaveData::SaveSet(const std::string& _key, int _value) { PlayerPrefs::SetInt(_key, _value); }
void SaveData::SaveSet(const std::string& _key, const std::string& _value) {
  PlayerPrefs::SetString(_key, _value);
}
void SaveData::SaveSet(const std::string& _key, float _value) {
  PlayerPrefs::SetFloat(_key, _value);
}
void SaveData::SaveSet(const std::string& _key, double _value) {
  PlayerPrefs::SetDouble(_key, _value);
}
int SaveData::SaveGetInt(const std::string& _key) { return PlayerPrefs::GetInt(_key, -1); }
std::string SaveData::SaveGetString(const std::string& _key) {
  return PlayerPrefs::GetString(_key, "");
}
std::string_view SaveData::SaveGetStringView(const std::string& _key) {
  return PlayerPrefs::GetStringView(_key);
}
float SaveData::SaveGetFloat(const std::string& _key) { return PlayerPrefs::GetFloat(_key, -1.0f); }
double SaveData::SaveGetDouble(const std::string& _key) {
  return PlayerPrefs::GetDouble(_key, -1.0);
}

// ---- split strings ----

// The reports' texts are made only for a report: these reads run on every frame.
int SaveData::SaveGetSplitStringValue(std::string_view _fullstring, int _index, int _cutSize,
                                      const std::string& _DEBUG_SAVE_KEY) {
  auto where = [&] {
    return std::to_string(_index) + " : " + std::to_string(_cutSize) + ":" + _DEBUG_SAVE_KEY;
  };
  if (_fullstring.empty()) {
    SendErrorEvent(ErrorSeverity::Error, "SaveGetSplitStringValue is null " + where());
    return 0;
  }
  int64_t start = static_cast<int64_t>(_index) * _cutSize;
  if (!FieldInside(_fullstring.size(), start, _cutSize)) {
    // A string cut short (an old or damaged save): read as 0, like a missing field.
    SendErrorEvent(ErrorSeverity::Error, "SaveGetSplitStringValue is out of range " + where());
    return 0;
  }
  return ParseField(_fullstring.substr(static_cast<std::size_t>(start), _cutSize));
}

int SaveData::SaveGetSplitStringValueNoTimes(std::string_view _fullstring, int _index,
                                             int _cutSize) {
  auto where = [&] { return std::to_string(_index) + " : " + std::to_string(_cutSize); };
  if (_fullstring.empty()) {
    SendErrorEvent(ErrorSeverity::Error, "SaveGetSplitStringValueNoTimes is null " + where());
    return 0;
  }
  if (!FieldInside(_fullstring.size(), _index, _cutSize)) {
    SendErrorEvent(ErrorSeverity::Error,
                   "SaveGetSplitStringValueNoTimes is out of range " + where());
    return 0;
  }
  return ParseField(_fullstring.substr(static_cast<std::size_t>(_index), _cutSize));
}

void SaveData::SaveSetSplitStringValue(int _index, int _value, const std::string& _saveString,
                                       int _cutSize) {
  if (_value < 0) {
    SendErrorEvent(ErrorSeverity::Error, NEGATIVE_VALUE_MESSAGE);
    return;
  }
  WriteField(_saveString, _index, static_cast<int64_t>(_index) * _cutSize, _value, _cutSize,
             "SaveSetSplitStringValue");
}

void SaveData::SaveSetSplitStringValueNoTimes(int _index, int _value,
                                              const std::string& _saveString, int _cutSize) {
  if (_value < 0) {
    ErrorLog::Write(NEGATIVE_VALUE_MESSAGE);
    return;
  }
  WriteField(_saveString, _index, _index, _value, _cutSize, "SaveSetSplitStringValueNoTimes");
}

// ---- time stamps ----

std::string SaveData::TimeStampText(DateTime _time) {
  const Clock* clock = CurrentClock();
  return std::to_string(_time.ToBinary(clock ? clock->UtcOffsetMinutes() : 0));
}

std::string SaveData::TimeStampNow() {
  const Clock* clock = CurrentClock();
  return clock ? std::to_string(clock->NowBinary()) : std::string();
}

void SaveData::SaveSetTimeStamp(const std::string& _key) {
  // Written every fixed step by the daily reward check: the digits go through a buffer of
  // their own, the same text TimeStampNow gives.
  const Clock* clock = CurrentClock();
  char text[24];
  const auto [end, ec] = clock ? std::to_chars(text, text + sizeof text, clock->NowBinary())
                               : std::to_chars_result{text, std::errc()};
  PlayerPrefs::SetString(_key, std::string_view(text, static_cast<size_t>(end - text)));
}

std::optional<DateTime> SaveData::ParseTimeStamp(std::string_view _stamp) {
  int64_t code = 0;
  const char* end = _stamp.data() + _stamp.size();
  auto [ptr, ec] = std::from_chars(_stamp.data(), end, code);
  if (_stamp.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  const Clock* clock = CurrentClock();
  return clock ? clock->FromBinary(code) : DateTime::FromBinary(code, 0);
}

std::optional<DateTime> SaveData::SaveGetTimeStamp(const std::string& _key) {
  return ParseTimeStamp(SaveGetStringView(_key));
}

int SaveData::SecondsSinceTimeStamp(const std::string& _stamp) {
  std::optional<DateTime> then = ParseTimeStamp(_stamp);
  const Clock* clock = CurrentClock();
  if (!then || !clock) return 0;
  int64_t ticks = clock->Now().ticks - then->ticks;
  if (ticks <= 0) return 0;
  int64_t seconds = ticks / DateTime::kTicksPerSecond;
  return seconds > INT_MAX ? INT_MAX : static_cast<int>(seconds);
}

// ---- schema ----

void SaveData::FirstTimeSetup() {
  const std::string now = TimeStampNow();
  const std::string board = Repeat('0', BOARD_STRING_LENGTH);

  // Schema and balances.
  SaveSet("save_data_version", currentSaveVersion);
  SaveSet("currency_money", 20000.0);
  SaveSet("currency_gems", 0.0);
  SaveSet("currency_gears", 0.0);
  SaveSet("all_time_earnings", 0.0);

  // Player progression and income.
  SaveSet("player_level", 1);
  SaveSet("player_xp", 0);
  SaveSet("player_earnings_second", 0.0);
  SaveSet("player_board_purchasePrice", 0.0);
  for (int n = 0; n < 4; ++n) {
    const std::string m = std::to_string(n);
    SaveSet("player_produced_" + m + "_amount", 0);
    SaveSet("player_item_discovered_" + m, FreshDiscoveryString());
  }
  SaveSet("player_reward_day", now);
  SaveSet("player_last_login", "");
  SaveSet("player_factory_time", now);
  for (const char* key : {"iron_prestige", "copper_prestige", "gold_prestige", "diamond_prestige"})
    SaveSet(key, 0);

  // Merge machines.
  for (int n = 0; n < 4; ++n) {
    const std::string machine = "player_merge_" + std::to_string(n);
    SaveSet(machine, board);
    SaveSet(machine + "_boxed", board);
    SaveSet(machine + "_level", 0);
    SaveSet(machine + "_boughtIndex", board);
  }
  SaveSet("player_merge_bought_index", 0);

  // Factory floor.
  for (int n = 0; n < 4; ++n) SaveSet("extractor_" + std::to_string(n) + "_level", 1);
  for (int n = 0; n < 8; ++n) SaveSet("inserter_" + std::to_string(n), 0);
  SaveSet("storeLevel", 0);
  SaveSet("Batteries", Repeat('0', BATTERY_STRING_LENGTH));
  SaveSet("stored_batteries", 0);
  SaveSet("droneSetting", -1);
  SaveSet("shop_unlocks_4", board);
  SaveSet("FreeGemGiven", "");
  SaveSet("FreeGemIndex", 0);
  SaveSet("last_vipcash_given", now);

  // Rewards, side games, tutorial, settings and adverts.
  for (int i = 0; i < 48; ++i)
    SaveSet("Quest" + std::to_string(i), Repeat('0', QUEST_STRING_LENGTH));
  SaveSet("QuestDaily", Repeat('0', QUEST_DAILY_STRING_LENGTH));
  SaveSet("player_last_quest_open", now);
  SaveSet("spin_counter", 0);
  SaveSet("spins", 0);
  SaveSet("overworld_rv_triggers", -1);
  SaveSet("introTutorial", 0);
  SaveSet("introTutorial2", 0);
  for (int n = 1; n <= 7; ++n) SaveSet("tutorial" + std::to_string(n), 0);
  SaveSet("player_audio_enabled", 1);
  SaveSet("player_music_enabled", 1);
  SaveSet("player_vibration_enabled", 1);
  SaveSet("player_name", "");
  for (int n = 1; n <= 3; ++n) {
    SaveSet("press_rv_timer_2_" + std::to_string(n) + "_", 0);
    SaveSet("press_rv_day_2_" + std::to_string(n) + "_", now);
  }

  SaveGame();
}

void SaveData::SaveDataUpgradeCheck() {
  // Each step reads the stamp anew: the first one moves a version-1 save on to 2.
  if (SaveGetInt("save_data_version") == 1) {
    SaveSet("save_data_version", 2);
    for (int n = 1; n <= 3; ++n) {
      SaveSet("press_rv_timer_2_" + std::to_string(n) + "_", 0);
      SaveSetTimeStamp("press_rv_day_2_" + std::to_string(n) + "_");
    }
    SaveSet("tutorial5", 0);
    for (int n = 0; n < 4; ++n)
      SaveSet("player_item_discovered_" + std::to_string(n), FreshDiscoveryString());
    for (int n = 0; n < 4; ++n) {
      const std::string key = "player_item_discovered_" + std::to_string(n);
      // Version 1 kept only a count of tiers found. A count past the string (a damaged save)
      // marks every tier rather than looping on writes that cannot land.
      int found = PlayerPrefs::GetInt("player_found_" + std::to_string(n), 0);
      if (found > DISCOVERY_STRING_LENGTH) found = DISCOVERY_STRING_LENGTH;
      for (int a = 0; a < found; ++a) SaveSetSplitStringValueNoTimes(a, 1, key, 1);
    }
  }
  if (SaveGetInt("save_data_version") <= 2) SaveSet("tutorial6", 0);
  if (SaveGetInt("save_data_version") <= 3) {
    for (const char* key :
         {"iron_prestige", "copper_prestige", "gold_prestige", "diamond_prestige"})
      SaveSet(key, 0);
    for (int i = 37; i <= 47; ++i)
      SaveSet("Quest" + std::to_string(i), Repeat('0', QUEST_STRING_LENGTH));
  }
  if (SaveGetInt("save_data_version") <= 4) {
    SaveSet("storeLevel", 0);
    SaveSet("tutorial7", 0);
  }
  // Newer stamps than ours are taken as ours: the steps above leave such a save alone.
  SaveSet("save_data_version", currentSaveVersion);
  SaveGame();
}

// ---- running saves ----

void SaveData::Update() {
  counter += Time::deltaTime();
  if (counter >= SAVE_INTERVAL) {
    SaveGame();
    counter = 0;
  }
}

void SaveData::OnApplicationPause(bool _paused) {
  if (_paused) SaveGame();
}

void SaveData::OnApplicationQuit() { SaveGame(); }

}  // namespace mm
