// MachineShopCatalogue: the cards of the four machine item shops, one per tier — title,
// picture, cash cost and gem cost — read from machineShop.json in the data folder. When the
// file is missing or anything in it is wrong, the built-in cards (the item catalogue's names,
// pictures and base prices, the balancing gem prices) are used and the fault is reported.
// Owns: nothing (returns values). Relies on: DataFile, ItemData, Balancing.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "merge/ShopItemData.h"

namespace mm {

class MachineShopCatalogue {
 public:
  static constexpr const char* MACHINE_SHOP_FILE = "machineShop.json";
  using Cards = std::array<std::vector<ShopItemData>, 4>;

  // Reads catalogue text: {"machines": [4 x {"material", "cards": [{"name", "cashCost",
  // "gemCost", "picture"}]}]} with Iron, Copper, Gold and Diamond in that order, at least one
  // card each, finite non-negative cash costs and whole non-negative gem costs. On failure
  // `_error` says what is wrong and `_out` is left alone.
  static bool Parse(const std::string& _text, Cards& _out, std::string& _error);
  // The built-in cards.
  static Cards BuiltIn();
  // The data folder's file, or the built-in cards when it cannot be used.
  static Cards Load();
};

}  // namespace mm
