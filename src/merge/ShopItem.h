// ShopItem: one built shop card. It shows its offer, keeps its buy button enabled only while
// the price can be paid, and turns a tap into a purchase in two halves: the tap asks the open
// shop to validate (shop-validation event); the shop calls PassedValidation, which takes the
// price and hands the paid card to its catalogue. Cards of the machine shops follow the
// machine's card rules (locked, reached, gems, free for an advert) and price their cash cards
// by the tier's purchase count.
// Owns: its parts' texts and pictures (set by the scene), its advert in progress.
// Relies on: ShopManager, MergeMachine (machine cards), MachineShopRules, Currency,
// GameEvents, ItemData, PlayerStats, VFXManager (through the scene context), Adverts (the free
// card).
#pragma once
#include <string>

#include "merge/MachineShopRules.h"
#include "merge/ShopItemData.h"
#include "platform/math/Vec.h"
#include "platform/scene/Component.h"

namespace mm {

class Text;
class Image;
class Button;
class ShopManager;
class MergeMachine;

class ShopItem : public ComponentT<ShopItem> {
 public:
  Text* itemName = nullptr;
  Text* itemDiscription = nullptr;
  Text* itemCost = nullptr;
  Text* itemState = nullptr;
  Image* itemSprite = nullptr;
  Image* itemBuyButtonGraphic = nullptr;
  Image* currencyGraphic = nullptr;
  Image* rvImage = nullptr;
  Button* itemBuyButton = nullptr;
  std::string green = "ui/button/green";
  std::string yellow = "ui/button/orange";
  std::string grey = "ui/button/grey";

  ShopManager* shopManager = nullptr;
  ShopItemData shopItemData;
  int itemIndex = 0;
  int state = 0;
  int priceIncreaseMod = 0;
  MergeMachine* mergeMachine = nullptr;

  // Machine names by machine shop type, as the scene names them.
  static constexpr const char* MACHINE_OBJECT_NAMES[4] = {"MergeIron", "MergeCopper", "MergeGold",
                                                          "MergeDiamond"};
  static constexpr const char* LOCKED_NAME = "?????";
  static constexpr const char* LEVEL_ICON = "reward/9";
  static constexpr const char* FREE_TEXT = "Free";

  void SetupItem(const ShopItemData& _data, ShopManager* _manager, int _index, int _state);
  // The buy button: asks the open shop to validate this card.
  void BuyItem();
  // The shop accepted the card: take the price (or start the advert) and complete it.
  void PassedValidation();
  // The advert of a free card was watched to the end.
  void AdvertFinished();
  void SetupCardColors(Color _color);

  // What this card costs now in its currency: gems for gem cards; on machine cash cards the
  // item cost grown by the tier's purchases; otherwise the item cost.
  double CardPrice() const;
  MachineCardState CardState() const { return static_cast<MachineCardState>(state); }
  int MachineIndex() const;
  bool AdvertPending() const { return advertPending_; }

  void Update() override;
  void OnCloned(const CloneMap& _map) override;
  const char* TypeName() const override { return "ShopItem"; }

 private:
  void ApplyMachineRules();
  void RefreshMachineCard();
  void ShowCost();
  void Complete();

  bool advertPending_ = false;
  // What the texts show now, so that a steady card composes no text.
  int shownState_ = -1;
  double shownPrice_ = -1;
  double shownSale_ = -1;
  double baseSale_ = 0;  // the tier's catalogue sale price, read once at set-up
};

}  // namespace mm
