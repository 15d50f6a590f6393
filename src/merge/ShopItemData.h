// ShopItemData: what one shop card offers — its title, text, prices and picture, and the
// currency it is paid in. A catalogue (ShopManager) holds them in card order.
// Owns: nothing. Relies on: Currency (the type only).
#pragma once
#include <string>

#include "core/Currency.h"

namespace mm {

struct ShopItemData {
  std::string itemName;
  std::string itemDiscription;
  double itemCost = 1;   // cash or cogs
  int itemCostGems = 1;  // gems
  std::string itemSprite;
  // Upgrade catalogue: shown only once the card before it has been bought.
  bool RequiresPreviousBought = false;
  CurrencyType currencyType = CurrencyType::Money;
};

}  // namespace mm
