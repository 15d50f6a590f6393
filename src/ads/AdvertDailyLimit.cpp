// AdvertDailyLimit: set-up from the save, the lock overlay, the count and the countdown.
#include "ads/AdvertDailyLimit.h"

#include <cstdio>

#include "ads/Adverts.h"
#include "core/SaveData.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/GameObject.h"
#include "platform/services/ErrorLog.h"
#include "platform/time/DateTime.h"
#include "platform/ui/UI.h"

namespace mm {

namespace {
constexpr int SECONDS_PER_DAY = 86400;

DateTime LocalNow() { return Engine::Current()->clock().Now(); }
}  // namespace

void AdvertDailyLimit::OnCloned(const CloneMap& _map) {
  timerText = _map.Remap(timerText);
  button = _map.Remap(button);
}

std::string AdvertDailyLimit::CountdownText(int _hour, int _minute, int _second) {
  int left = SECONDS_PER_DAY - (_hour * 3600 + _minute * 60 + _second);
  if (left < 0) left = 0;
  const int hours = (left / 3600) % 24;  // a whole day reads 00:00:00
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", hours, (left / 60) % 60, left % 60);
  return text;
}

void AdvertDailyLimit::Lock(bool _flag) {
  for (const auto& child : gameObject()->children()) child->SetActive(_flag);
  locked = _flag;
}

void AdvertDailyLimit::RunSetup() {
  if (timerText) return;
  if (SceneContext::Of(*this).Links<AdvertLinks>().PlayerLevel() < levelLock) {
    Lock(true);
    return;
  }
  if (gameObject()->childCount() > 0 && gameObject()->GetChild(0)->childCount() > 0)
    timerText = gameObject()->GetChild(0)->GetChild(0)->GetComponent<Text>();
  if (gameObject()->parent()) button = gameObject()->parent()->GetComponent<Button>();
  if (!timerText) return;  // an overlay without its text: tried again next frame

  if (!PlayerPrefs::HasKey(CountKey())) {
    SaveData::SaveSet(CountKey(), 0);
    SaveData::SaveSetTimeStamp(DayKey());
    pressToday = 0;
    Lock(false);
    SaveData::SaveGame();
    return;
  }
  // A count saved negative or as something else reads as no uses, never as spare ones.
  pressToday = std::max(0, SaveData::SaveGetInt(CountKey()));
  const std::optional<DateTime> stored = SaveData::SaveGetTimeStamp(DayKey());
  if (!stored) {
    SaveData::SaveSetTimeStamp(DayKey());
    ErrorLog::Write(DayKey() + " Is null but the timer is not");
    return;
  }
  const DateTime now = LocalNow();
  // The whole date, not only its day of the month: a return a month later to the day is a new
  // day too. A clock set before the stored day counts as the same day, and the stored day is
  // kept, so setting the clock back and forth never resets the count.
  if (now.ticks < stored->ticks) {
    Lock(pressToday >= pressBeforeLock);
    return;
  }
  if (!IsLaterCalendarDay(*stored, now)) {
    Lock(pressToday >= pressBeforeLock);
  } else {
    pressToday = 0;
    Lock(false);
    SaveData::SaveSet(CountKey(), 0);
  }
  SaveData::SaveSetTimeStamp(DayKey());
}

void AdvertDailyLimit::AddPress() {
  ++pressToday;
  if (pressToday >= pressBeforeLock) Lock(true);
  SaveData::SaveSet(CountKey(), pressToday);
  SaveData::SaveGame();
}

void AdvertDailyLimit::Update() {
  if (!timerText) RunSetup();
  if (!timerText) return;
  const DateTime now = LocalNow();
  timerText->text = CountdownText(now.Hour(), now.Minute(), now.Second());
  if (!button) return;
  if (locked)
    button->interactable = false;
  else if (SceneContext::Of(*this).Links<AdvertLinks>().PlayerLevel() >= levelLock)
    button->interactable = true;
}

}  // namespace mm
