// ItemShop: the direct buy, opening and closing the card shop and validating its cards. See
// ItemShop.h. The machine's side of a purchase (delivery and the two offers) is in
// MachineItemShop.cpp.
#include "merge/ItemShop.h"

#include <algorithm>
#include <climits>

#include "core/GameEvents.h"
#include "core/ItemData.h"
#include "core/SceneContext.h"
#include "factory/VFXManager.h"
#include "merge/ControllerLinks.h"
#include "merge/MachineAccessPoint.h"
#include "merge/MachineShopRules.h"
#include "merge/MergeController.h"
#include "merge/MergeMachine.h"
#include "merge/MergeSlot.h"
#include "merge/ShopInterface.h"
#include "merge/ShopItem.h"
#include "merge/ShopManager.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UI.h"
#include "progression/PlayerStats.h"
#include "tutorial/TutorialGuide.h"
#include "tutorial/TutorialIds.h"

namespace mm {

namespace {
void PlaySound(int _clip) {
  if (Engine* engine = Engine::Current())
    if (engine->services().sound) engine->services().sound->PlayEffect(_clip);
}

// Without an active event bus the message is dropped.
void Notify(const std::string& _message) {
  if (GameEvents* events = GameEvents::Active())
    events->NotificationEventTrigger(Notification(_message, 0));
}

// The list of the pop-up: the scroll view at child path 0/0/1/0.
ScrollRect* ShopScroll(GameObject* _popup) {
  // Walks down one child index at a time and gives null as soon as a level is missing, so callers
  // must test the result. A changed pop-up hierarchy needs a changed path here.
  GameObject* o = _popup;
  for (int index : {0, 0, 1, 0}) {
    if (!o || o->childCount() <= index) return nullptr;
    o = o->GetChild(index);
  }
  return o ? o->GetComponent<ScrollRect>() : nullptr;
}
}  // namespace

// Gives 0 without an open machine. The result is not limited to the range on sale;
// BuySingleItemButton clamps it.
int ItemShop::GetDirectBuyIndex(const MergeController& _controller) {
  const MergeMachine* machine = _controller.machine;
  return machine ? MachineShopRules::DirectBuyTierForLevel(machine->machineLevel) : 0;
}

// Asks about a machine by index, whether or not it is the open one. A missing access point or
// machine counts as level 0, and the result is not below 0.
int ItemShop::GetDirectBuyIndex(const MergeController& _controller, int _whichMachine) {
  MachineAccessPoint* access = SceneContext::Of(_controller).Find<MachineAccessPoint>();
  MergeMachine* m = access ? access->Machine(_whichMachine) : nullptr;
  return std::max(0, MachineShopRules::DirectBuyTierForLevel(m ? m->machineLevel : 0));
}

// Walks up the tiers and stops at the first one the check answers true for, returning the tier
// before it: a stop at 7 gives 6. A stop at 0 gives -1, so callers must clamp before using it as
// an index.
int ItemShop::ReturnHighestDescovered(const MergeController& _controller) {
  const MergeMachine* machine = _controller.machine;
  if (!machine) return 0;
  const int m = machine->machineID;
  const int last = ItemData::GetLastItemIndex(m);
  for (int i = 0; i < last; ++i)
    if (PlayerStats::DiscoveredNewItemCheckOnly(m, i)) return i - 1;
  return 0;
}

void ItemShop::BuySingleItemButton(MergeController& _controller) {
  MergeMachine* machine = _controller.machine;
  if (!machine) return;
  // While a tutorial blocks the interface, the button works only in the intro tutorial and only
  // when its single-item step is enabled. The tutorial event is sent on this path alone, not for
  // ordinary purchases.
  if (TutorialGuide::IsTutorialComponentDisabled(_controller, -1)) {
    if (!(TutorialGuide::IsTutorialActive(_controller, MergeController::INTRO_TUTORIAL) &&
          !TutorialGuide::IsTutorialComponentDisabled(_controller, tutorial::SINGLE_ITEM_BUY)))
      return;
    GameEvents::Of(_controller).TutorialEventTrigger();
  }
  const int m = machine->machineID;
  const int t =
      std::clamp(GetDirectBuyIndex(_controller), 0, MachineShopRules::DIRECT_BUY_MAX_TIER);
  const int n = MachineShopRules::PurchaseCount(m, t);
  // Checked before any cash is taken, so a full board costs the player nothing.
  if (machine->ReturnFreeSlot() < 0) {
    Notify("Not enough space");
    return;
  }
  // The payment, the price count, the item and the count toward the multi-drop offer reach
  // the disk in one commit.
  PlayerPrefs::HoldCommits();
  // The price is worked out before the purchase count goes up, so this purchase is charged at the
  // old count. Nothing between HoldCommits and ReleaseCommits may return early, or the commits
  // would stay held.
  const bool paid =
      Currency::TakeCurrency(CurrencyType::Money, MachineShopRules::DirectBuyPrice(m, t));
  if (paid) {
    MachineShopRules::SetPurchaseCount(m, t,
                                       std::clamp(n + 1, 1, MachineShopRules::MAX_PURCHASE_COUNT));
    machine->GenerateNewItemShop(t);
  }
  PlayerPrefs::ReleaseCommits();
  // Effects and messages come after the release, so only the saved changes sit inside the hold.
  if (paid) {
    if (VFXManager* vfx = SceneContext::Of(_controller).Find<VFXManager>()) vfx->TriggerCoinBuyPS();
    return;
  }
  Notify("Not enough Money");
  // Show where cash comes from: the first production slot, when nothing produces.
  if (!machine->IsMachineProducing())
    if (MergeSlot* first = machine->ProductionSlot(0)) first->FlashSlot();
}

void ItemShop::OpenItemShop(MergeController& _controller) {
  const MergeMachine* machine = _controller.machine;
  if (!machine || itemShopOpen) return;  // subscribed once: a purchase is delivered once
  if (TutorialGuide::IsTutorialComponentDisabled(_controller, -1)) return;
  // The pop-up is about to cover the board, so a drag in progress is ended and the hint hand is
  // removed first.
  _controller.ForceDrop();
  _controller.hand.Kill();
  // The controller answers the events (its handlers pass them on here), so a controller that
  // goes takes its subscriptions with it.
  GameEvents::Of(_controller)
      .AddShopEvent(
          GameEvents::ShopBuyEvent::Of(&_controller, &MergeController::MachineShopItemBought));
  GameEvents::Of(_controller)
      .AddShopValidationEvent(GameEvents::ShopValidationEvent::Of(
          &_controller, &MergeController::MachineShopItemCheck));
  itemShopOpen = true;
  if (shopInterface) shopInterface->OpenShop(machine->machineID);
  if (itemShopPopup) itemShopPopup->SetActive(true);
  PlaySound(SHOP_OPEN_SOUND);

  const int h = ReturnHighestDescovered(_controller);
  ScrollRect* scroll = itemShopPopup ? ShopScroll(itemShopPopup) : nullptr;
  if (scroll) {
    // Scrolling stays off while the list is placed; EnableShopScrolling turns it on half a second
    // later.
    scroll->vertical = false;
    if (GameObject* content = scroll->liveContent())
      if (auto* rect = content->GetComponent<RectTransform>()) {
        // Each tier moves the list by 200 and the first five do not move it: tier 8 gives 600,
        // while tier 5 or lower gives 0. The wide type keeps the product from overflowing before
        // the clamp.
        const long long y =
            std::clamp<long long>(static_cast<long long>(h) * 200 - 1000, 0, INT_MAX);
        rect->anchoredPosition.y = static_cast<float>(y);
      }
  }
  if (shopInterface)
    if (ShopItem* card = shopInterface->CardAt(std::max(0, h - 5)))
      if (card->itemBuyButton && card->itemBuyButton->gameObject()->childCount() > 0)
        card->itemBuyButton->gameObject()->GetChild(0)->SetActive(true);
  SceneContext::Of(_controller).Links<ControllerLinks>().bringTopBarForward(true);
  // Runs as the controller's routine, because ItemShop is not a component itself.
  _controller.StartCoroutine(EnableShopScrolling());
}

Routine ItemShop::EnableShopScrolling() {
  co_await WaitForSeconds{0.5f};
  // The shop may have been closed during the wait, and a closed list must stay locked.
  if (!itemShopOpen || !itemShopPopup) co_return;
  if (ScrollRect* scroll = ShopScroll(itemShopPopup)) scroll->vertical = true;
}

// May be called when the shop is not open: the handlers are removed and the alert can still be
// cleared, but the pop-up, top bar and closing sound are left alone.
void ItemShop::CloseItemShop(MergeController& _controller, bool _removeAlerts) {
  GameEvents::Of(_controller)
      .RemoveShopEvent(
          GameEvents::ShopBuyEvent::Of(&_controller, &MergeController::MachineShopItemBought));
  GameEvents::Of(_controller)
      .RemoveShopValidationEvent(GameEvents::ShopValidationEvent::Of(
          &_controller, &MergeController::MachineShopItemCheck));
  const bool wasOpen = itemShopOpen;
  // Cleared before the rest of the closing work; from here a late buy event or the pending scroll
  // routine does nothing.
  itemShopOpen = false;
  ControllerLinks& links = SceneContext::Of(_controller).Links<ControllerLinks>();
  // The alert goes off only while the merge view is open on a machine, as that machine's ID
  // selects the alert.
  if (_removeAlerts && _controller.machineOpen && _controller.machine)
    links.toggleShopAlert(_controller.machine->machineID, false);
  if (!wasOpen) return;
  if (itemShopPopup) {
    if (ScrollRect* scroll = ShopScroll(itemShopPopup)) scroll->vertical = false;
    itemShopPopup->SetActive(false);
  }
  links.bringTopBarForward(false);
  PlaySound(SHOP_CLOSE_SOUND);
}

void ItemShop::MachineShopItemCheck(const MergeController& _controller, int _index,
                                    ShopItem* _card) {
  const MergeMachine* machine = _controller.machine;
  if (!machine || !_card) return;
  // Only this machine's cards are ours to validate.
  if (_card->MachineIndex() != machine->machineID) return;
  if (machine->ReturnFreeSlot() < 0) {
    Notify("Not enough space");
    return;
  }
  // The machine's level is the highest index on sale: at level 4, card 4 passes and card 5 is
  // refused.
  if (machine->machineLevel < _index) {
    Notify("You have not discovered this item");
    return;
  }
  // Reached only when both checks pass; a refused card gets no call back.
  _card->PassedValidation();
}

// Takes no cash and does not look for a free cell again; it only delivers, passing the index on as
// the tier, as the direct buy does. An event that arrives after closing is ignored.
void ItemShop::MachineShopItemBought(const MergeController& _controller, int _index) {
  if (!_controller.machine || !itemShopOpen) return;
  PlayerPrefs::HoldCommits();  // the item and the count toward the multi-drop offer together
  _controller.machine->GenerateNewItemShop(_index);
  PlayerPrefs::ReleaseCommits();
}

}  // namespace mm
