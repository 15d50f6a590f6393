// DispenserManager: the battery dispenser, the factory's speed boost. The player keeps up to
// 30 batteries in store (bought for gems, for an advert, or from the gem shop's packs) and
// loads them into the machine one at a time; each loaded battery runs 120 s, they drain one
// after another, and while one is loaded `boostOn` speeds up belts, drills, arms and
// production (the rates read it through StatsLinks). The store and the loaded seconds are
// saved ("stored_batteries", "Batteries"); the time away drains the loaded ones at restore.
// Owns: the store, the loaded batteries, the boost flag, the screen's texts and buttons (set
// by the scene). Relies on: SaveData, Currency, PlayerStats (time away, income), UIMain (the
// perk badge and the top bar's timer), VFXManager (speed sparkles), the tutorial query,
// GameEvents (notifications), and DispenserLinks (adverts, quests, the gem redirect).
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/tweens/Tweens.h"
#include "tutorial/TutorialIds.h"

namespace mm {

class Button;
class GameObject;
class Text;
class WorldText;

struct Battery {
  float timeLeft = 0;  // seconds of boost left in it
};

class DispenserManager : public ComponentT<DispenserManager> {
 public:
  static constexpr const char* BATTERIES_KEY = "Batteries";
  static constexpr const char* STORED_KEY = "stored_batteries";
  static constexpr int MAX_STORED = 30;
  static constexpr int SAVED_FIELDS = 30;
  static constexpr int FIELD_WIDTH = 3;
  // A battery more than this many loaded is refused at the press ...
  static constexpr int LOAD_PRESS_LIMIT = 28;
  // ... and by the machine itself beyond this many.
  static constexpr int LOADED_LIMIT = 30;
  static constexpr int GEM_PRICE = 3;
  static constexpr float LOAD_FLIGHT_SECONDS = 0.5f;
  static constexpr int BOOST_PERK = 0;
  static constexpr int BATTERY_QUEST = 3;
  static constexpr int SFX_STORE = 10, SFX_LOAD = 11, SFX_BOOST_ON = 12;
  static constexpr int LOAD_COMPONENT = 3, GEM_COMPONENT = 2;
  static constexpr int BOOST_TUTORIAL = tutorial::BOOST;
  static constexpr int PAUSE_SKIP_TUTORIAL = tutorial::INTRO;
  static inline const char* MACHINE_FULL_TEXT = "Boost machine is full!";
  static inline const char* STORAGE_FULL_TEXT = "Battery Storage Full";
  static inline const char* GEM_EVENT = "Monetisation:Boost:Gem";
  static inline const char* ADVERT_EVENT = "Monetisation:Boost:Ad";

  float batteryTimeInSec = 120;
  std::vector<GameObject*> grid;  // storage slots: child 0 the empty look, child 1 the battery
  GameObject* screen = nullptr;   // the battery screen; its income line updates while shown
  Text* loadedAmountText = nullptr;
  Text* timerText = nullptr;
  Text* outputText = nullptr;
  Text* storedText = nullptr;
  WorldText* overworldMachineIndicator = nullptr;  // "x" + loaded count, on the machine
  Button* gemButton = nullptr;
  Text* gemButtonText = nullptr;
  Button* advertButton = nullptr;

  bool boostOn() const { return boostOn_; }
  int storedBatteries() const { return storedBatteries_; }
  const std::vector<Battery>& batteries() const { return batteries_; }
  int LoadedCount() const { return static_cast<int>(batteries_.size()); }
  // Seconds of boost left in all the loaded batteries together.
  float TimeLeft() const;
  // Batteries pressed into the machine whose flight has not landed yet.
  int InFlight() const { return inFlight_; }

  // The load button: one battery from the store into the machine, landing 0.5 s later.
  void GiveOutBattery();
  void BuyBatteryGems();
  void BuyBatteryAds();
  void AwardBattery();
  // Batteries from elsewhere (the gem shop's packs): clamped to the store, saved in the
  // caller's commit.
  void AddBatteries(int _amount);
  void StoreBatteries(int _amount);
  // One fresh battery into the machine (the flight's end, the restore, a battery reward);
  // reports daily quest progress. Refused beyond the machine's limit.
  void LoadBattery();
  void LoadBattery(float _seconds);
  // A battery handed out by a reward: loaded at once and written into the caller's commit.
  void GrantBattery();
  void SaveBatteryState();
  void LoadBatteryState();
  // "hh:mm:ss" of whole seconds.
  static std::string TimerText(float _seconds);
  // A saved field as seconds: damaged or out-of-range fields read as none, reported.
  static int ReadField(std::string_view _saved, int _index);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool _paused) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;
  const char* TypeName() const override { return "DispenserManager"; }

 private:
  void EmptyBatteries(float _delta);
  void SwitchBoost(bool _on);
  void UpdateTimer();
  void RefreshAmountText();
  void UpdateBatteryStorage();
  void WriteStored();
  void SaveLoaded();  // the loaded seconds into "Batteries", without a flush

  std::vector<Battery> batteries_;
  int storedBatteries_ = 0;
  std::vector<float> flights_;  // seconds until each pressed battery lands, oldest first
  int inFlight_ = 0;
  bool restorePending_ = false;
  bool boostOn_ = false;
};

}  // namespace mm
