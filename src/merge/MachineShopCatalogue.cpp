// MachineShopCatalogue: reading and checking the machine shop cards. See the header.
#include "merge/MachineShopCatalogue.h"

#include <cmath>

#include "core/Balancing.h"
#include "core/DataFile.h"
#include "core/GameConstants.h"
#include "core/ItemData.h"

namespace mm {

namespace {
constexpr const char* FAIL_MESSAGE = "Machine shop cards not loaded from";

// Each failure uses the comma operator to set `_error` and return false in one statement. The
// texts are sentence endings that Parse completes, as in "Iron card 2 is not an object". `_out` is
// written only after every check has passed.
bool CardFrom(const nlohmann::json& _card, ShopItemData& _out, std::string& _error) {
  if (!_card.is_object()) return _error = "is not an object", false;
  const auto name = _card.find("name");
  const auto cash = _card.find("cashCost");
  const auto gems = _card.find("gemCost");
  const auto picture = _card.find("picture");
  if (name == _card.end() || !name->is_string()) return _error = "has no text \"name\"", false;
  if (picture == _card.end() || !picture->is_string())
    return _error = "has no text \"picture\"", false;
  if (cash == _card.end() || !cash->is_number())
    return _error = "has no number \"cashCost\"", false;
  const double cost = cash->get<double>();
  if (!std::isfinite(cost) || cost < 0) return _error = "has a negative or endless cashCost", false;
  // A cost written as 5.0 is refused, since JSON reads it as a floating-point number. The upper
  // limit is tested on the long long, before the cast to int below could cut the value.
  if (gems == _card.end() || !gems->is_number_integer() || gems->get<long long>() < 0 ||
      gems->get<long long>() > 1000000000)
    return _error = "has no whole, non-negative \"gemCost\"", false;
  _out.itemName = name->get<std::string>();
  _out.itemSprite = picture->get<std::string>();
  _out.itemCost = cost;
  _out.itemCostGems = static_cast<int>(gems->get<long long>());
  _out.currencyType = CurrencyType::Money;
  return true;
}

// The gem limits repeat those in CardFrom, so change both together. The upper limit on cash stands
// only here.
constexpr NumberRange SHOP_RANGES[] = {
    {"/machines/*/cards/*/cashCost", 0, 1e30},
    {"/machines/*/cards/*/gemCost", 0, 1000000000},
};
}  // namespace

// Fills a local set and moves it out at the very end, so one bad card rejects the whole text and
// leaves `_out` as the caller had it.
bool MachineShopCatalogue::Parse(const std::string& _text, Cards& _out, std::string& _error) {
  nlohmann::json doc;
  if (!ParseJsonText(_text, doc, _error)) return false;
  if (!doc.is_object() || !doc.contains("machines") || !doc["machines"].is_array())
    return _error = "no \"machines\" list", false;
  const auto& machines = doc["machines"];
  if (machines.size() != 4) return _error = "\"machines\" must list the four machines", false;
  Cards cards;
  for (int m = 0; m < 4; ++m) {
    const auto& machine = machines[static_cast<size_t>(m)];
    // The position in the list is the machine id, so the materials must come in id order; a
    // swapped pair is refused instead of giving one machine the other's cards.
    const std::string expected = GameConstants::ReturnMaterialName(m);
    // A comparison, not value(), which throws on a "material" that is not text.
    if (!machine.is_object() || !machine.contains("material") || machine["material"] != expected)
      return _error = "machine " + std::to_string(m) + " is not \"" + expected + "\"", false;
    // `machine` is const, and reading a missing key from a const JSON object is undefined, so
    // contains() has to come first.
    if (!machine.contains("cards") || !machine["cards"].is_array() || machine["cards"].empty())
      return _error = expected + " has no cards", false;
    for (size_t t = 0; t < machine["cards"].size(); ++t) {
      ShopItemData card;
      std::string why;
      if (!CardFrom(machine["cards"][t], card, why))
        return _error = expected + " card " + std::to_string(t) + " " + why, false;
      cards[static_cast<size_t>(m)].push_back(std::move(card));
    }
  }
  _out = std::move(cards);
  return true;
}

MachineShopCatalogue::Cards MachineShopCatalogue::BuiltIn() {
  Cards cards;
  for (int m = 0; m < 4; ++m) {
    // One card per discoverable tier, so the top tier never shows the card below it.
    const int tiers = std::max(ItemData::GetLastTierIndex(m) + 1, ItemData::GetLastItemIndex(m));
    for (int t = 0; t < tiers; ++t) {
      const ItemCard item = ItemData::GetItem(m, t);
      ShopItemData card;
      card.itemName = item.displayName;
      card.itemSprite = "item/" + std::to_string(m) + "/" + std::to_string(t);
      card.itemCost = item.basePrice;
      card.itemCostGems = Balancing::GetShopGemPrice(t);
      cards[static_cast<size_t>(m)].push_back(card);
    }
  }
  return cards;
}

MachineShopCatalogue::Cards MachineShopCatalogue::Load() {
  // The built-in cards go in first so there is a full set to fall back on. Parse replaces that set
  // as a whole; it never mixes cards from the file with built-in ones.
  Cards cards = BuiltIn();
  LoadDataFile(MACHINE_SHOP_FILE, FAIL_MESSAGE, SHOP_RANGES, Parse, cards);
  return cards;
}

}  // namespace mm
