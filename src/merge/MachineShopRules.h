// MachineShopRules: the arithmetic of buying items for a machine's board — which tier the
// direct-buy button sells at a machine level, what a purchase costs after earlier purchases
// of that tier, what state and currency a shop card shows, and the per-tier purchase counts
// kept in the save. Plain functions, so the shop screens and the income estimate agree.
// Owns: nothing (the counts live in "player_merge_" + N + "_boughtIndex").
// Relies on: ItemData, Balancing, SaveData, Currency (the type only).
#pragma once
#include <string>

#include "core/Currency.h"

namespace mm {

// What a machine shop card shows; the numbers are the values the card's state field holds.
enum class MachineCardState {
  ForSale = 0,
  Locked = 1,   // tier above the machine level
  Reached = 3,  // reached but not yet for sale
  AdvertFree = 4,
};

struct MachineCardRule {
  MachineCardState state = MachineCardState::ForSale;
  CurrencyType currency = CurrencyType::Money;
};

class MachineShopRules {
 public:
  static constexpr int MAX_PURCHASE_COUNT = 999;
  static constexpr int COUNT_FIELD_WIDTH = 3;
  static constexpr int DIRECT_BUY_MAX_TIER = 24;

  // The direct-buy tier of a machine level, unclamped (low levels give negative tiers).
  static int DirectBuyTierForLevel(int _machineLevel);

  // base x c^n x d: c is the machine's start curve for tier 0 and its ordinary curve for
  // every other tier, c^n in single precision, d the item discount.
  static double ItemPrice(int _machine, int _tier, double _base, int _purchaseCount);
  // The direct buy's price: the catalogue base price of the tier at the saved count.
  static double DirectBuyPrice(int _machine, int _tier);

  static std::string PurchaseCountKey(int _machine);
  // The saved purchase count of a tier, clamped to 0..999.
  static int PurchaseCount(int _machine, int _tier);
  static void SetPurchaseCount(int _machine, int _tier, int _count);

  // The card rules: tier 0 always cash; above the machine level locked; the tier four below
  // the level free for an advert when the offer is up and the player cannot afford its base
  // price; the top two reached tiers not for sale; the two below them for gems; the rest cash.
  static MachineCardRule CardRule(int _tier, int _machineLevel, bool _advertOfferUp,
                                  bool _canAffordBase);
};

}  // namespace mm
