// UpgradeCatalogue: reading and checking the upgrade cards. See the header.
#include "merge/UpgradeCatalogue.h"

#include "core/DataFile.h"

namespace mm {

namespace {
// Turns JSON text into the upgrade shop's cards, with a built-in list to fall back on. Load fills
// its result from BuiltIn, then gives LoadDataFile that list and Parse, which runs CardFrom on
// each entry and replaces the list only when all have passed. Card order carries meaning: bought
// marks are stored by position, and UpgradesUI takes the chain from position / 10 and the step
// from position % 10, so moving a card changes what buying it gives.
constexpr const char* FAIL_MESSAGE = "Upgrade cards not loaded from";
// Also keeps a gem cost within a 32-bit int, which the cast in CardFrom depends on.
constexpr long long MAX_COST = 1000000000;

// Each failure sets the reason and returns false through the comma operator. No field of _out is
// written until the last check has passed.
bool CardFrom(const nlohmann::json& _card, ShopItemData& _out, std::string& _error) {
  if (!_card.is_object()) return _error = "is not an object", false;
  for (const char* key : {"name", "text", "picture", "currency"})
    if (!_card.contains(key) || !_card[key].is_string())
      return _error = std::string("has no text \"") + key + "\"", false;
  if (!_card.contains("requiresPrevious") || !_card["requiresPrevious"].is_boolean())
    return _error = "has no true/false \"requiresPrevious\"", false;
  // operator[] of a const document must not be asked for a key it lacks (undefined behaviour).
  if (!_card.contains("cost")) return _error = "has no whole \"cost\" from 1", false;
  const auto& cost = _card["cost"];
  // The type is tested first because get would throw on a text value. A cost written 12.0 is
  // refused too, as it parses as a floating-point number.
  if (!cost.is_number_integer() || cost.get<long long>() < 1 || cost.get<long long>() > MAX_COST)
    return _error = "has no whole \"cost\" from 1", false;
  const std::string currency = _card["currency"].get<std::string>();
  if (currency == "Cogs") {
    _out.currencyType = CurrencyType::Cogs;
    _out.itemCost = static_cast<double>(cost.get<long long>());
  } else if (currency == "Gems") {
    _out.currencyType = CurrencyType::Gems;
    // Only the field of the card's own currency is set; itemCost keeps its default of 1 on a gem
    // card.
    _out.itemCostGems = static_cast<int>(cost.get<long long>());
  } else {
    return _error = "is paid in \"" + currency + "\" (Cogs or Gems)", false;
  }
  _out.itemName = _card["name"].get<std::string>();
  _out.itemDiscription = _card["text"].get<std::string>();
  _out.itemSprite = _card["picture"].get<std::string>();
  _out.RequiresPreviousBought = _card["requiresPrevious"].get<bool>();
  return true;
}

// Shares MAX_COST with CardFrom, so the two limits stay equal when it changes.
constexpr NumberRange UPGRADE_RANGES[] = {{"/cards/*/cost", 1, MAX_COST}};
}  // namespace

bool UpgradeCatalogue::Parse(const std::string& _text, std::vector<ShopItemData>& _out,
                             std::string& _error) {
  nlohmann::json doc;
  if (!ParseJsonText(_text, doc, _error)) return false;
  if (!doc.is_object() || !doc.contains("cards") || !doc["cards"].is_array())
    return _error = "no \"cards\" list", false;
  const auto& list = doc["cards"];
  // The message spells the limit out, so a new MAX_CARDS needs new wording as well.
  if (list.size() > MAX_CARDS) return _error = "more than 50 cards", false;
  std::vector<ShopItemData> cards;
  for (size_t i = 0; i < list.size(); ++i) {
    ShopItemData card;
    std::string why;
    // Positions in the message count from 0: "card 3" is the fourth entry.
    if (!CardFrom(list[i], card, why))
      return _error = "card " + std::to_string(i) + " " + why, false;
    cards.push_back(std::move(card));
  }
  // Reached only with a fully checked list, so one bad card leaves the caller's cards as they
  // were.
  _out = std::move(cards);
  return true;
}

// Card k of chain g lands at position g * 10 + k. "Fast Belts 3" (g 1, k 2) is position 12 and
// costs 25 cogs; UpgradesBuyEvent reads 12 as chain 1, step 2 and sets a belt speed of 1.15.
std::vector<ShopItemData> UpgradeCatalogue::BuiltIn() {
  // The shipped chains, should the file be unusable: the same four chains of ten.
  static const char* NAMES[4] = {"Bargain Hunter", "Fast Belts", "Deep Drills", "Busy Machines"};
  static const char* PICTURES[4] = {"icon/cash", "item/0/7", "item/0/12", "item/0/17"};
  static const int COGS[8] = {5, 12, 25, 50, 100, 200, 400, 800};
  static const int GEMS[2] = {150, 300};
  std::vector<ShopItemData> cards;
  for (int g = 0; g < 4; ++g)
    for (int k = 0; k < 10; ++k) {
      ShopItemData card;
      card.itemName = std::string(NAMES[g]) + " " + std::to_string(k + 1);
      card.itemSprite = PICTURES[g];
      // The first card of each chain is free of the flag; otherwise a chain would wait for the
      // last card of the one before it.
      card.RequiresPreviousBought = k > 0;
      if (k < 8) {
        card.currencyType = CurrencyType::Cogs;
        card.itemCost = COGS[k];
      } else {
        card.currencyType = CurrencyType::Gems;
        // Steps 8 and 9 are the gem cards, at 150 and 300.
        card.itemCostGems = GEMS[k - 8];
      }
      cards.push_back(card);
    }
  return cards;
}

std::vector<ShopItemData> UpgradeCatalogue::Load() {
  // Filled before the read, since Parse leaves the list alone when it fails.
  std::vector<ShopItemData> cards = BuiltIn();
  LoadDataFile(UPGRADES_FILE, FAIL_MESSAGE, UPGRADE_RANGES, Parse, cards);
  return cards;
}

}  // namespace mm
