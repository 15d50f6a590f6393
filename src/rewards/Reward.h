// Reward: the one value through which anything is handed to the player — quest prizes,
// level-up gems, offline earnings, slot-machine wins, special drops. A giver builds one,
// sets it up and calls GiveReward: it is granted at once, or first shown on the claim panel
// and granted when the player presses claim. Kinds that belong to parts above this one
// (golden boxes, the earning boost, batteries, spins, the currency showers) are granted
// through the RewardGrants links, which the scene connects to those parts.
// Owns: nothing (a plain value, dropped after use). Relies on: Currency, RewardGrants,
// the giver's scene context (ClaimPanelUI, GoldenBoxPopup, UIMain's icons), SlotMachineLink,
// NumberFormat.
#pragma once
#include <cstdint>
#include <string>

#include "core/Listener.h"
#include "platform/math/Vec.h"

namespace mm {

class SceneContext;
class SlotMachineLink;

// What a reward gives. The values index the currency icon table (see RewardGraphic), so
// they are fixed; a claim waiting on the claim panel saves them.
enum class RewardType : int32_t {
  Coins = 0,
  Gems = 1,
  Cogs = 2,
  GoldenBoxes = 3,
  IncomeMultiplier = 4,
  TimeWarp = 5,
  Battery = 6,
  mergeTile = 7,
  productionSlot = 8,
  Spin = 9
};

// Who offered a reward that waits on the claim panel; saved with the claim (so the values
// are fixed) to say where a claim offered again at start came from.
enum class ClaimSource : int32_t {
  Unknown = 0,
  MoneyBox = 1,
  LevelUp = 2,
  Quest = 3,
  OfflineEarnings = 4,
  TimeWarp = 5,
  LAST = TimeWarp
};

class Reward {
 public:
  static constexpr int GOLDEN_BOX_COUNT = 4;
  static constexpr int SPINS_PER_REWARD = 3;

  RewardType rewardType = RewardType::Coins;
  double amount = 0;
  bool animate = false;  // cash and gems fly to the top bar as a shower
  Vec3 animFrom;         // where the shower starts
  bool claim = false;    // show the claim panel first
  SlotMachineLink* slotMachine = nullptr;
  ClaimSource source = ClaimSource::Unknown;  // set by the giver after SetupReward

  // Animated from `_animateFrom`.
  void SetupReward(RewardType _theType, double _amount, Vec3 _animateFrom, bool _claimPanel);
  // Not animated; the start position keeps its previous value.
  void SetupReward(RewardType _theType, double _amount, bool _claimPanel);
  void SetupReward(RewardType _theType, double _amount, bool _claimPanel,
                   SlotMachineLink* _slotMachine);

  // With the claim flag: clears it, turns the shower on and hands the reward to the claim
  // panel, which grants it when claim is pressed. Without: grants now.
  // The claim panel and the grant links are those of `_context`, the giver's scene.
  void GiveReward(SceneContext& _context);
  // The same; the claim panel runs `_onComplete` after it has closed.
  void GiveReward(SceneContext& _context, Action _onComplete);
  // Grants now, whatever the claim flag says.
  void GiveReward2(SceneContext& _context) const;

  // The icon's picture id (empty for a kind outside the table), the kind's name and the line
  // shown under the icon. The icon table is the interface's in `_context`.
  std::string RewardGraphic(const SceneContext& _context) const;
  std::string RewardName() const;
  std::string AmountText() const;
  void OverrideAnimFrom(Vec3 _newFrom) { animFrom = _newFrom; }
  RewardType Type() const { return rewardType; }
  double Amount() const { return amount; }

  // The currency icon table's index for a kind, -1 when it has none.
  static int IconIndex(RewardType _type);
  // The tier of the golden boxes a machine of level `_machineLevel` receives.
  static int GoldenBoxTier(int _machineLevel);
};

}  // namespace mm
