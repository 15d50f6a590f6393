// SettingsPopup: the settings pop-up with its three switches (sound effects, music,
// vibration), saved in the store as 1/0 and applied at start: a stored 0 is off, anything
// else (a fresh install reads -1) is on.
// Its "Report a problem" button writes the problem report through the engine's service.
// Owns: the three process-wide switches. Relies on: SaveData, UIMain, PanelOpener,
// AudioManager, Vibration, the tutorial queries, the problem report service, GameEvents.
#pragma once
#include <array>
#include <string>

#include "platform/scene/Component.h"

namespace mm {

class Image;
class Text;
class PanelOpener;

// One switch on screen: its icon (two pictures, index 0 off and 1 on) and its label.
struct SettingsSwitch {
  Image* icon = nullptr;
  Text* label = nullptr;
};

class SettingsPopup : public ComponentT<SettingsPopup> {
 public:
  static bool audioEnabled;
  static bool musicEnabled;
  static bool vibrationEnabled;
  static constexpr const char* AUDIO_KEY = "player_audio_enabled";
  static constexpr const char* MUSIC_KEY = "player_music_enabled";
  static constexpr const char* VIBRATION_KEY = "player_vibration_enabled";

  PanelOpener* panelOpener = nullptr;
  SettingsSwitch audioSwitch, musicSwitch, vibrationSwitch;
  std::array<std::string, 2> switchSprites{"ui/button/grey", "ui/button/green"};

  // Reads the three switches from the store.
  static void LoadFlags();

  void OpenInterface();
  void CloseInterface();
  void AudioToggle();
  void MusicToggle();
  void VibrationToggle();
  // "Report a problem": writes one report file into the save folder and tells the player
  // where it is. A tap while one is being written, or just after, writes no second one.
  void ReportProblem();
  static constexpr double REPORT_REPEAT_SECONDS = 5;

  void Start() override;
  const char* TypeName() const override { return "SettingsPopup"; }

  static void ResetForTests();

 private:
  void UpdateIcons();
  void Tell(const std::string& _message);

  bool reportWriting_ = false;
  double reportWrittenAt_ = -1;  // game time of the last report written
  std::string reportMessage_;    // what the player was told about it
};

}  // namespace mm
