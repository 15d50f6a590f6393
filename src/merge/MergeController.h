// MergeController: the one controller of the merge view, the close-up of a machine's board.
// It owns the pointer on the board: a press opens a box or a money box, calls an item back
// from production or picks an item up; a drag carries it; a release moves, swaps, merges,
// sells it in the bin or puts it into a production slot. It runs the merge animation and its
// consequences (experience, discovery, machine level-up, quests) and the merge highlights.
// Two parts have a class each: the help hand (HelpHand) and the machine's item shop, direct
// buy and card shop (ItemShop), whose buy and validation events the controller answers.
// A picked-up item never leaves its cell until the release is resolved, so a drag abandoned
// in any way leaves the board as it was. Cells being merged, swapped or emptied are busy until
// their animation ends: presses on them are ignored, releases on them put the item back, and
// a release while the carried item is still swapping is ignored, so a tap during an animation
// never repeats a sale, a merge or a payout. Every release that changes the board saves it.
// Whether two cells merge is MergeRules' CanMerge, for the release, the highlights and the hand.
// Owns: the drag, the view's open state, its help hand and its item shop.
// Relies on: MergeMachine, MergeSlot, Item, HelpHand, ItemShop, MachineAccessPoint,
// PlayerStats, Currency, ItemData, TutorialGuide, QuestManager, VFXManager, CameraSizing, the
// event bus, the scene context (the machine index, the effects) and the merge and controller
// links for the parts above.
#pragma once
#include <vector>

#include "merge/HelpHand.h"
#include "merge/ItemShop.h"
#include "merge/MergeViewLink.h"
#include "platform/math/Vec.h"
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"
#include "platform/tweens/Tweens.h"
#include "tutorial/TutorialIds.h"

namespace mm {

class Item;
class MergeSlot;
class MergeMachine;
class MergeUI;
class ShopItem;

class MergeController : public ComponentT<MergeController>, public MergeViewLink {
 public:
  // Tutorial components the board answers to while a step runs.
  static constexpr int BOARD_COMPONENTS[] = {-1, 3, 4, 5, 6, 7, 8};
  static constexpr int INTRO_TUTORIAL = tutorial::INTRO;
  static constexpr int TUTORIAL_MERGE_CELL = 6;  // during the intro only this cell's item acts
  static constexpr float SWAP_SECONDS = 0.05f;
  static constexpr float MONEY_BOX_SECONDS = 1.0f;
  static constexpr float LEVEL_UP_DELAY = 0.2f;
  static constexpr float MERGE_SPREAD = 0.7f;
  static constexpr int MERGE_SOUND = 4;
  static constexpr float PRESTIGE_SALE_FACTOR = 3.1f;
  static constexpr int SHOP_LOCK_FREE_LEVEL = 5;  // the shop alert from this machine level

  MergeMachine* machine = nullptr;
  bool machineOpen = false;
  bool disableInput = false;
  Item* carryingItem = nullptr;
  MergeSlot* carryingItemSlot = nullptr;
  // Set by a press (or a panel, through CancelNextRelease) to turn that frame's release into
  // a put-back.
  bool cancelUpEvent = false;
  float period = 0.15f;
  float amplitude = 0.04f;
  bool newItemSafety = false;
  Sequence swapSeq, sizeSeq;
  MergeUI* mergeUI = nullptr;
  GameObject* mergeInGameUI = nullptr;
  GameObject* alert = nullptr;
  GameObject* alertMergeUI = nullptr;
  HelpHand hand;
  ItemShop shop;

  // ---- view ----
  void OpenMergeInterface(MergeMachine* _machine) override;
  void CloseMergeInterface();
  bool IsViewOpenOn(int _machineID) const override;

  // ---- pointer ----
  void SendRayCastDown();
  void OnItemSelected();
  void ReleaseDrag();
  void HighlightMergeSlots();
  void HideMergeSlots();
  void ForceDrop();
  void CancelNextRelease() { cancelUpEvent = true; }
  void ResetNewItemSafety() { newItemSafety = false; }

  // ---- merging ----
  void AnimateToMerge(Item* _carryItem, Item* _slotItem, MergeSlot* _slot,
                      MergeSlot* _carryItemSlot);
  void ItemMerged(Item* _item);

  // ---- production ----
  void UpdateProductionValue();
  void ShopSoldMachineCheck(Item* _item);

  // ---- item shop (ItemShop) ----
  void OpenItemShop() { shop.OpenItemShop(*this); }
  void CloseItemShop(bool _removeAlerts) override { shop.CloseItemShop(*this, _removeAlerts); }
  // The shop's events while it is open.
  void MachineShopItemCheck(int _index, ShopItem* _card) {
    shop.MachineShopItemCheck(*this, _index, _card);
  }
  void MachineShopItemBought(int _index) { shop.MachineShopItemBought(*this, _index); }
  void BuySingleItemButton() { shop.BuySingleItemButton(*this); }
  int GetDirectBuyIndex() const { return ItemShop::GetDirectBuyIndex(*this); }
  int GetDirectBuyIndex(int _whichMachine) const {
    return ItemShop::GetDirectBuyIndex(*this, _whichMachine);
  }
  int ReturnHighestDescovered() const { return ItemShop::ReturnHighestDescovered(*this); }

  // The slot under a screen point on the board's layer, or nullptr (also for colliders that
  // carry no slot, reported through `_hitSomething`).
  static MergeSlot* HitTest(Vec2 _screen, bool* _hitSomething = nullptr);
  // A cell is busy while a merge, swap or money-box payout on it animates.
  bool IsBusy(const MergeSlot* _slot) const;
  // The carried item, or nullptr (also when its object has gone).
  Item* CarriedItem() const;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  const char* TypeName() const override { return "MergeController"; }

 private:
  bool BoardBlockedByTutorial() const;
  void Pulse();
  void PutBack();
  void Forget();
  void Carry(Item* _item, MergeSlot* _origin);
  void PressCell(MergeSlot* _slot);
  void ReleaseOnBin(MergeSlot* _bin, Item* _item);
  void ReleaseOnProduction(MergeSlot* _slot, Item* _item);
  void ReleaseOnCell(MergeSlot* _slot, Item* _item);
  void Swap(MergeSlot* _cell, Item* _item);
  // A short message on the notification strip, for a control that cannot do what was asked.
  void Say(const std::string& _message);
  void CallBackFromProductionSlot(MergeSlot* _production);
  void CallBackToCell(MergeSlot* _cell);
  void SetBusy(const MergeSlot* _slot, bool _busy);
  void ShowSlots(bool _show);
  int BoardIndexOf(const MergeSlot* _slot) const;
  Routine AllowInputNextFrame();
  Routine MoneyBoxRoutine(MergeSlot* _slot, ObjectRef _box);
  Routine LevelUpRoutine(MergeMachine* _machine);

  ObjectRef carryingRef_;
  std::vector<const MergeSlot*> busy_;
  int64_t openedFrame_ = -1;
};

}  // namespace mm
