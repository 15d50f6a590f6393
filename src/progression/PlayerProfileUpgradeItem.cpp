// PlayerProfileUpgradeItem: a row of the profile's active upgrades. See the header.
#include "progression/PlayerProfileUpgradeItem.h"

#include <cmath>
#include <cstdio>

#include "platform/scene/GameObject.h"
#include "platform/ui/UI.h"
#include "progression/PlayerStats.h"

namespace mm {

// Shows one PlayerStats multiplier as a percentage, or hides the row when there is nothing to
// show. Refresh, run on each enable, picks the multiplier by index and passes it to ValueText,
// whose empty string is the signal to hide.
void PlayerProfileUpgradeItem::OnCloned(const CloneMap& _map) {
  upgradeGraphic = _map.Remap(upgradeGraphic);
  textBox = _map.Remap(textBox);
  noBoostsText = _map.Remap(noBoostsText);
}

float PlayerProfileUpgradeItem::Multiplier(ProfileUpgradeRow _row) {
  switch (_row) {
    case ProfileUpgradeRow::Discount: return PlayerStats::upgradeItemDiscount;
    case ProfileUpgradeRow::Belts: return PlayerStats::upgradeBeltsSpeed;
    case ProfileUpgradeRow::Extraction: return PlayerStats::upgradeExtractionSpeed;
    case ProfileUpgradeRow::Production: return PlayerStats::upgradeProductionSpeed;
    case ProfileUpgradeRow::Earnings: return PlayerStats::upgradeHigherEarnings;
  }
  // A value outside the enum gets the neutral 1, which ValueText turns into a hidden row.
  return 1;
}

std::string PlayerProfileUpgradeItem::ValueText(ProfileUpgradeRow _row, float _multiplier) {
  if (_multiplier == 1.0f || !std::isfinite(_multiplier)) return "";
  // Whole percentages round halves to the even neighbour (the default rounding mode).
  const double value = static_cast<double>(_multiplier);
  // A discount counts down from 1, so 0.85 reads "15 %"; the speeds below count up, so 1.25 reads
  // "25 %".
  if (_row == ProfileUpgradeRow::Discount)
    return std::to_string(static_cast<long long>(std::nearbyint((1 - value) * 100))) + " %";
  if (_row != ProfileUpgradeRow::Earnings)
    return std::to_string(static_cast<long long>(std::nearbyint((value - 1) * 100))) + " %";
  char text[32];
  // Earnings keep up to two decimals: 1.125 gives "12.50" and then "12.5 %".
  std::snprintf(text, sizeof text, "%.2f", (value - 1) * 100);
  std::string s = text;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s + " %";
}

void PlayerProfileUpgradeItem::Refresh() {
  const std::string value = ValueText(index, Multiplier(index));
  const bool shown = !value.empty();
  if (upgradeGraphic) upgradeGraphic->gameObject()->SetActive(shown);
  if (textBox) {
    textBox->gameObject()->SetActive(shown);
    textBox->text = value;
  }
  // A hidden row leaves the notice alone, as it cannot tell whether another row is showing.
  if (shown && noBoostsText) noBoostsText->SetActive(false);
}

}  // namespace mm
