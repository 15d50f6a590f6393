// AdvertDailyLimit: the daily limit of one advert button. It counts the rewarded uses of the day in
// the save, locks the button (showing its overlay with the countdown to midnight) once the day's
// uses are spent or while the player is below the button's level, and opens it again at the
// first start of the game on a later day. A clock set back keeps the day's count: going back
// in time never buys more adverts.
// Owns: its save keys ("press_rv_timer_2_" / "press_rv_day_2_" + saveId).
// Relies on: SaveData, the engine clock, AdvertLinks (the player level). The button is on the
// timer's parent; the overlay is the timer's children, the countdown text the first child of
// the first child.
#pragma once
#include <string>

#include "platform/scene/Component.h"

namespace mm {

class Text;
class Button;
class DateTime;

class AdvertDailyLimit : public ComponentT<AdvertDailyLimit> {
 public:
  static inline const char* COUNT_KEY = "press_rv_timer_2_";
  static inline const char* DAY_KEY = "press_rv_day_2_";

  int pressBeforeLock = 1;
  std::string saveId;
  int levelLock = 0;
  int pressToday = 0;
  Text* timerText = nullptr;
  Button* button = nullptr;
  bool locked = false;

  void RunSetup();
  void Lock(bool _flag);
  // The owner's reward callback counts each rewarded use.
  void AddPress();
  bool SetUp() const { return timerText != nullptr; }

  // "HH:MM:SS" to the next local midnight; 00:00:00 at midnight itself.
  static std::string CountdownText(int _hour, int _minute, int _second);

  void Update() override;
  void OnCloned(const CloneMap& _map) override;
  const char* TypeName() const override { return "AdvertDailyLimit"; }

 private:
  std::string CountKey() const { return COUNT_KEY + saveId; }
  std::string DayKey() const { return DAY_KEY + saveId; }
};

}  // namespace mm
