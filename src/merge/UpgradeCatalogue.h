// UpgradeCatalogue: the upgrade shop's cards, by position (the card's flag in
// "shop_unlocks_4"), read from upgrades.json in the data folder. A file that is missing or
// wrong anywhere leaves the built-in cards in place and is reported.
// Owns: nothing (returns values). Relies on: DataFile.
#pragma once
#include <string>
#include <vector>

#include "merge/ShopItemData.h"

namespace mm {

class UpgradeCatalogue {
 public:
  static constexpr const char* UPGRADES_FILE = "upgrades.json";
  static constexpr int MAX_CARDS = 50;  // flag positions scanned at start

  // {"cards": [{"name", "text", "picture", "requiresPrevious", "currency": "Cogs"|"Gems",
  // "cost": whole number >= 1}]}, at most MAX_CARDS. On failure `_error` says why and `_out`
  // is left alone.
  static bool Parse(const std::string& _text, std::vector<ShopItemData>& _out, std::string& _error);
  static std::vector<ShopItemData> BuiltIn();
  static std::vector<ShopItemData> Load();
};

}  // namespace mm
