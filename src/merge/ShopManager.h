// ShopManager: one catalogue of shop cards (a machine's items, or the upgrades) and the
// building of its cards under a list. A machine catalogue shows every card in order; the
// upgrade catalogue shows only what can be bought next in each chain and remembers bought
// cards in "shop_unlocks_4". A paid card comes back here and leaves as the shop-buy event.
// Owns: its card data and the cards it builds (children of the list content).
// Relies on: ShopItem, SaveData, GameEvents, the scene's card template.
#pragma once
#include <string>
#include <vector>

#include "merge/ShopItemData.h"
#include "platform/math/Vec.h"
#include "platform/scene/Component.h"

namespace mm {

class GameObject;
class ShopItem;

class ShopManager : public ComponentT<ShopManager> {
 public:
  enum class Shop {
    ShopMergeIron = 0,
    ShopMergeCopper = 1,
    ShopMergeGold = 2,
    ShopMergeDiamond = 3,
    ShopUpgrades = 4
  };
  static constexpr float CARD_HEIGHT = 310;
  static constexpr float LARGE_CARD_STEP = 300;
  static constexpr float UPGRADE_LIST_BASE_HEIGHT = 1210;

  std::vector<ShopItemData> shopItemData;
  Shop shopType = Shop::ShopMergeIron;
  bool boostShop = false;
  GameObject* scrollViewContent = nullptr;
  // The card made for each entry: its first child carries the ShopItem.
  GameObject* cardTemplate = nullptr;
  Color tileColor = Color::White();

  bool IsMachineShop() const { return static_cast<int>(shopType) <= 3; }
  static std::string ShopUnlocksKey(Shop _shop);
  // The bought mark of card `_index` of the upgrade catalogue.
  bool IsBought(int _index) const;

  void SetupShop(GameObject* _content);
  void RefreshShopDisplay();
  ShopItem* DrawShopItem(int _index, int _yOffset, GameObject* _content, int _state);
  ShopItem* DrawShopItemLarge(int _index, int _yOffset, GameObject* _content, int _state);
  // A card has been paid: raise the shop-buy event; the upgrade catalogue also marks it
  // bought and rebuilds its list so that the next card of the chain shows.
  void BoughtItem(int _index);

  void OnCloned(const CloneMap& _map) override;
  const char* TypeName() const override { return "ShopManager"; }

 private:
  ShopItem* MakeCard(int _index, GameObject* _content, int _state);
};

}  // namespace mm
