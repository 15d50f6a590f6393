// Reward: setting up, granting and describing a reward. See Reward.h.
#include "rewards/Reward.h"

#include "core/Currency.h"
#include "core/ErrorEvents.h"
#include "core/SceneContext.h"
#include "rewards/ClaimPanelUI.h"
#include "rewards/GoldenBoxPopup.h"
#include "rewards/RewardGrants.h"
#include "rewards/SlotMachineLink.h"
#include "ui/UIMain.h"

namespace mm {

namespace {
// RewardType has a fixed underlying type, so a cast integer can hold a value with no enumerator.
// The range test relies on Coins being the lowest value and Spin the highest.
bool KnownType(RewardType _type) {
  const int value = static_cast<int>(_type);
  return value >= static_cast<int>(RewardType::Coins) &&
         value <= static_cast<int>(RewardType::Spin);
}

void CreditAndShow(CurrencyType _currency, const Link<void(Vec3, double)>& _shower, bool _animate,
                   Vec3 _from, double _amount) {
  // The balance holds the amount from the moment of the grant, in the grant's own commit: a
  // game killed while the shower flies keeps it. The shower only shows it arriving, so it
  // carries nothing of its own to credit when it lands.
  Currency::AddCurrency(_currency, _amount);
  // The second argument is what the shower credits on landing. Passing the amount here instead of
  // 0 would pay the player twice.
  if (_animate && _shower.connected()) _shower(_from, 0);
}

// Only reports; it neither throws nor stops the grant, so each caller has to leave its own case.
void MissingDoor(const char* _what) {
  SendErrorEvent(ErrorSeverity::Error, std::string("Reward not granted: no ") + _what);
}
}  // namespace

// Resets the machine and source too, so a reused Reward carries nothing over from its last use.
void Reward::SetupReward(RewardType _theType, double _amount, Vec3 _animateFrom, bool _claimPanel) {
  rewardType = _theType;
  amount = _amount;
  animFrom = _animateFrom;
  animate = true;
  claim = _claimPanel;
  slotMachine = nullptr;
  source = ClaimSource::Unknown;
}

// GiveReward turns animate back on when it uses the claim panel, so the retained animFrom can
// still matter.
void Reward::SetupReward(RewardType _theType, double _amount, bool _claimPanel) {
  rewardType = _theType;
  amount = _amount;
  animate = false;
  claim = _claimPanel;
  slotMachine = nullptr;
  source = ClaimSource::Unknown;
}

void Reward::SetupReward(RewardType _theType, double _amount, bool _claimPanel,
                         SlotMachineLink* _slotMachine) {
  // Must run before the assignment below, because it sets slotMachine to null. The pointer is not
  // owned and has to stay valid until GiveReward2 has used it.
  SetupReward(_theType, _amount, _claimPanel);
  slotMachine = _slotMachine;
}

void Reward::GiveReward(SceneContext& _context) { GiveReward(_context, Action()); }

void Reward::GiveReward(SceneContext& _context, Action _onComplete) {
  ClaimPanelUI* panel = _context.Find<ClaimPanelUI>();
  if (claim && panel) {
    // Both flags change before the panel receives this object, so it gets a reward already marked
    // as past the claim step.
    claim = false;
    animate = true;
    if (_onComplete)
      panel->SetupClaimPanel(*this, _onComplete);
    else
      panel->SetupClaimPanel(*this);
    return;
  }
  // No claim panel in this scene: the reward is granted at once rather than lost.
  claim = false;
  GiveReward2(_context);
  // On this path the callback runs before GiveReward returns, after the grant.
  if (_onComplete) _onComplete();
}

// Each band subtracts one more, so the tier repeats where a band starts: levels 7 and 8 both give
// 3, 9 and 10 give 4, 11 and 12 give 5.
int Reward::GoldenBoxTier(int _machineLevel) {
  int tier;
  if (_machineLevel >= 4 && _machineLevel <= 7)
    tier = _machineLevel - 4;
  else if (_machineLevel >= 8 && _machineLevel <= 9)
    tier = _machineLevel - 5;
  else if (_machineLevel >= 10 && _machineLevel <= 11)
    tier = _machineLevel - 6;
  else
    tier = _machineLevel - 7;
  // Levels below 4 reach the last branch and go negative: level 3 gives -4, raised to 0.
  return tier < 0 ? 0 : tier;
}

// Nothing records that the grant happened, so every call grants again; callers must call it once
// per reward.
void Reward::GiveReward2(SceneContext& _context) const {
  RewardGrants& grants = _context.Links<RewardGrants>();
  // Done before the switch, so the machine is released even when a case below grants nothing.
  if (slotMachine) slotMachine->ClearSpinning();
  // Amounts that are not finite or negative would corrupt a balance; Currency refuses them
  // itself, the showers get the same guard here.
  const bool usableAmount = amount >= 0 && amount < 1e300;
  switch (rewardType) {
    case RewardType::Coins:
      if (usableAmount)
        CreditAndShow(CurrencyType::Money, grants.coinShower, animate, animFrom, amount);
      break;
    case RewardType::Gems:
      if (usableAmount)
        CreditAndShow(CurrencyType::Gems, grants.gemShower, animate, animFrom, amount);
      break;
    case RewardType::Cogs: Currency::AddCurrency(CurrencyType::Cogs, amount); break;
    case RewardType::GoldenBoxes: {
      // One link picks the machine and the other delivers, so both are required; machineLevel is
      // optional.
      if (!grants.highestMachineIndex.connected() || !grants.giveGoldenBoxes.connected()) {
        MissingDoor("merge machines");
        break;
      }
      const int machine = grants.highestMachineIndex();
      if (machine < 0) break;
      // Without the level link, level 0 leads to tier 0.
      const int level = grants.machineLevel.connected() ? grants.machineLevel(machine) : 0;
      // The reward's amount plays no part: a slot machine prize set up with amount 1 still gives
      // four boxes.
      grants.giveGoldenBoxes(machine, GoldenBoxTier(level), GOLDEN_BOX_COUNT);
      if (GoldenBoxPopup* popup = _context.Find<GoldenBoxPopup>())
        popup->ShowGoldenBoxGiven(machine);
      break;
    }
    case RewardType::IncomeMultiplier:
      if (grants.addBoost.connected())
        grants.addBoost();
      else
        MissingDoor("earning boost");
      break;
    case RewardType::Battery:
      if (grants.loadBattery.connected())
        grants.loadBattery();
      else
        MissingDoor("battery dispenser");
      break;
    case RewardType::Spin:
      if (grants.addSpins.connected())
        grants.addSpins(SPINS_PER_REWARD);
      else
        MissingDoor("spins");
      break;
    case RewardType::TimeWarp:
    case RewardType::mergeTile:
    case RewardType::productionSlot: break;  // the giver has already applied these
  }
}

// Indices differ from the enumeration values in places: IncomeMultiplier (4) shares icon 0 with
// Coins, and Spin (9) uses 10.
int Reward::IconIndex(RewardType _type) {
  switch (_type) {
    case RewardType::Coins:
    case RewardType::IncomeMultiplier: return 0;
    case RewardType::Gems: return 1;
    case RewardType::Cogs: return 2;
    case RewardType::GoldenBoxes: return 3;
    case RewardType::TimeWarp: return 5;
    case RewardType::Battery: return 6;
    case RewardType::mergeTile: return 7;
    case RewardType::productionSlot: return 8;
    case RewardType::Spin: return 10;
  }
  return -1;
}

std::string Reward::RewardGraphic(const SceneContext& _context) const {
  const int index = IconIndex(rewardType);
  // Must precede the cast below, which would turn -1 into a huge index.
  if (index < 0) return "";
  if (const UIMain* ui = _context.Find<UIMain>())
    return ui->currencyIcons[static_cast<size_t>(index)];
  // Without a UIMain the id is built from the index, so Gems give "reward/1".
  return "reward/" + std::to_string(index);
}

std::string Reward::RewardName() const {
  // Keeps an out-of-range kind from reading past the array.
  if (!KnownType(rewardType)) return "";
  // Indexed by enumeration value, so the order must follow RewardType.
  static const char* const NAMES[] = {
      "Gold",      "Gem",           "Upgrade Cog",     "Golden Box",           "Cash Multiplier",
      "Time Warp", "Boost Battery", "New merge tiles", "New production slots", "x3 Spins"};
  return NAMES[static_cast<int>(rewardType)];
}

std::string Reward::AmountText() const {
  switch (rewardType) {
    case RewardType::Coins:
    case RewardType::Cogs: return "+" + Currency::ReturnCurrencySuffix(amount);
    case RewardType::Gems: return "x" + Currency::ReturnCurrencySuffix(amount);
    // Literal text, to be kept in step with GOLDEN_BOX_COUNT, as the Spin line is with
    // SPINS_PER_REWARD.
    case RewardType::GoldenBoxes: return "x4";
    case RewardType::IncomeMultiplier: return "Income x5 for 120s";
    case RewardType::TimeWarp: return "You have warped time!";
    case RewardType::Battery: return "Factory Speed boosted for 120s";
    case RewardType::mergeTile: return "New Merge Tiles!";
    case RewardType::productionSlot: return "Unlocked new Production Slot for this machine!";
    case RewardType::Spin: return "x3 Spins !";
  }
  // Reached only by a value outside the enumeration.
  return "";
}

}  // namespace mm
