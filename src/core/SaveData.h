// SaveData: the game's single doorway to the preferences store. Typed reads with fixed
// defaults (-1 for numbers, "" for strings), typed writes, the flush, packed "split-string"
// fields (fixed-width zero-padded decimal numbers side by side in one saved string), time
// stamps (decimal text of a 64-bit date-time code), and the schema: first-time setup and the
// upgrade of older saves to currentSaveVersion.
// As a component in the main scene it also saves every 300 s and on pause and quit (the erase
// of an interrupted intro is the boot's business: app/IntroRestart).
// Owns: the key schema. Relies on: PlayerPrefs (the store), the engine's clock and analytics,
// ErrorLog.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/time/DateTime.h"

namespace mm {

class SaveData : public ComponentT<SaveData> {
 public:
  static constexpr int currentSaveVersion = 5;
  static constexpr float SAVE_INTERVAL = 300.0f;

  // Packed string lengths; they never change after first-time setup.
  static constexpr int BOARD_STRING_LENGTH = 87;       // boards, boxes, bought counts, shop unlocks
  static constexpr int DISCOVERY_STRING_LENGTH = 174;  // one flag per tier
  static constexpr int QUEST_STRING_LENGTH = 80;
  static constexpr int QUEST_DAILY_STRING_LENGTH = 33;
  static constexpr int BATTERY_STRING_LENGTH = 371;

  // Seconds since the last periodic save.
  float counter = 0;

  // Typed store access. Missing keys read as -1 (numbers) or "" (strings).
  static void SaveGame();
  static void SaveSet(const std::string& _key, int _value);
  static void SaveSet(const std::string& _key, const std::string& _value);
  static void SaveSet(const std::string& _key, const char* _value) {
    SaveSet(_key, std::string(_value));
  }
  static void SaveSet(const std::string& _key, float _value);
  static void SaveSet(const std::string& _key, double _value);
  static int SaveGetInt(const std::string& _key);
  static std::string SaveGetString(const std::string& _key);
  // The same without a copy, for reads on every frame; valid until the next save write.
  static std::string_view SaveGetStringView(const std::string& _key);
  static float SaveGetFloat(const std::string& _key);
  static double SaveGetDouble(const std::string& _key);

  // Split-string readers take the string's contents; a field that is missing, out of the
  // string or not all digits reads as 0.
  static int SaveGetSplitStringValue(std::string_view _fullstring, int _index, int _cutSize,
                                     const std::string& _DEBUG_SAVE_KEY);
  static int SaveGetSplitStringValueNoTimes(std::string_view _fullstring, int _index, int _cutSize);
  // Split-string writers take the KEY and rewrite one field in place. Negative values, fields
  // outside the stored string and values wider than the field are refused and reported.
  static void SaveSetSplitStringValue(int _index, int _value, const std::string& _saveString,
                                      int _cutSize);
  static void SaveSetSplitStringValueNoTimes(int _index, int _value, const std::string& _saveString,
                                             int _cutSize);

  // Time stamps. "Now" is the engine clock's local time.
  static std::string TimeStampNow();
  static std::string TimeStampText(DateTime _time);
  static void SaveSetTimeStamp(const std::string& _key);
  // nullopt when the text is empty or not a whole 64-bit integer.
  static std::optional<DateTime> ParseTimeStamp(std::string_view _stamp);
  static std::optional<DateTime> SaveGetTimeStamp(const std::string& _key);
  // Whole seconds from the stamp to now, fraction dropped. A stamp in the future (the device
  // clock was set back) counts as no absence: 0. Empty or unreadable stamps give 0 too.
  static int SecondsSinceTimeStamp(const std::string& _stamp);

  // Schema.
  static void FirstTimeSetup();
  static void SaveDataUpgradeCheck();

  // Component: periodic save and the pause, resume and quit paths.
  void Update() override;
  void OnApplicationPause(bool _paused) override;
  void OnApplicationQuit() override;
  const char* TypeName() const override { return "SaveData"; }
};

}  // namespace mm
