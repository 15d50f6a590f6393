// DispenserManager: the battery store, the machine's loaded batteries and the boost they
// give. See the header.
#include "factory/DispenserManager.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "core/Currency.h"
#include "core/DesignEvents.h"
#include "core/ErrorEvents.h"
#include "core/GameEvents.h"
#include "core/NumberFormat.h"
#include "core/SaveData.h"
#include "core/SceneContext.h"
#include "factory/DispenserLinks.h"
#include "factory/FloorServices.h"
#include "factory/VFXManager.h"
#include "platform/draw/Sprite.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/ComponentRef.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/UI.h"
#include "progression/PlayerStats.h"
#include "tutorial/TutorialGuide.h"
#include "ui/UIMain.h"
#include "ui/Vibration.h"

namespace mm {

MM_LINK_TABLE(DispenserLinks);

namespace {
// A field holds three digits; the game never writes more than one battery's length into one.
constexpr int MAX_FIELD_SECONDS = 999;
}  // namespace

float DispenserManager::TimeLeft() const {
  float total = 0;
  // Only the front battery drains, so the sum is the time until the last one runs out.
  for (const Battery& b : batteries_) total += b.timeLeft;
  return total;
}

std::string DispenserManager::TimerText(float _seconds) {
  return FormatClock(static_cast<double>(_seconds));
}

int DispenserManager::ReadField(std::string_view _saved, int _index) {
  // A negative index would wrap to a huge position whose end wraps back inside the string.
  if (_index < 0) return 0;
  // With three-character fields, index 2 covers characters 6 to 8, and a string shorter than 9
  // characters yields 0 without an error event.
  const size_t at = static_cast<size_t>(_index) * FIELD_WIDTH;
  if (at + FIELD_WIDTH > _saved.size()) return 0;
  const std::string_view field = _saved.substr(at, FIELD_WIDTH);
  int value = 0;
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  // The number must fill the whole field: "12x" stops early and is refused, and "-05" parses as -5
  // and fails the sign test.
  if (error != std::errc() || end != field.data() + field.size() || value < 0 ||
      value > MAX_FIELD_SECONDS) {
    SendErrorEvent(ErrorSeverity::Error,
                   "Batteries field " + std::to_string(_index) + " damaged, read as empty");
    return 0;
  }
  return value;
}

void DispenserManager::Awake() {
  SceneContext::Of(*this).Provide(this);
  RefreshAmountText();
  const int saved = SaveData::SaveGetInt(STORED_KEY);
  // A saved -1 passes without an error event, and the clamp below turns it into 0.
  if (saved < -1 || saved > MAX_STORED)
    SendErrorEvent(ErrorSeverity::Error,
                   "stored_batteries saved as " + std::to_string(saved) + ", clamped");
  storedBatteries_ = std::clamp(saved, 0, MAX_STORED);
  UpdateBatteryStorage();
}

void DispenserManager::OnDestroy() {
  // The flag is dropped directly, not through SwitchBoost, so that teardown does not call into the
  // UI or the effects.
  boostOn_ = false;
  SceneContext::Of(*this).Withdraw(this);
}

void DispenserManager::Start() {
  // Shows a zero timer first, since LoadBatteryState returns before its own refresh when there is
  // no saved battery string.
  UpdateTimer();
  LoadBatteryState();
}

void DispenserManager::Update() {
  SceneContext& context = SceneContext::Of(*this);
  if (advertButton) context.Links<DispenserLinks>().advertReady(advertButton);
  if (gemButtonText) {
    // The same two conditions under which BuyBatteryGems gives a battery without taking gems, so
    // the label and the purchase have to change together.
    const bool free = TutorialGuide::IsTutorialActive(*this, BOOST_TUTORIAL) &&
                      !TutorialGuide::IsTutorialComponentDisabled(*this, GEM_COMPONENT);
    gemButtonText->text = free ? "Free" : "x3";
    if (free && gemButton) gemButton->interactable = true;
  }
  if (restorePending_) {
    // Resumed: the statistics sheet has measured the time away by now, whatever the order of
    // the pause handlers was.
    restorePending_ = false;
    LoadBatteryState();
  }
  // Loading flights land in the order they were pressed.
  const float delta = Time::deltaTime();
  // Every flight starts with the same duration and ages by the same delta, so the front one is
  // always the first to land and the loop need look no further. A long frame can land several.
  for (float& f : flights_) f -= delta;
  while (!flights_.empty() && flights_.front() <= 0) {
    flights_.erase(flights_.begin());
    // Must be updated before WriteStored, which counts flying batteries as stored; a landed one
    // would otherwise be saved both in the store and in the machine.
    inFlight_ = static_cast<int>(flights_.size());
    LoadBattery();
    if (loadedAmountText) loadedAmountText->gameObject()->transform.localScale = {1.2f, 1.2f, 1};
    Vibration::Vibrate(VibrationType::Heavy);
    // The store's drop at the press and the loaded battery are saved together.
    PlayerPrefs::HoldCommits();
    SaveLoaded();
    WriteStored();
    PlayerPrefs::ReleaseCommits();
  }
  if (loadedAmountText) {
    Vec3& s = loadedAmountText->gameObject()->transform.localScale;
    // The landing sets the scale to 1.2, and at 2 per second it is back to 1 after about 0.1 s.
    s.x = s.y = std::max(1.0f, s.x - 2.0f * delta);
  }
  // Runs after the landings, so a battery that has just landed starts the boost in the same frame.
  EmptyBatteries(delta);
  if (overworldMachineIndicator)
    overworldMachineIndicator->text = "x" + std::to_string(LoadedCount());
  if (outputText && screen && screen->activeInHierarchy())
    outputText->text =
        Currency::ReturnCurrencySuffix(PlayerStats::FakedOfflineEarningsValue()) + " /s";
}

void DispenserManager::EmptyBatteries(float _delta) {
  if (!batteries_.empty()) {
    if (!boostOn_) SwitchBoost(true);
    batteries_.front().timeLeft -= _delta;
    // Overshoot is not carried over: with 0.01 s left and a delta of 0.03 s the battery goes and
    // the next keeps its full time. When the last one goes, the boost stays on until the next call
    // finds the list empty.
    if (batteries_.front().timeLeft <= 0) batteries_.erase(batteries_.begin());
    RefreshAmountText();
    UpdateTimer();
  } else if (boostOn_) {
    SwitchBoost(false);
    RefreshAmountText();
    UpdateTimer();
  }
}

// EmptyBatteries calls this only when the state changes, so the perk, the effects and the sound
// are triggered once per switch and not every frame.
void DispenserManager::SwitchBoost(bool _on) {
  boostOn_ = _on;
  SceneContext& context = SceneContext::Of(*this);
  if (UIMain* ui = context.Find<UIMain>()) ui->TurnPerkOn(BOOST_PERK, _on);
  if (_on) PlayerStats::TriggerFakeOfflineEarnings();
  if (VFXManager* vfx = context.Find<VFXManager>()) vfx->TriggerSpeedPS(_on);
  if (_on && screen && screen->activeInHierarchy()) floor::PlaySFX(SFX_BOOST_ON);
}

void DispenserManager::UpdateTimer() {
  const std::string text = TimerText(TimeLeft());
  if (timerText) timerText->text = text;
  if (UIMain* ui = SceneContext::Of(*this).Find<UIMain>()) {
    if (ui->speedBoostTimerText) ui->speedBoostTimerText->text = text;
    if (ui->speedBoostTimerTextShadow) ui->speedBoostTimerTextShadow->text = text;
  }
}

void DispenserManager::RefreshAmountText() {
  if (!loadedAmountText) return;
  loadedAmountText->text =
      LoadedCount() >= LOADED_LIMIT ? "MAX" : "x" + std::to_string(LoadedCount());
}

void DispenserManager::UpdateBatteryStorage() {
  for (size_t i = 0; i < grid.size(); ++i) {
    GameObject* slot = grid[i];
    // Child 0 is shown for an empty place and child 1 for a full one, so a slot needs both. With 2
    // batteries stored, slots 0 and 1 show child 1.
    if (!slot || slot->childCount() < 2) continue;
    const bool full = static_cast<int>(i) < storedBatteries_;
    slot->GetChild(0)->SetActive(!full);
    slot->GetChild(1)->SetActive(full);
  }
  if (storedText)
    storedText->text = std::to_string(storedBatteries_) + "/" + std::to_string(MAX_STORED);
}

void DispenserManager::WriteStored() {
  // Batteries still flying into the machine are kept in the store until they land.
  SaveData::SaveSet(STORED_KEY, std::min(MAX_STORED, storedBatteries_ + inFlight_));
}

void DispenserManager::StoreBatteries(int _amount) {
  // Whatever goes beyond MAX_STORED is dropped, so callers that take payment check for a full
  // store first.
  storedBatteries_ = std::clamp(storedBatteries_ + _amount, 0, MAX_STORED);
  UpdateBatteryStorage();
  WriteStored();
  floor::PlaySFX(SFX_STORE);
}

void DispenserManager::AddBatteries(int _amount) {
  if (_amount <= 0) return;
  StoreBatteries(_amount);
}

void DispenserManager::GiveOutBattery() {
  if (storedBatteries_ <= 0) return;
  // Batteries in flight count as loaded, so quick presses cannot get past the limit before the
  // first one lands. A sum equal to the limit still passes.
  if (LoadedCount() + inFlight_ > LOAD_PRESS_LIMIT) {
    GameEvents::Of(*this).NotificationEventTrigger(Notification(MACHINE_FULL_TEXT, 0));
    return;
  }
  if (TutorialGuide::IsTutorialComponentDisabled(*this, LOAD_COMPONENT)) return;
  if (TutorialGuide::IsTutorialActive(*this, BOOST_TUTORIAL))
    GameEvents::Of(*this).TutorialEventTrigger();
  storedBatteries_ -= 1;
  UpdateBatteryStorage();
  // The smaller store is not written here. The save still counts this battery as stored until it
  // lands, so leaving the game in mid-flight does not lose it.
  flights_.push_back(LOAD_FLIGHT_SECONDS);
  inFlight_ = static_cast<int>(flights_.size());
}

void DispenserManager::BuyBatteryGems() {
  if (TutorialGuide::IsTutorialComponentDisabled(*this, GEM_COMPONENT)) return;
  // This branch comes before the storage and price checks, so the tutorial step goes on even with
  // a full store or no gems.
  if (TutorialGuide::IsTutorialActive(*this, BOOST_TUTORIAL)) {
    GameEvents::Of(*this).TutorialEventTrigger();
    StoreBatteries(1);
    return;
  }
  if (storedBatteries_ >= MAX_STORED) {
    GameEvents::Of(*this).NotificationEventTrigger(Notification(STORAGE_FULL_TEXT, 0));
    return;
  }
  if (!Currency::CanAfford(CurrencyType::Gems, GEM_PRICE)) {
    SceneContext::Of(*this).Links<DispenserLinks>().cashRedirect();
    return;
  }
  // The gems and the battery they buy land in one commit.
  PlayerPrefs::HoldCommits();
  // The battery depends on the payment itself, not just on the CanAfford test above.
  if (Currency::TakeCurrency(CurrencyType::Gems, GEM_PRICE)) {
    SendDesignEvent(GEM_EVENT, 1);
    StoreBatteries(1);
  }
  PlayerPrefs::ReleaseCommits();
}

void DispenserManager::BuyBatteryAds() {
  if (TutorialGuide::IsTutorialComponentDisabled(*this, tutorial::ORDINARY_CONTROL)) return;
  if (storedBatteries_ >= MAX_STORED) {
    GameEvents::Of(*this).NotificationEventTrigger(Notification(STORAGE_FULL_TEXT, 0));
    return;
  }
  // The advert may end after this component is gone, so the callback holds a reference it can test
  // instead of a bare this.
  ComponentRef<DispenserManager> self(this);
  SceneContext::Of(*this).Links<DispenserLinks>().startAdvert(
      [self] {
        if (DispenserManager* d = self.get()) d->AwardBattery();
      },
      advertButton);
}

void DispenserManager::AwardBattery() {
  SendDesignEvent(ADVERT_EVENT, 1);
  StoreBatteries(1);
}

void DispenserManager::LoadBattery() {
  // The test lets a battery in at exactly LOADED_LIMIT, so one more than that can be loaded.
  // LoadBatteryState uses the same bound and has to change with it.
  if (LoadedCount() > LOADED_LIMIT) return;
  LoadBattery(batteryTimeInSec);
  floor::PlaySFX(SFX_LOAD);
  SceneContext::Of(*this).Links<DispenserLinks>().questProgress(0, BATTERY_QUEST, 1);
}

// Adds a battery without a limit check, sound or quest report; those belong to the overload above.
void DispenserManager::LoadBattery(float _seconds) {
  batteries_.push_back(Battery{_seconds});
  RefreshAmountText();
  UpdateTimer();
}

// Puts a battery straight into the machine, past the store and the flight, and so has to save it
// itself.
void DispenserManager::GrantBattery() {
  LoadBattery();
  SaveLoaded();
}

void DispenserManager::SaveLoaded() {
  if (!PlayerPrefs::HasKey(BATTERIES_KEY)) return;
  std::string fields;
  fields.reserve(SAVED_FIELDS * FIELD_WIDTH);
  char buffer[8];
  for (int i = 0; i < SAVED_FIELDS; ++i) {
    const float left = i < LoadedCount() ? batteries_[static_cast<size_t>(i)].timeLeft : 0.0f;
    // Fractions are cut off, so 59.9 is saved as 059. The upper bound keeps each field at three
    // digits; a fourth would shift all the fields after it.
    const int whole = std::clamp(static_cast<int>(left), 0, MAX_FIELD_SECONDS);
    std::snprintf(buffer, sizeof buffer, "%03d", whole);
    fields += buffer;
  }
  // The fields are the front of the saved string; the rest keeps its length.
  std::string saved = SaveData::SaveGetString(BATTERIES_KEY);
  if (saved.size() < fields.size()) saved.resize(SaveData::BATTERY_STRING_LENGTH, '0');
  saved.replace(0, fields.size(), fields);
  SaveData::SaveSet(BATTERIES_KEY, saved);
}

void DispenserManager::SaveBatteryState() {
  if (!PlayerPrefs::HasKey(BATTERIES_KEY)) return;
  // The loaded and stored counts go into one commit, so a save cannot hold one without the other.
  PlayerPrefs::HoldCommits();
  SaveLoaded();
  WriteStored();
  PlayerPrefs::ReleaseCommits();
  SaveData::SaveGame();
}

void DispenserManager::LoadBatteryState() {
  batteries_.clear();
  if (!PlayerPrefs::HasKey(BATTERIES_KEY)) return;
  const int saved = SaveData::SaveGetInt(STORED_KEY);
  storedBatteries_ = std::clamp(saved, 0, MAX_STORED);
  // Batteries that were flying when the game left are back in the store (saved so).
  flights_.clear();
  inFlight_ = 0;
  UpdateBatteryStorage();
  const std::string fields = SaveData::SaveGetString(BATTERIES_KEY);
  float sum = 0;
  // Only the total matters: the seconds are pooled here and dealt out again below as full
  // batteries and one remainder.
  for (int i = 0; i < SAVED_FIELDS; ++i) sum += static_cast<float>(ReadField(fields, i));
  // A clock set back counts as no time away: the boost never grows across an absence.
  sum -= static_cast<float>(std::max(0, PlayerStats::secondsSinceLogin));
  // Fields hold whole seconds, so a full battery of 90.5 s was saved as 090 and must take 90 off
  // the sum.
  const float whole = static_cast<float>(static_cast<int>(batteryTimeInSec));
  while (sum > batteryTimeInSec && LoadedCount() <= LOADED_LIMIT) {
    LoadBattery();
    sum -= whole;
  }
  if (sum > 0 && LoadedCount() <= LOADED_LIMIT) {
    LoadBattery();
    // The remainder goes to the front, where draining starts. If a battery lasts 300 s and 660 s
    // are left, the loop loads two and leaves 60, and the list becomes 60, 300, 300.
    batteries_.front().timeLeft = sum;
  }
  RefreshAmountText();
  UpdateTimer();
}

// Resuming only sets a flag; the next Update reloads the batteries. During the skipped tutorial
// neither happens, and the batteries in memory stay as they are.
void DispenserManager::OnApplicationPause(bool _paused) {
  if (TutorialGuide::IsTutorialActive(*this, PAUSE_SKIP_TUTORIAL)) return;
  if (_paused)
    SaveBatteryState();
  else
    restorePending_ = true;
}

void DispenserManager::OnApplicationQuit() { SaveBatteryState(); }

}  // namespace mm
