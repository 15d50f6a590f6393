// ShopInterface: a scrolling list of shop cards over one or more catalogues. Opening it on a
// catalogue throws the old cards away and builds that catalogue's cards; with several
// catalogues (the machine item shop, one per material) it also takes the material's colours.
// Owns: nothing but links to its catalogues and list content.
// Relies on: ShopManager, the scene's interface objects.
#pragma once
#include <vector>

#include "merge/ShopItemData.h"
#include "platform/math/Vec.h"
#include "platform/scene/Component.h"

namespace mm {

class GameObject;
class ShopManager;
class ShopItem;

class ShopInterface : public ComponentT<ShopInterface> {
 public:
  // Children of the list content with this name (alert badges) survive a rebuild.
  static constexpr const char* KEEP_CHILD_NAME = "NewAlert";

  std::vector<ShopManager*> shopManagers;
  GameObject* scrollViewContent = nullptr;
  bool contentSizeFitter = false;
  // Colours of the pop-up per catalogue (background, frame); the tiles take the manager's.
  std::vector<Color> popUpBgColors;
  std::vector<Color> bgColorFrames;

  void OpenShop(int _index);
  // The template data of card `_itemID` of catalogue `_shopID`; an empty card outside.
  ShopItemData GrabShopData(int _shopID, int _itemID) const;
  // The built card at list position `_position` (0 at the top), or nullptr.
  ShopItem* CardAt(int _position) const;

  void OnCloned(const CloneMap& _map) override;
  const char* TypeName() const override { return "ShopInterface"; }
};

}  // namespace mm
