// SpinManager: the slot machine menu's controller and the keeper of the player's spins. It
// holds the count ("spins"), drives the spin, gem, advert and close buttons and shows short
// messages in the menu's header. A spin pays for one pull; spins come three at a time from a
// reward (an advert, a quest), or for gems.
// Every action is guarded here, not by its button: a pull needs a spin, an idle machine and 4 s
// since the last pull (a double press takes one spin); the close (its button, the back button
// and key, home, any other menu's button: UIMain asks the same MayCloseMenu) does nothing while
// a pull runs, a prize pulses or a prize waits to be claimed. The spin taken and the pull it
// pays for are saved in one commit, before the reels move.
// The count read from the save is untrusted: anything but a whole number of 0 or more reads as
// 0, with an error event.
// Owns: the count and "spins", the double-press timer, the header's animation. Relies on:
// SlotMachine, the scene context (UIMain, Adverts, ClaimPanelUI, CashRedirectUI), Currency,
// AdvertDailyLimit (the advert's daily uses), the quest report, the tutorial queries, the
// design and error events, PlayerPrefs' commit holds.
#pragma once
#include <string>

#include "platform/scene/Component.h"
#include "platform/tweens/Tweens.h"
#include "ui/MenuCloseGuard.h"

namespace mm {

class Text;
class Button;
class GameObject;
class AdvertDailyLimit;
class SlotMachine;

class SpinManager : public ComponentT<SpinManager>, public MenuCloseGuard {
 public:
  static constexpr int SPINS_GEM_PRICE = 5;
  static constexpr int SPINS_PER_PURCHASE = 3;
  static constexpr float PULL_GUARD_SECONDS = 4;
  static constexpr int SPIN_QUEST = 2;  // the daily quest a pull counts for
  static constexpr int HOME_NAV_BUTTON = 2;
  // The spins advert: three a day, from the slot machine's level; its daily limit's save id.
  static constexpr int ADVERT_PRESSES_PER_DAY = 3;
  static constexpr int ADVERT_FROM_LEVEL = 6;
  static constexpr const char* ADVERT_SAVE_ID = "2_";
  static constexpr int MAX_SPINS = 1000000;  // a count this large is surely damage
  static inline const char* SPINS_KEY = "spins";
  static inline const char* NO_SPINS_TEXT = "You have no spins left";
  static inline const char* SPINS_LEFT_TEXT = " spins left";
  static inline const char* GEM_BUTTON_TEXT = "x5";
  static inline const char* GEM_EVENT = "Monetisation:Gacha:Gem";
  static inline const char* ADVERT_EVENT = "Monetisation:Gacha:Ad";
  static constexpr float HEADER_SHRINK_TIME = 0.05f;
  static constexpr float HEADER_GROW_TIME = 0.1f;
  static constexpr float HEADER_SETTLE_TIME = 0.05f;

  // Scene settings.
  Text* spinsLeftText = nullptr;
  SlotMachine* slotMachine = nullptr;
  Button* gemButton = nullptr;
  Text* gemButtonText = nullptr;
  AdvertDailyLimit* rvTimer = nullptr;
  Button* advertButton = nullptr;
  Text* headerText = nullptr;
  GameObject* headerImage = nullptr;  // the small coin shown with a cash message

  // State.
  int spinsLeft = 0;
  float spinCounter = -1;  // seconds before the next pull is allowed; negative when free

  void AddSpins(int _spins);
  void SpinSlotMachine();
  void PressGem();
  void PressRV();
  void OnRVWatched();
  void CloseUI();
  void ShowRewardInHeader(const std::string& _text, bool _showImage);
  // The machine is idle and shows no prize pulse: the menu may close.
  bool MayCloseMenu() const override;
  // The count as saved, made safe (see the banner).
  static int ReadSavedSpins();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  const char* TypeName() const override { return "SpinManager"; }

 private:
  void ShowCount();
  int shownCount_ = -1;
  // A lesson runs: the count shows its one spin; used once its pull is made.
  bool lessonSpin_ = false, lessonSpinUsed_ = false;
  Sequence headerSeq_;
};

}  // namespace mm
