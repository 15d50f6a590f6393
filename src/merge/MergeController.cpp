// MergeController: the merge view, the board's pointer handling and merging. The help hand is
// HelpHand, the item shop ItemShop. See the header.
#include "merge/MergeController.h"

#include <algorithm>
#include <cmath>

#include "core/CameraSizing.h"
#include "core/Currency.h"
#include "core/DesignEvents.h"
#include "core/GameConstants.h"
#include "core/GameEvents.h"
#include "core/ItemData.h"
#include "core/SaleValue.h"
#include "core/SaveData.h"
#include "core/SceneContext.h"
#include "factory/VFXManager.h"
#include "merge/ControllerLinks.h"
#include "merge/Item.h"
#include "merge/MachineAccessPoint.h"
#include "merge/MergeLinks.h"
#include "merge/MergeMachine.h"
#include "merge/MergeRules.h"
#include "merge/MergeSlot.h"
#include "platform/camera/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics2D.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/ComponentRef.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "progression/PlayerStats.h"
#include "progression/PrestigeSystem.h"
#include "rewards/QuestManager.h"
#include "tutorial/TutorialGuide.h"
#include "tutorial/TutorialIds.h"

namespace mm {

MM_LINK_TABLE(ControllerLinks);

namespace {
void PlaySound(int _clip) {
  if (Engine* engine = Engine::Current())
    if (engine->services().sound) engine->services().sound->PlayEffect(_clip);
}

void Vibrate() {
  if (Engine* engine = Engine::Current())
    if (engine->services().haptics && engine->services().haptics->IsEnabled())
      engine->services().haptics->Play(HapticPattern::LightImpact);
}

bool Restricts() { return TutorialGuide::IsTutorialComponentDisabled(SceneContext::Active(), -1); }
bool Allows(int _component) {
  return !TutorialGuide::IsTutorialComponentDisabled(SceneContext::Active(), _component);
}
bool Running(int _tutorial) {
  return TutorialGuide::IsTutorialActive(SceneContext::Active(), _tutorial);
}

GameObject* Highlight(MergeSlot* _slot) {
  GameObject* o = _slot->gameObject();
  return o->childCount() > MergeSlot::HIGHLIGHT_CHILD ? o->GetChild(MergeSlot::HIGHLIGHT_CHILD)
                                                      : nullptr;
}

float PrestigeSellMod(int _machine) { return PrestigeSystem::SellModOrNeutral(_machine); }
}  // namespace

// ---------------------------------------------------------------- lifecycle

void MergeController::Awake() {
  SceneContext& context = SceneContext::Of(*this);
  // The first controller of a scene is the one the board and the panels talk to.
  if (!context.Find<MergeController>()) context.Provide(this);
  if (MachineAccessPoint* access = context.Find<MachineAccessPoint>(); access && !access->view)
    access->view = this;
  if (hand.uiHand) hand.Kill();
}

void MergeController::Start() {
  // The machines may have woken after the controller: link them now.
  MachineAccessPoint* access = SceneContext::Of(*this).Find<MachineAccessPoint>();
  if (!access) return;
  if (!access->view) access->view = this;
}

void MergeController::OnDestroy() {
  GameEvents::Of(*this).RemoveShopEvent(
      GameEvents::ShopBuyEvent::Of(this, &MergeController::MachineShopItemBought));
  GameEvents::Of(*this).RemoveShopValidationEvent(
      GameEvents::ShopValidationEvent::Of(this, &MergeController::MachineShopItemCheck));
  SceneContext& context = SceneContext::Of(*this);
  if (MachineAccessPoint* access = context.Find<MachineAccessPoint>();
      access && access->view == this)
    access->view = nullptr;
  context.Withdraw(this);
}

// ---------------------------------------------------------------- view

bool MergeController::IsViewOpenOn(int _machineID) const {
  return machineOpen && machine && machine->machineID == _machineID;
}

void MergeController::ShowSlots(bool _show) {
  if (!machine) return;
  for (MergeSlot* slot : machine->slots) {
    if (!slot) continue;
    const bool lockedCell = !slot->produceSlot && slot->state == SlotState::Locked;
    slot->gameObject()->SetActive(_show && !lockedCell);
    if (_show)
      slot->ShowItems();
    else
      slot->HideItems();
  }
  if (machine->binSlot) machine->binSlot->gameObject()->SetActive(_show);
  if (machine->viewRoot) machine->viewRoot->SetActive(_show);
}

void MergeController::OpenMergeInterface(MergeMachine* _machine) {
  if (!_machine) return;
  if (machineOpen && machine && machine != _machine) ShowSlots(false);
  Forget();
  // Busy cells stay busy across a reopening: their animations and payouts are still running,
  // and each clears its own cells when it ends.
  machine = _machine;
  machineOpen = true;
  disableInput = true;
  openedFrame_ = Time::frameCount();
  cancelUpEvent = false;
  hand.Restart();
  ShowSlots(true);
  HideMergeSlots();
  SceneContext& context = SceneContext::Of(*this);
  context.Links<ControllerLinks>().setupOnOpening(machine->machineID, machine->machineLevel);
  if (mergeInGameUI) mergeInGameUI->SetActive(true);
  if (MachineAccessPoint* access = context.Find<MachineAccessPoint>())
    access->openedMachineIndex = machine->machineID;
  UpdateProductionValue();
  context.Links<MergeLinks>().updateSlotUI();
  context.Links<ControllerLinks>().goToMachineUI();
  context.Links<MergeLinks>().updateProgressBar(true, machine->GetBoardProgress(),
                                                machine->machineLevel);
}

void MergeController::CloseMergeInterface() {
  if (!machineOpen) return;
  if (MachineAccessPoint* access = SceneContext::Of(*this).Find<MachineAccessPoint>())
    access->openedMachineIndex = -1;
  if (mergeInGameUI) mergeInGameUI->SetActive(false);
  hand.Kill();
  HideMergeSlots();
  // The drag is abandoned; the item never left its cell.
  Forget();
  if (machine) machine->CloseInterface();
  machineOpen = false;
  CloseItemShop(false);
  ShowSlots(false);
  CameraSizing::Of(*this).CameraSize(false);
}

// ---------------------------------------------------------------- per frame

bool MergeController::BoardBlockedByTutorial() const {
  if (!TutorialGuide::IsTutorialActive(*this, -1)) return false;
  for (int c : BOARD_COMPONENTS)
    if (Allows(c)) return false;
  return true;
}

void MergeController::Update() {
  if (!machineOpen || shop.itemShopOpen || !machine) return;
  if (disableInput) {
    // The tap that opened the view belongs to the world, not to the board.
    if (Time::frameCount() == openedFrame_) return;
    disableInput = false;
  }
  if (BoardBlockedByTutorial()) return;

  Pulse();
  hand.Tick(*this, *machine, Time::deltaTime());
  cancelUpEvent = false;
  if (Input::GetMouseButtonDown()) SendRayCastDown();
  if (Input::GetMouseButton() && CarriedItem()) OnItemSelected();
  if (Input::GetMouseButtonUp()) ReleaseDrag();
}

void MergeController::Pulse() {
  const float s =
      0.6f + amplitude * std::sin(static_cast<float>(Time::timeSinceLevelLoad()) / period);
  const int cells = machine->CellCount();
  for (int i = 0; i < cells && i < static_cast<int>(machine->slots.size()); ++i) {
    MergeSlot* slot = machine->slots[static_cast<size_t>(i)];
    if (!slot || !slot->slotItem || slot == carryingItemSlot || !slot->slotItem->IsUnwrapped())
      continue;
    if (GameObject* h = Highlight(slot)) h->transform.localScale = Vec3{s, s, s};
  }
}

// ---------------------------------------------------------------- drag bookkeeping

Item* MergeController::CarriedItem() const {
  if (!carryingItem || !carryingRef_.get()) return nullptr;
  return carryingItem;
}

void MergeController::Carry(Item* _item, MergeSlot* _origin) {
  carryingItem = _item;
  carryingItemSlot = _origin;
  carryingRef_ = _item ? ObjectRef(_item->gameObject()) : ObjectRef();
}

void MergeController::Forget() { Carry(nullptr, nullptr); }

void MergeController::PutBack() {
  Item* item = CarriedItem();
  if (item && carryingItemSlot) carryingItemSlot->SetItem(item);
  Forget();
}

void MergeController::ForceDrop() { PutBack(); }

bool MergeController::IsBusy(const MergeSlot* _slot) const {
  return std::find(busy_.begin(), busy_.end(), _slot) != busy_.end();
}

void MergeController::SetBusy(const MergeSlot* _slot, bool _busy) {
  if (!_slot) return;
  auto it = std::find(busy_.begin(), busy_.end(), _slot);
  if (_busy && it == busy_.end()) busy_.push_back(_slot);
  if (!_busy && it != busy_.end()) busy_.erase(it);
}

int MergeController::BoardIndexOf(const MergeSlot* _slot) const {
  if (!machine) return -1;
  auto it = std::find(machine->slots.begin(), machine->slots.end(), _slot);
  return it == machine->slots.end() ? -1 : static_cast<int>(it - machine->slots.begin());
}

MergeSlot* MergeController::HitTest(Vec2 _screen, bool* _hitSomething) {
  const Vec2 world = Camera::ScreenToWorldPoint(_screen);
  RaycastHit2D hit = Physics2D::Raycast(world, 1 << MergeSlot::COLLISION_LAYER);
  if (_hitSomething) *_hitSomething = static_cast<bool>(hit);
  return hit ? hit.collider->gameObject()->GetComponent<MergeSlot>() : nullptr;
}

void MergeController::OnItemSelected() {
  Item* item = CarriedItem();
  if (!item) return;
  const Vec2 w = Camera::ScreenToWorldPoint(Input::mousePosition());
  item->gameObject()->SetPosition({w.x, w.y, -1});
}

// ---------------------------------------------------------------- press

void MergeController::SendRayCastDown() {
  bool hitSomething = false;
  MergeSlot* slot = HitTest(Input::mousePosition(), &hitSomething);
  HideMergeSlots();
  if (SceneContext::Of(*this).Links<ControllerLinks>().isPopupOpen()) return;
  hand.Kill();
  if (!hitSomething) return;
  hand.Hold();
  if (!slot || slot->binSlot) return;
  if (slot->state == SlotState::Locked) {
    cancelUpEvent = true;
    // A padlock answers with the level that opens it.
    Say("Opens at machine level " + std::to_string(slot->unlockLevel));
    return;
  }
  if (IsBusy(slot)) return;
  if (slot->produceSlot) {
    if (slot->state == SlotState::Empty && !CarriedItem() && !Restricts()) {
      Say("Drag an item here to make copies");
      return;
    }
    if (Restricts() || slot->state != SlotState::Full || CarriedItem()) return;
    CallBackFromProductionSlot(slot);
    return;
  }
  if (slot->inProductionSlot) {
    if (Allows(6))
      GameEvents::Of(*this).TutorialEventTrigger();
    else if (Restricts())
      return;
    CallBackToCell(slot);
    cancelUpEvent = true;
    return;
  }
  PressCell(slot);
}

void MergeController::Say(const std::string& _message) {
  GameEvents::Of(*this).NotificationEventTrigger(Notification(_message, 0));
}

void MergeController::CallBackFromProductionSlot(MergeSlot* _production) {
  Item* item = _production->slotItem;
  MergeSlot* cell = _production->nonProductionSlotStore;
  if (!item) return;
  if (!cell && machine) {
    // Restored without a partner cell: the item comes back to the first free cell, or stays
    // producing when the board is full.
    const int free = machine->ReturnFreeSlot();
    if (free < 0) return;
    cell = machine->slots[static_cast<size_t>(free)];
  }
  if (!cell) return;
  cell->SetOutOfProductionSlot();
  cell->productionSlotStore = nullptr;
  cell->SetItemFromProduction(item);
  _production->slotItem = nullptr;
  _production->nonProductionSlotStore = nullptr;
  _production->state = SlotState::Empty;
  machine->RefreshSaveData();
  UpdateProductionValue();
}

void MergeController::CallBackToCell(MergeSlot* _cell) {
  MergeSlot* production = _cell->productionSlotStore;
  Item* item = production ? production->slotItem : nullptr;
  _cell->SetOutOfProductionSlot();
  if (item) {
    _cell->SetItemFromProduction(item);
  } else {
    // A partner that lost its item: the cell is simply free again.
    _cell->slotItem = nullptr;
    _cell->state = SlotState::Empty;
  }
  if (production) {
    production->slotItem = nullptr;
    production->nonProductionSlotStore = nullptr;
    production->state = SlotState::Empty;
  }
  _cell->productionSlotStore = nullptr;
  machine->RefreshSaveData();
  UpdateProductionValue();
}

void MergeController::PressCell(MergeSlot* _slot) {
  Item* item = _slot->slotItem;
  if (_slot->state != SlotState::Full || !item || CarriedItem()) return;
  if (item->isBoxed || item->isGoldenBoxed) {
    if (!(Restricts() && TutorialGuide::IsTutorialComponentDisabled(*this, tutorial::UNBOX)))
      GameEvents::Of(*this).TutorialEventTrigger();
    item->UpdateAppearance();
    item->Unpack();
    cancelUpEvent = true;
    machine->RefreshSaveData();
    return;
  }
  if (item->isMoneyBox) {
    if (Restricts()) return;
    cancelUpEvent = true;
    // Without a coin-box panel there is no payout to offer, so the box stays for later.
    const auto& coinBoxPanel = SceneContext::Of(*this).Links<ControllerLinks>().triggerCoinBoxPanel;
    if (!coinBoxPanel.connected()) return;
    coinBoxPanel(machine->machineID);
    SetBusy(_slot, true);
    StartCoroutine(MoneyBoxRoutine(_slot, ObjectRef(item->gameObject())));
    return;
  }
  Carry(item, _slot);
  HighlightMergeSlots();
}

Routine MergeController::MoneyBoxRoutine(MergeSlot* _slot, ObjectRef _box) {
  const ObjectRef slotRef(_slot->gameObject());
  co_await WaitForSeconds{MONEY_BOX_SECONDS};
  SetBusy(_slot, false);
  if (!slotRef.get()) co_return;  // its machine has gone
  // The box that was tapped goes. A board rebuilt from the save meanwhile made that same box
  // again in its cell; it goes too, or it could be tapped and paid a second time.
  GameObject* box = _box.get();
  const Item* now = _slot->slotItem;
  if (now && (now->gameObject() == box || (!box && now->isMoneyBox))) {
    _slot->ResetSlot();
    if (machine) machine->RefreshSaveData();
  }
}

// ---------------------------------------------------------------- release

void MergeController::ReleaseDrag() {
  hand.Restart();
  // A swap in flight already resolved this drag; the item lands when the swap does.
  if (CarriedItem() && IsBusy(carryingItemSlot)) return;
  if (cancelUpEvent) {
    cancelUpEvent = false;
    PutBack();
    return;
  }
  bool hitSomething = false;
  MergeSlot* slot = HitTest(Input::mousePosition(), &hitSomething);
  HideMergeSlots();
  if (!hitSomething) {
    PutBack();
    return;
  }
  if (!slot) return;  // stays carried until a later release
  Item* item = CarriedItem();
  if (slot->state == SlotState::Locked || IsBusy(slot)) {
    PutBack();
    return;
  }
  if (slot->binSlot) {
    if (item) ReleaseOnBin(slot, item);
    return;
  }
  if (slot->produceSlot) {
    ReleaseOnProduction(slot, item);
    return;
  }
  if (slot->inProductionSlot) {
    PutBack();
    return;
  }
  ReleaseOnCell(slot, item);
}

void MergeController::ReleaseOnBin(MergeSlot* _bin, Item* _item) {
  if (Restricts() || !carryingItemSlot) {
    PutBack();
    return;
  }
  MergeSlot* origin = carryingItemSlot;
  const int m = machine->machineID;
  // The bin pays the catalogue price, times the flat prestige factor once the machine has been
  // prestiged; the earning multiplier is the shop's alone.
  const float prestige = machine->Prestige() >= 1 ? PRESTIGE_SALE_FACTOR : 1.0f;
  const double cash = GoodSaleValue(m, _item->tier, 1.0f, prestige);
  Forget();
  origin->slotItem = nullptr;
  origin->state = SlotState::Empty;
  _bin->SetItem(_item);
  _bin->ResetSlot();
  Currency::AddCurrency(CurrencyType::Money, cash);
  // The cash and the emptied cell are saved together: a restart cannot sell the item twice.
  machine->RefreshSaveData();
}

void MergeController::ReleaseOnProduction(MergeSlot* _slot, Item* _item) {
  if (Running(-1) && !Allows(4) && !Allows(8)) {
    PutBack();
    return;
  }
  if (_slot->state == SlotState::Full && _item) {
    // A busy slot trades, as two cells do: its item goes home and the carried one takes its
    // place. One that cannot go home (a full board) keeps the slot, and the carried one goes back.
    if (Restricts() || !carryingItemSlot) {
      PutBack();
      return;
    }
    CallBackFromProductionSlot(_slot);
    if (_slot->state != SlotState::Empty) {
      PutBack();
      return;
    }
  }
  if (_slot->state != SlotState::Empty || !_item || !carryingItemSlot) return;
  if (Running(INTRO_TUTORIAL) && Allows(4)) {
    GameEvents::Of(*this).TutorialEventTrigger();
    machine->GenerateNewItemShop(1);
  } else if (Running(INTRO_TUTORIAL) && Allows(8)) {
    GameEvents::Of(*this).TutorialEventTrigger();
    machine->GenerateNewItemShop(0);
  } else if (Restricts()) {
    PutBack();
    return;
  }
  MergeSlot* origin = carryingItemSlot;
  Forget();
  _slot->SetItem(_item);
  origin->productionSlotStore = _slot;
  _slot->nonProductionSlotStore = origin;
  origin->InProductionSlot(_item);
  origin->slotItem = nullptr;
  origin->state = SlotState::Full;
  machine->RefreshSaveData();
  UpdateProductionValue();
}

void MergeController::ReleaseOnCell(MergeSlot* _slot, Item* _item) {
  if (!_item || !carryingItemSlot) return;
  if (_slot == carryingItemSlot) {
    PutBack();
    return;
  }
  if (_slot->state == SlotState::Empty) {
    if (Restricts()) {
      PutBack();
      return;
    }
    MergeSlot* origin = carryingItemSlot;
    Forget();
    _slot->SetItem(_item);
    origin->slotItem = nullptr;
    origin->state = SlotState::Empty;
    machine->RefreshSaveData();
    return;
  }
  Item* target = _slot->slotItem;
  if (_slot->state != SlotState::Full || !target) {
    PutBack();
    return;
  }
  if (Running(INTRO_TUTORIAL) && BoardIndexOf(carryingItemSlot) != TUTORIAL_MERGE_CELL) {
    PutBack();
    return;
  }
  if (CanMerge(carryingItemSlot, _slot, ItemData::GetLastTierIndex(machine->machineID))) {
    GameEvents::Of(*this).TutorialEventTrigger();
    MergeSlot* origin = carryingItemSlot;
    Forget();
    AnimateToMerge(_item, target, _slot, origin);
    return;
  }
  if (target->tier != _item->tier || !target->IsUnwrapped()) {
    if (Restricts()) {
      PutBack();
      return;
    }
    Swap(_slot, _item);
    return;
  }
  PutBack();  // a pair of the last tier stays where it was
}

void MergeController::Swap(MergeSlot* _cell, Item* _item) {
  MergeSlot* origin = carryingItemSlot;
  Item* other = _cell->slotItem;
  MergeMachine* on = machine;
  _cell->CancelBounce();
  SetBusy(_cell, true);
  SetBusy(origin, true);
  Tweens::Move(other->gameObject(), origin->gameObject()->position(), SWAP_SECONDS);
  Tweens::Move(_item->gameObject(), _cell->gameObject()->position(), SWAP_SECONDS);
  const ComponentRef<Item> carriedRef(_item), otherRef(other);
  const ComponentRef<MergeSlot> cellRef(_cell), originRef(origin);
  swapSeq = Tweens::NewSequence(gameObject());
  swapSeq.AppendInterval(SWAP_SECONDS).AppendCallback([=, this] {
    SetBusy(_cell, false);
    SetBusy(origin, false);
    // The carried item is forgotten only now: until the swap lands it stays carried.
    if (carryingItem == _item) Forget();
    // A board rebuilt meanwhile already holds what the save says.
    if (!carriedRef || !otherRef || !cellRef || !originRef) return;
    if (_cell->slotItem != other || origin->slotItem != _item) return;
    _cell->SetItem(_item);
    origin->SetItem(other);
    on->RefreshSaveData();
  });
}

// ---------------------------------------------------------------- merging

void MergeController::AnimateToMerge(Item* _carryItem, Item* _slotItem, MergeSlot* _slot,
                                     MergeSlot* _carryItemSlot) {
  const int m = machine->machineID;
  const int tier = _slotItem->tier;
  if (!newItemSafety && PlayerStats::DiscoveredNewItemCheckOnly(m, tier + 1)) {
    if (tier == 4 || tier == 9 || tier == 14 || tier == 19 || tier == 24)
      SendDesignEvent("Progression : Item Discovered " + GameConstants::ReturnMaterialName(m) +
                          std::to_string(tier + 1),
                      1);
    // All discovered once the material's top tier is made, whatever the chain's length.
    const int top = std::min(ItemData::GetLastItemIndex(m) - 1, ItemData::GetLastTierIndex(m));
    ControllerLinks& links = SceneContext::Of(*this).Links<ControllerLinks>();
    if (tier + 1 >= top && links.setupInfoText.connected()) {
      const std::string text = "You've discovered all the items of the " +
                               GameConstants::ReturnMaterialName(m) +
                               " machine! Stay tuned for an update full of new items to discover!";
      links.setupInfoText(text.c_str());
    }
    // The safety waits for the panel to close; with no panel there is nothing to wait for.
    // It goes up before the panel is asked, so a panel that shows nothing hands it back.
    if (links.setupNewItem.connected()) {
      newItemSafety = true;
      links.setupNewItem(m, tier + 1);
    }
    if (machine->machineLevel >= SHOP_LOCK_FREE_LEVEL) links.toggleShopAlert(m, true);
  }

  SetBusy(_slot, true);
  SetBusy(_carryItemSlot, true);
  GameObject* a = _carryItem->gameObject();
  GameObject* b = _slotItem->gameObject();
  const Vec3 at = _slot->gameObject()->position();
  const ComponentRef<Item> aRef(_carryItem), bRef(_slotItem);
  const ComponentRef<MergeSlot> slotRef(_slot), carrySlotRef(_carryItemSlot);
  MergeMachine* on = machine;
  Sequence seq = Tweens::NewSequence(gameObject());
  seq.Append(Tweens::Move(a, at - Vec3{MERGE_SPREAD, 0, 0}, 0.1f).SetEase(Ease::OutCubic))
      .Join(Tweens::Move(b, at + Vec3{MERGE_SPREAD, 0, 0}, 0.1f).SetEase(Ease::OutCubic))
      .AppendCallback([] { PlaySound(MERGE_SOUND); })
      .Append(Tweens::Move(a, at, 0.2f).SetEase(Ease::InCubic))
      .Join(Tweens::Move(b, at, 0.2f).SetEase(Ease::InCubic))
      .AppendCallback([] { Vibrate(); })
      .Append(Tweens::Scale(a, 0.0f, 0.1f))
      .Join(Tweens::Scale(b, 0.0f, 0.1f))
      .AppendCallback([=, this] {
        SetBusy(_slot, false);
        SetBusy(_carryItemSlot, false);
        // Both items must still be where the merge found them (a rebuilt board holds the
        // saved state instead, and nothing is merged).
        if (!aRef || !bRef || !slotRef || !carrySlotRef || machine != on) return;
        if (_slot->slotItem != _slotItem || _carryItemSlot->slotItem != _carryItem) return;
        _slotItem->UpgradeItem();
        _carryItemSlot->ResetSlot();
        ItemMerged(_slotItem);
        if (VFXManager* vfx = SceneContext::Of(*this).Find<VFXManager>())
          vfx->TriggerMergeBeamPS(at);
        GameObject* merged = _slotItem->gameObject();
        sizeSeq = Tweens::NewSequence(merged);
        sizeSeq.Append(Tweens::Scale(merged, 1.75f, 0.1f))
            .Append(Tweens::Scale(merged, 1.0f, 0.2f));
      });
}

void MergeController::ItemMerged(Item* _item) {
  const int m = machine->machineID;
  const int t = _item->tier;
  int xp = PlayerStats::ItemMergeXP(t);
  // The first merge after the intro gets the experience that reaches level 2. Until its orb
  // lands the level still reads 1, so experience already in the air means the bonus is paid.
  VFXManager* effects = SceneContext::Of(*this).Find<VFXManager>();
  const int inAir = effects ? effects->PendingXP() : 0;
  if (!TutorialGuide::IsTutorialActive(*this, -1) && SaveData::SaveGetInt("introTutorial") == 1 &&
      SaveData::SaveGetInt("introTutorial2") == 0 && PlayerStats::playerLevel == 1 && inAir == 0)
    xp = PlayerStats::ReturnXPLevel() + 1 - PlayerStats::playerXP;
  const Vec3 from = _item->gameObject()->position();
  // The board, the discovery and the experience the merge earns (kept in the save while its
  // orb flies) reach the disk in one commit: a stop between them would lose the experience or
  // merge the same pair again.
  PlayerPrefs::HoldCommits();
  auto sendXP = [&] {
    if (VFXManager* vfx = SceneContext::Of(*this).Find<VFXManager>())
      vfx->GiveXP(from, xp);
    else
      PlayerStats::GiveXP(xp);
  };
  if (PlayerStats::DiscoveredNewItemCheck(m, t)) {
    machine->LevelUpMachine();
    SceneContext::Of(*this).Links<MergeLinks>().updateProgressBar(true, machine->GetBoardProgress(),
                                                                  machine->machineLevel);
    machine->RefreshSaveData();
    SaveData::SaveGame();
    sendXP();
    StartCoroutine(LevelUpRoutine(machine));
  } else {
    // Saved with the experience it earns, so a restart cannot merge the same pair again.
    machine->RefreshSaveData();
    sendXP();
  }
  PlayerPrefs::ReleaseCommits();
  QuestManager::QuestProgressEventTrigger(*this, 0, 0, 1);
}

Routine MergeController::LevelUpRoutine(MergeMachine* _machine) {
  const ObjectRef machineRef(_machine->gameObject());
  co_await WaitForSeconds{LEVEL_UP_DELAY};
  if (!machineRef.get()) co_return;  // the machine has gone (its scene is closing)
  // What happened on the board meanwhile is saved before the board is rebuilt from the save.
  _machine->RefreshSaveData();
  _machine->SetupMachine();
  _machine->ClaimNewProdSlots();
  if (machineOpen && machine == _machine) OpenMergeInterface(_machine);
}

// ---------------------------------------------------------------- highlights

void MergeController::HighlightMergeSlots() {
  if (!machine) return;
  Item* carried = CarriedItem();
  const int last = ItemData::GetLastTierIndex(machine->machineID);
  const int cells = std::min(machine->CellCount(), static_cast<int>(machine->slots.size()));
  for (int i = 0; i < cells; ++i) {
    MergeSlot* slot = machine->slots[static_cast<size_t>(i)];
    GameObject* h = slot ? Highlight(slot) : nullptr;
    if (!h) continue;
    h->SetActive(carried && CanMerge(carryingItemSlot, slot, last));
  }
}

void MergeController::HideMergeSlots() {
  if (!machine) return;
  const int cells = std::min(machine->CellCount(), static_cast<int>(machine->slots.size()));
  for (int i = 0; i < cells; ++i)
    if (MergeSlot* slot = machine->slots[static_cast<size_t>(i)])
      if (GameObject* h = Highlight(slot)) h->SetActive(false);
}

// ---------------------------------------------------------------- production

void MergeController::UpdateProductionValue() {
  if (!machine) return;
  std::vector<double> values;
  for (int index : machine->productionSlotsIndex) {
    MergeSlot* s = machine->slots[static_cast<size_t>(index)];
    if (!s || !s->slotItem) continue;
    const Item* item = s->slotItem;
    const double f = machine->Prestige() >= 1 ? static_cast<double>(PRESTIGE_SALE_FACTOR) : 1.0;
    const ItemCard card = ItemData::GetItem(machine->machineID, item->tier);
    values.push_back(card.productionRate > 0 ? f * card.sellPrice / card.productionRate : 0);
  }
  SceneContext::Of(*this).Links<ControllerLinks>().updateValueText(values);
}

void MergeController::ShopSoldMachineCheck(Item* _item) {
  if (!machineOpen || !machine || !_item) return;
  for (int index : machine->productionSlotsIndex) {
    MergeSlot* s = machine->slots[static_cast<size_t>(index)];
    if (!s || !s->slotItem || s->slotItem->tier != _item->tier ||
        s->slotItem->material != _item->material)
      continue;
    const double amount =
        GoodSaleValue(_item->material, _item->tier, PlayerStats::ReturnEarningMult(),
                      PrestigeSellMod(_item->material));
    SceneContext::Of(*this).Links<ControllerLinks>().triggerCashText(
        s->slotItem->gameObject()->position(), amount);
  }
}

}  // namespace mm
