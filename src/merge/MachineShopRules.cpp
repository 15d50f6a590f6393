// MachineShopRules: tiers, prices and card states of the machine item shops. See the header.
#include "merge/MachineShopRules.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/Balancing.h"
#include "core/ItemData.h"
#include "core/SaveData.h"
#include "progression/PlayerStats.h"

namespace mm {

// The offset grows with the level, so the tier sold rises more slowly than the level but never
// drops. Levels 8 and 9 both give 3, 10 and 11 both give 4, 12 and 13 both give 5. Levels below 5
// fall to the last line, so level 4 gives -4, and callers must be ready for a negative tier.
int MachineShopRules::DirectBuyTierForLevel(int _machineLevel) {
  if (_machineLevel >= 5 && _machineLevel <= 8) return _machineLevel - 5;
  if (_machineLevel == 9 || _machineLevel == 10) return _machineLevel - 6;
  if (_machineLevel == 11 || _machineLevel == 12) return _machineLevel - 7;
  return _machineLevel - 8;
}

double MachineShopRules::ItemPrice(int _machine, int _tier, double _base, int _purchaseCount) {
  const int m = std::clamp(_machine, 0, 3);
  const float curve =
      _tier == 0 ? Balancing::machineStartPriceCurves[m] : Balancing::machinePriceCurves[m];
  // A negative count is priced as none bought, where the power is 1 and only the base and the
  // discount remain. With a curve of 1.5 and a count of 2, a base of 100 would cost 225 before the
  // discount.
  const int n = std::clamp(_purchaseCount, 0, MAX_PURCHASE_COUNT);
  // The growth is taken in single precision, as the prices have always been.
  const float growth = std::pow(curve, static_cast<float>(n));
  return _base * static_cast<double>(growth) *
         static_cast<double>(PlayerStats::ReturnItemDiscount());
}

double MachineShopRules::DirectBuyPrice(int _machine, int _tier) {
  return ItemPrice(_machine, _tier, ItemData::GetItem(_machine, _tier).basePrice,
                   PurchaseCount(_machine, _tier));
}

// The text is a save key: changing its form would leave counts already saved under the old one
// unread.
std::string MachineShopRules::PurchaseCountKey(int _machine) {
  return "player_merge_" + std::to_string(_machine) + "_boughtIndex";
}

namespace {
// The four machines' keys, made once: the merge view asks for the price on show every frame.
const std::string* MachinePurchaseCountKey(int _machine) {
  static const std::array<std::string, 4> KEYS = [] {
    std::array<std::string, 4> keys;
    for (int m = 0; m < 4; ++m)
      keys[static_cast<size_t>(m)] = MachineShopRules::PurchaseCountKey(m);
    return keys;
  }();
  return _machine >= 0 && _machine < 4 ? &KEYS[static_cast<size_t>(_machine)] : nullptr;
}
}  // namespace

int MachineShopRules::PurchaseCount(int _machine, int _tier) {
  const std::string* known = MachinePurchaseCountKey(_machine);
  // Built only for a machine outside 0..3, and named so that the reference below stays valid
  // through the read.
  const std::string key = known ? std::string() : PurchaseCountKey(_machine);
  const std::string& used = known ? *known : key;
  const int n = SaveData::SaveGetSplitStringValue(SaveData::SaveGetStringView(used), _tier,
                                                  COUNT_FIELD_WIDTH, used);
  return std::clamp(n, 0, MAX_PURCHASE_COUNT);
}

// The upper limit of 999 is also the largest number that fits the three-character field.
void MachineShopRules::SetPurchaseCount(int _machine, int _tier, int _count) {
  SaveData::SaveSetSplitStringValue(_tier, std::clamp(_count, 0, MAX_PURCHASE_COUNT),
                                    PurchaseCountKey(_machine), COUNT_FIELD_WIDTH);
}

// The order of the tests decides the card. At level 10, tiers 1 to 5 sell for cash, 6 for cash or
// an advert, 7 and 8 for gems, 9 and 10 are reached and 11 is locked.
MachineCardRule MachineShopRules::CardRule(int _tier, int _machineLevel, bool _advertOfferUp,
                                           bool _canAffordBase) {
  const int t = _tier, level = _machineLevel;
  // Tested first because at level 4 tier 0 is also four below the level, and at level 1 it would
  // count as reached.
  if (t == 0) return {MachineCardState::ForSale, CurrencyType::Money};
  if (t > level) return {MachineCardState::Locked, CurrencyType::Money};
  if (t == level - 4) {
    if (_advertOfferUp && !_canAffordBase)
      return {MachineCardState::AdvertFree, CurrencyType::Money};
    return {MachineCardState::ForSale, CurrencyType::Money};
  }
  // Must come before the gem test, which these two tiers would also pass.
  if (t == level || t == level - 1) return {MachineCardState::Reached, CurrencyType::Money};
  if (t >= level - 3) return {MachineCardState::ForSale, CurrencyType::Gems};
  return {MachineCardState::ForSale, CurrencyType::Money};
}

}  // namespace mm
