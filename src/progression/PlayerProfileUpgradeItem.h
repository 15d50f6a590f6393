// PlayerProfileUpgradeItem: one row of the profile's active upgrades — the item discount, the
// belt, drill and production speeds bought in the upgrade shop, and the store's higher
// earnings. A row shows only while its multiplier does something, and a shown row hides the
// "no upgrades yet" notice.
// Owns: nothing. Relies on: PlayerStats (the multipliers).
#pragma once
#include <string>

#include "platform/scene/Component.h"

namespace mm {

class GameObject;
class Image;
class Text;

enum class ProfileUpgradeRow {
  Discount = 0,
  Belts = 1,
  Extraction = 2,
  Production = 3,
  Earnings = 4
};

class PlayerProfileUpgradeItem : public ComponentT<PlayerProfileUpgradeItem> {
 public:
  ProfileUpgradeRow index = ProfileUpgradeRow::Discount;
  Image* upgradeGraphic = nullptr;
  Text* textBox = nullptr;
  GameObject* noBoostsText = nullptr;  // optional

  // The row's value text, or "" when its multiplier is 1 (the row is hidden).
  static std::string ValueText(ProfileUpgradeRow _row, float _multiplier);
  static float Multiplier(ProfileUpgradeRow _row);
  void Refresh();

  void OnEnable() override { Refresh(); }
  void OnCloned(const CloneMap& _map) override;
  const char* TypeName() const override { return "PlayerProfileUpgradeItem"; }
};

}  // namespace mm
