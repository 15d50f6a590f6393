// EarningBoostManager: the earning boost. While time is left every sale is worth five times as
// much; each grant adds two minutes, the time left keeps running down while the game is
// closed, and the main interface shows it on the income badge. The component counts down on
// the fixed step and saves what is left on pause and quit; a grant is saved as it is given,
// so a claimed boost survives even a killed process.
// Owns: the boost's static state and the "earningboost" key. Relies on: PlayerStats' time
// away, SaveData, UIMain (the badge and its timer texts), the tutorial query, and the effects
// through EarningBoostLinks.
#pragma once
#include <string>

#include "platform/scene/Component.h"
#include "tutorial/TutorialIds.h"

namespace mm {

class EarningBoostManager : public ComponentT<EarningBoostManager> {
 public:
  static constexpr const char* SAVE_KEY = "earningboost";
  static constexpr int INCOME_PERK = 1;
  static constexpr int INTRO_TUTORIAL = tutorial::INTRO;
  // A day of boost is 720 grants; a saved value beyond it is not one the game wrote.
  static constexpr double MAX_BOOST_SECONDS = 86400;

  static bool boostOn;
  static float boostTotalTimer;  // added by one grant
  // Time left. Counted in double: a float loses the 0.02 s steps once hours are left.
  static double boostCurrTimer;

  // One grant: two more minutes of boost, saved at once.
  static void AddBoost();
  static const std::string& EarningTimerText() { return earningTimerText; }
  // "hh:mm:ss" of whole seconds: 95.4 s shows 00:01:35.
  static std::string TimerText(double _seconds);
  // The saved time left: missing, negative, not finite or of another kind reads as none;
  // beyond a day reads as a day.
  static double ReadSavedBoost();

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnApplicationPause(bool _paused) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;
  const char* TypeName() const override { return "EarningBoostManager"; }

  static void ResetForTests();

 private:
  static void LoadBoost();
  static void SaveBoost();
  void SwitchBoost(bool _on);
  static std::string earningTimerText;
};

}  // namespace mm
