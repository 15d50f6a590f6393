// SettingsPopup: the three saved switches and the pop-up that flips them. See SettingsPopup.h.
#include "ui/SettingsPopup.h"

#include "core/GameEvents.h"
#include "core/Notification.h"
#include "core/SaveData.h"
#include "core/SceneContext.h"
#include "platform/engine/Engine.h"
#include "platform/runtime/StaticState.h"
#include "platform/services/ErrorLog.h"
#include "platform/ui/UI.h"
#include "tutorial/TutorialGuide.h"
#include "ui/AudioManager.h"
#include "ui/PanelOpener.h"
#include "ui/UIMain.h"
#include "ui/Vibration.h"

namespace mm {

// Keeps three on/off choices in static flags backed by saved integers, and shows them as icons and
// labels. Start and each accepted opening reload the flags; a toggle flips one, saves it and
// redraws, and the music and vibration toggles also apply the change at once. A separate path
// writes a problem report and announces the outcome as a notification.
bool SettingsPopup::audioEnabled = true;
bool SettingsPopup::musicEnabled = true;
bool SettingsPopup::vibrationEnabled = true;
MM_STATIC_STATE(SettingsPopup::ResetForTests);

namespace {
constexpr int MUSIC_TRACK_WORLD = 0;
void PlaySFX(const Component& _from, int _index) {
  if (AudioManager* audio = SceneContext::Of(_from).Find<AudioManager>()) audio->PlaySFX(_index);
}
}  // namespace

// Has to match the initial values above; a new static flag needs its line here too.
void SettingsPopup::ResetForTests() {
  audioEnabled = true;
  musicEnabled = true;
  vibrationEnabled = true;
}

void SettingsPopup::LoadFlags() {
  // Any non-zero number counts as on; the toggles write just 1 or 0.
  audioEnabled = SaveData::SaveGetInt(AUDIO_KEY) != 0;
  musicEnabled = SaveData::SaveGetInt(MUSIC_KEY) != 0;
  vibrationEnabled = SaveData::SaveGetInt(VIBRATION_KEY) != 0;
}

void SettingsPopup::Start() {
  // Comes first, because the icons, the vibration setting and the music start below read the
  // flags.
  LoadFlags();
  UpdateIcons();
  Vibration::SetEnabled(vibrationEnabled);
  AudioManager* audio = SceneContext::Of(*this).Find<AudioManager>();
  if (musicEnabled && audio) audio->PlayMusic(MUSIC_TRACK_WORLD, true);
}

void SettingsPopup::UpdateIcons() {
  auto show = [this](SettingsSwitch& _switch, bool _on) {
    if (_switch.icon) _switch.icon->picture = switchSprites[_on ? 1 : 0];
    if (_switch.label) _switch.label->text = _on ? "ON" : "OFF";
  };
  show(audioSwitch, audioEnabled);
  show(musicSwitch, musicEnabled);
  show(vibrationSwitch, vibrationEnabled);
}

void SettingsPopup::OpenInterface() {
  // Both refusals come before the reload and the sound, so a refused tap changes nothing.
  if (TutorialGuide::IsTutorialActive(*this, -1)) return;
  const UIMain* ui = SceneContext::Of(*this).Find<UIMain>();
  if (ui && ui->IsAnyInterfaceOpen()) return;
  LoadFlags();
  UpdateIcons();
  if (panelOpener) panelOpener->OpenPanel();
  PlaySFX(*this, UIMain::SFX_OPEN);
}

void SettingsPopup::CloseInterface() {
  if (UIMain* ui = SceneContext::Of(*this).Find<UIMain>()) ui->CloseAllPopups();
  PlaySFX(*this, UIMain::SFX_CLOSE);
}

void SettingsPopup::AudioToggle() {
  audioEnabled = !audioEnabled;
  SaveData::SaveSet(AUDIO_KEY, audioEnabled ? 1 : 0);
  UpdateIcons();
}

void SettingsPopup::MusicToggle() {
  musicEnabled = !musicEnabled;
  SaveData::SaveSet(MUSIC_KEY, musicEnabled ? 1 : 0);
  UpdateIcons();
  AudioManager* audio = SceneContext::Of(*this).Find<AudioManager>();
  // The choice is already saved, so without an AudioManager it still counts at the next Start.
  if (!audio) return;
  if (musicEnabled) {
    audio->PlayMusic(MUSIC_TRACK_WORLD, true);
  } else {
    audio->StopMusic();
  }
}

void SettingsPopup::VibrationToggle() {
  vibrationEnabled = !vibrationEnabled;
  SaveData::SaveSet(VIBRATION_KEY, vibrationEnabled ? 1 : 0);
  UpdateIcons();
  Vibration::SetEnabled(vibrationEnabled);
}

}  // namespace mm

namespace mm {

void SettingsPopup::Tell(const std::string& _message) {
  GameEvents::Of(*this).NotificationEventTrigger(Notification(_message, 0));
}

void SettingsPopup::ReportProblem() {
  if (reportWriting_) return;
  Engine* engine = Engine::Current();
  const double now = engine ? engine->time().time : 0;
  // A second tap on a report just written (a player unsure it worked) tells again where it is.
  if (reportWrittenAt_ >= 0 && now - reportWrittenAt_ < REPORT_REPEAT_SECONDS) {
    // A negative reportWrittenAt_ means no report yet. Repeating the message leaves the time
    // alone, so the window runs from the write itself, not from the last tap.
    Tell(reportMessage_);
    return;
  }
  IProblemReport* report = engine ? engine->services().problemReport.get() : nullptr;
  if (!report) {
    Tell("Reports cannot be written here");
    return;
  }
  // Turns away a call that comes in while Write is still running; cleared before the result is
  // checked, so a failure does not block later tries.
  reportWriting_ = true;
  std::string where, error;
  const bool written = report->Write(where, error);
  reportWriting_ = false;
  if (!written) {
    ErrorLog::Write("problem report: " + error);
    // reportWrittenAt_ is left as it was, so the next tap tries to write again instead of
    // repeating a message.
    Tell("Could not save the report: " + error + ". Your game is safe.");
    return;
  }
  ErrorLog::Note("problem report written: " + where);
  reportWrittenAt_ = now;
  reportMessage_ = "Report saved: " + where;
  Tell(reportMessage_);
}

}  // namespace mm
