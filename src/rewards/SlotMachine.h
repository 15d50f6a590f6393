// SlotMachine: the three-reel slot machine of the slot machine menu. A pull's outcome is
// decided before the reels move, by a three-pull cycle that always pays on the first pull and
// rarely on the other two (DeterminReward); the reels are then steered to show it on the
// payline. A paying pull shows three equal prize icons, pulses them and hands the prize to the
// claim panel; the machine stays blocked until the prize is claimed. A losing pull shows three
// different icons and pays one to four minutes of play time in cash at once, shown in the
// menu's header.
// What a pull gains is saved with what it costs: the spin taken (SpinManager), the cycle's
// position ("spin_counter") and the pull's outcome with its amount ("slot_prize") land in one
// commit before the reels move. The owed outcome is cleared in the commit of its grant (the
// claim panel's press for a prize, the coins' arrival for the consolation), so a game that stops
// mid-pull or with the prize on the claim panel offers it again at the next start, once.
// The outcome 0 (20 gems) shows three of its own icon, like every other win, and pays no
// consolation: a win looks like a win.
// Owns: the cycle's position, the pull's outcome and amount, the prize pulses, "spin_counter"
// and "slot_prize". Relies on: SlotReel (three), the scene context (ClaimPanelUI, SpinManager
// for the header), Reward and RewardGrants (the prizes, the play-time price), the engine's
// seeded randomness, the tutorial queries, UIParticleBurst, PlayerPrefs' commit holds.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/tweens/Tweens.h"
#include "rewards/Reward.h"
#include "rewards/SlotItem.h"
#include "rewards/SlotMachineLink.h"

namespace mm {

class SlotReel;
class UIParticleBurst;

class SlotMachine : public ComponentT<SlotMachine>, public SlotMachineLink {
 public:
  static constexpr int REEL_COUNT = 3;
  static constexpr int PRIZE_COUNT = 7;
  static constexpr int NO_PRIZE = -1;
  static constexpr int TUTORIAL_PRIZE = 2;
  static constexpr int CYCLE_LENGTH = 3;
  static constexpr std::array<int, REEL_COUNT> REEL_WRAPS = {10, 20, 30};
  static constexpr float PULSE_STEP_DELAY = 0.1f;  // reel r's pulse waits r times this
  static constexpr float PULSE_TIME = 0.15f;       // each way
  static constexpr float PULSE_SCALE = 1.8f;       // from the cells' 1.2, inside the window
  static constexpr int CONSOLATION_MIN_MINUTES = 1;
  static constexpr int CONSOLATION_MAX_MINUTES = 4;
  static inline const char* COUNTER_KEY = "spin_counter";
  static inline const char* PRIZE_KEY = "slot_prize";

  // Scene settings.
  std::vector<SlotItemData> slotItems;       // the prize icons, position i for prize i
  std::vector<SlotItemData> slotItemsDummy;  // the icons the reels run through
  std::array<SlotReel*, REEL_COUNT> reels{};
  UIParticleBurst* starPS = nullptr;
  std::array<UIParticleBurst*, REEL_COUNT> sparklePS{};
  UIParticleBurst* coinPS = nullptr;

  // State.
  bool isSpinning = false;
  std::array<GameObject*, REEL_COUNT> iconsToScale{};
  std::array<Sequence, REEL_COUNT> iconsSeqs;
  int rewardID = NO_PRIZE;  // the outcome of the pull under way (or the last one)
  int spinCounter = 0;      // position in the cycle: 0, 1 or 2
  bool coinSent = false;    // this pull's consolation has been paid
  double prizeAmount = 0;   // the pull's cash (a cash prize, or the consolation)
  int consolationMinutes = 0;
  int pulls = 0;  // pulls started in this run

  // Starts a pull; SpinManager calls it once the spin is paid, inside the commit hold that
  // saves both. Nothing while a pull runs.
  void SlotButtonPressed();
  int DeterminReward();
  // The outcome for the cycle position `_spinCounter`; `_draw(n)` is uniform on 0 .. n-1.
  template <class Draw>
  static int DeterminReward(int _spinCounter, Draw&& _draw);
  // Hands out the pull's prize (or ends a losing pull) and stops its effects.
  void GiveFinalItem();
  void GiveFlyingCoins();
  void AddToAnimate(GameObject* _slotTransform, int _reelID);
  void PlayFinalSeq();
  bool AreSpinAnimationsPlaying() const;
  // A reel has stopped with its outcome cell on the payline.
  void ReelStopped(int _reelIndex, GameObject* _cell);
  // The claim panel granted the prize.
  void ClearSpinning() override;

  // The prize `_id` as a reward (claim flag set, this machine remembered); `_amount` is the
  // cash of a cash prize, decided with the outcome.
  Reward PrizeReward(int _id, double _amount);
  // The play time a cash prize is worth, in seconds (0 for the others).
  static double PrizeSeconds(int _id);
  // The owed outcome as saved: "outcome:amount"; Decode refuses anything else.
  static std::string EncodePull(int _id, double _amount);
  static bool DecodePull(const std::string& _text, int& _id, double& _amount);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  const char* TypeName() const override { return "SlotMachine"; }

 private:
  void SetupReels();
  void ReadCounter();
  void RestoreOwedPull();
  void StopEffects();
  void HandOutPrize();
  bool reelsShuffled_ = false;
};

template <class Draw>
int SlotMachine::DeterminReward(int _spinCounter, Draw&& _draw) {
  const int a = _draw(100);
  if (_spinCounter == 1 && a >= 11) return NO_PRIZE;
  if (_spinCounter == 2 && a >= 2) return NO_PRIZE;
  const int e = _draw(100);
  const int f = _draw(100);
  if (e <= 9) return f <= 49 ? 0 : 1;
  if (f <= 20) return 2;
  if (f <= 40) return 3;
  if (f <= 60) return 4;
  if (f <= 80) return 5;
  return 6;
}

}  // namespace mm
