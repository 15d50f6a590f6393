// ItemShop: the merge view's item shop. The direct buy sells the machine's direct-buy tier
// for cash into the first free cell; the card shop is a pop-up list of every tier, opened over
// the board (the board takes no input meanwhile) and scrolled to the highest tier found so
// far. While it is open the controller answers the shop's buy and validation events, and a
// card is bought only for a free cell and an item already discovered. The machine's side of
// a purchase (delivery and the two offers) is MergeMachine::GenerateNewItemShop.
// Owns: the shop's open state; the pop-up and its list are the scene's.
// Relies on: MergeController (the open machine, the drag, the hand, its routines),
// MergeMachine, MachineAccessPoint, MachineShopRules, ShopInterface, ShopItem, Currency,
// PlayerStats, ItemData, TutorialGuide, VFXManager, the event bus and the controller links.
#pragma once
#include "platform/routines/Routine.h"

namespace mm {

class GameObject;
class MergeController;
class ShopInterface;
class ShopItem;

class ItemShop {
 public:
  static constexpr int SHOP_OPEN_SOUND = 7;
  static constexpr int SHOP_CLOSE_SOUND = 2;

  bool itemShopOpen = false;
  GameObject* itemShopPopup = nullptr;
  ShopInterface* shopInterface = nullptr;  // the item shop's list (scroll view 0/0/1/0)

  void OpenItemShop(MergeController& _controller);
  void CloseItemShop(MergeController& _controller, bool _removeAlerts);
  void MachineShopItemCheck(const MergeController& _controller, int _index, ShopItem* _card);
  void MachineShopItemBought(const MergeController& _controller, int _index);
  void BuySingleItemButton(MergeController& _controller);
  static int GetDirectBuyIndex(const MergeController& _controller);
  static int GetDirectBuyIndex(const MergeController& _controller, int _whichMachine);
  static int ReturnHighestDescovered(const MergeController& _controller);

 private:
  Routine EnableShopScrolling();
};

}  // namespace mm
