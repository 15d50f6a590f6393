// MergeMachine: board set-up, belt intake, the tap in the world, board progress, level-up and
// prestige; the board's save, the drops and the production row are its parts (BoardSave,
// MachineDrops, ProductionRow). See MergeMachine.h. The item shop's delivery
// (GenerateNewItemShop) lives in MachineItemShop.cpp.
#include "merge/MergeMachine.h"

#include <algorithm>
#include <cmath>

#include "core/Balancing.h"
#include "core/CameraSizing.h"
#include "core/GameConstants.h"
#include "core/GameEvents.h"
#include "core/ItemData.h"
#include "core/SaveData.h"
#include "core/SceneContext.h"
#include "merge/BoardSave.h"
#include "merge/Item.h"
#include "merge/MachineAccessPoint.h"
#include "merge/MachineShopRules.h"
#include "merge/MergeController.h"
#include "merge/MergeLinks.h"
#include "merge/MergeRules.h"
#include "merge/MergeSlot.h"
#include "platform/camera/Camera.h"
#include "platform/draw/Sprite.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Physics2D.h"
#include "platform/time/Time.h"
#include "progression/PlayerStats.h"
#include "tutorial/TutorialGuide.h"
#include "tutorial/TutorialIds.h"
#include "ui/UIMain.h"

namespace mm {

// Runs one machine's merge board from wake-up to teardown. Awake registers the machine; Start
// loads its level, then builds `slots` and `productionSlotsIndex` from the holder's children and
// the save; after that Update drives the timed drops and the production row. Goods from the belt
// come in through OfferGood and taps through OpenFromWorld. Much of the code takes every index
// below CellCount() for a board cell and the rest for production slots, so the production slots
// must be the last children of the holder.
MM_LINK_TABLE(MergeLinks);

namespace {
// Without a running engine or a sound service the call does nothing, so callers need no check of
// their own.
void PlaySound(int _clip) {
  Engine* engine = Engine::Current();
  if (engine && engine->services().sound) engine->services().sound->PlayEffect(_clip);
}

// Also false when there is no active scene context or no UIMain in it.
bool AnyInterfaceOpen() {
  SceneContext* context = SceneContext::Active();
  UIMain* ui = context ? context->Find<UIMain>() : nullptr;
  return ui && ui->IsAnyInterfaceOpen();
}

}  // namespace

// ---------------------------------------------------------------- keys

std::string MergeMachine::BoardKey() const { return BoardSave::BoardKey(machineID); }
std::string MergeMachine::WrapperKey() const { return BoardSave::WrapperKey(machineID); }
std::string MergeMachine::LevelKey() const { return BoardSave::LevelKey(machineID); }
std::string MergeMachine::BoughtKey() const { return BoardSave::BoughtKey(machineID); }
std::string MergeMachine::DropsKey() const { return BoardSave::DropsKey(machineID); }

// ---------------------------------------------------------------- lifecycle

void MergeMachine::Awake() {
  // The sentinel is replaced before anything below publishes this machine, so whoever finds it
  // there reads a real level and not -1.
  if (levelRequirement == LEVEL_FROM_BALANCING)
    levelRequirement = Balancing::GetMachineLevelRequirement(machineID);
  ProductionLine::Register(SceneContext::Of(*this), machineID, this);
  BeltPorts::Of(*this).SetIntake(machineID, this);
  if (MachineAccessPoint* ap = SceneContext::Of(*this).Find<MachineAccessPoint>()) {
    // The access point keeps a fixed array indexed by machine, so an id outside it must not be
    // written.
    if (machineID >= 0 && machineID < MachineAccessPoint::MACHINE_COUNT)
      ap->machines[static_cast<size_t>(machineID)] = this;
    if (!itemTemplate) itemTemplate = ap->itemTemplate;
  }
}

void MergeMachine::OnDestroy() {
  // Passes `this` along with the id, as Awake did, to name the registration meant; the access
  // point entry below is likewise cleared only if it still points here, so another machine under
  // the same id keeps its place.
  ProductionLine::Unregister(SceneContext::Of(*this), machineID, this);
  BeltPorts::Of(*this).ClearIntake(machineID, this);
  if (MachineAccessPoint* ap = SceneContext::Of(*this).Find<MachineAccessPoint>())
    if (machineID >= 0 && machineID < MachineAccessPoint::MACHINE_COUNT &&
        ap->machines[static_cast<size_t>(machineID)] == this)
      ap->machines[static_cast<size_t>(machineID)] = nullptr;
  // The board's items are scene roots; they go with the machine that holds them (its slots
  // may never have woken to do it themselves).
  if (Scene* s = scene()) {
    // Skips objects already marked destroyed, since an item may have gone earlier in the same
    // teardown.
    auto drop = [s](const Item* _item) {
      if (_item && !_item->gameObject()->destroyed()) s->Destroy(_item->gameObject());
    };
    // The pointers are nulled after the items go, so that a slot that outlives this call holds no
    // dangling item.
    for (MergeSlot* slot : slots) {
      if (!slot) continue;
      drop(slot->slotItem);
      drop(slot->ghostItem);
      slot->slotItem = nullptr;
      slot->ghostItem = nullptr;
    }
    if (binSlot) drop(binSlot->slotItem);
    production.DropInTransit(*s);
  }
  production.ClearProductionCopies();
}

void MergeMachine::Start() {
  // The level must come first: SetupMachine compares it with each slot's unlock level and with
  // WIDE_BOARD_LEVEL. The drops load once the board exists.
  machineLevel = BoardSave::LoadLevel(machineID);
  SetupMachine();
  drops.Load(*this);
  drops.ResetMoneyBoxCountdown();
}

void MergeMachine::OnApplicationPause(bool _paused) {
  // With no slots built there is no board to write, so a pause before set-up leaves the save
  // alone.
  if (_paused && !slots.empty()) RefreshSaveData();
}

void MergeMachine::OnApplicationQuit() {
  if (!slots.empty()) RefreshSaveData();
}

void MergeMachine::Update() {
  // Below the required player level the whole machine stands still: no timed drops and no
  // production.
  if (MergeDisabled()) return;
  drops.BoxDropTimer(*this);
  // The machine panel counts as a menu while this machine's view shows.
  if (!AnyInterfaceOpen() && !interfaceOpen) production.ClearProductionCopies();
  production.UpdateProductionSlots(*this);
  production.ProductionStep(*this, Time::deltaTime());
}

// ---------------------------------------------------------------- queries

bool MergeMachine::MergeDisabled() const { return PlayerStats::playerLevel < levelRequirement; }

// Counts the slots that are not production slots: 43 slots with 3 of them for production give 40
// cells. The clamp matters while SetupMachine rebuilds, when `slots` is already empty but the
// index list still has its old entries (0 - 3 would be -3).
int MergeMachine::CellCount() const {
  return std::max(0,
                  static_cast<int>(slots.size()) - static_cast<int>(productionSlotsIndex.size()));
}

// `_k` is the place in the production row, not an index into `slots`: with production indices {40,
// 41, 42}, 1 gives slots[41]. Null when either index is out of range, so callers must check.
MergeSlot* MergeMachine::ProductionSlot(int _k) const {
  if (_k < 0 || _k >= static_cast<int>(productionSlotsIndex.size())) return nullptr;
  const int index = productionSlotsIndex[static_cast<size_t>(_k)];
  return index >= 0 && index < static_cast<int>(slots.size()) ? slots[static_cast<size_t>(index)]
                                                              : nullptr;
}

// Asks the linked provider first and falls back to the saved value when none is connected. KEYS is
// in machine order, so its entries must not be moved; a negative saved value counts as 0.
int MergeMachine::Prestige() const {
  if (const auto& prestige = SceneContext::Of(*this).Links<MergeLinks>().getPrestige;
      prestige.connected())
    return prestige(machineID);
  static const char* const KEYS[] = {"iron_prestige", "copper_prestige", "gold_prestige",
                                     "diamond_prestige"};
  if (machineID < 0 || machineID > 3) return 0;
  return std::max(0, SaveData::SaveGetInt(KEYS[machineID]));
}

MergeController* MergeMachine::Controller() const {
  return SceneContext::Of(*this).Find<MergeController>();
}

bool MergeMachine::ViewOpenHere() const {
  const MergeController* c = Controller();
  return c && c->IsViewOpenOn(machineID);
}

void MergeMachine::ShowProgress(bool _instant) {
  SceneContext::Of(*this).Links<MergeLinks>().updateProgressBar(_instant, GetBoardProgress(),
                                                                machineLevel);
}

// The first free slot in holder order wins, so the order of the children decides where deliveries
// land. Returns -1 when none is free.
int MergeMachine::ReturnFreeSlot() const {
  for (size_t i = 0; i < slots.size(); ++i)
    if (slots[i] && slots[i]->IsFree()) return static_cast<int>(i);
  return -1;
}

// ---------------------------------------------------------------- items

Item* MergeMachine::MakeItem(int _tier, Wrapper _wrapper, int _prestige, Vec3 _position) {
  // Template lookup goes from this machine's own to the access point's, and last to a newly made
  // one, which is kept for later calls. The finished item sits in no slot yet; placing it is up to
  // the caller. Null without a scene.
  GameObject* source = itemTemplate;
  if (!source)
    if (MachineAccessPoint* access = SceneContext::Of(*this).Find<MachineAccessPoint>())
      source = access->itemTemplate;
  Scene* s = scene();
  if (!s) return nullptr;
  if (!source) source = itemTemplate = Item::MakeTemplate(*s);
  GameObject* o = s->Instantiate(*source);
  o->SetActive(true);
  o->SetPosition(_position);
  Item* item = o->GetComponent<Item>();
  // At most one of the three flags is true, and Wrapper::None clears them all. They are set before
  // SetupItem so that it runs with the wrapper already known.
  item->isBoxed = _wrapper == Wrapper::Box;
  item->isGoldenBoxed = _wrapper == Wrapper::GoldenBox;
  item->isMoneyBox = _wrapper == Wrapper::MoneyBox;
  item->ChangeSize(Item::BOARD_SIZE);
  item->SetupItem(machineID, _tier, _prestige);
  return item;
}

// ---------------------------------------------------------------- set-up and saving

void MergeMachine::SetupMachine() {
  // The old slots are reset while the list still names them. Without a holder the board then stays
  // empty.
  for (MergeSlot* slot : slots)
    if (slot) slot->ResetSlot();
  slots.clear();
  if (!mergeSlotsHolder) return;

  mergeSlotsHolder->transform.localPosition = {
      machineLevel >= WIDE_BOARD_LEVEL ? WIDE_BOARD_X : 0.0f, BOARD_Y, 0};
  productionSlotsIndex.clear();
  for (auto& child : mergeSlotsHolder->children()) {
    if (child->destroyed()) continue;
    MergeSlot* slot = child->GetComponent<MergeSlot>();
    if (!slot) continue;
    // Slots beyond MAX_SLOTS are left out of the board altogether.
    if (static_cast<int>(slots.size()) >= MAX_SLOTS) break;
    // A slot opens at its unlock level exactly: one with unlock level 5 is Locked at machine level
    // 4 and Empty at 5.
    slot->state = machineLevel < slot->unlockLevel ? SlotState::Locked : SlotState::Empty;
    // A rebuild starts from the save; no link survives it.
    slot->productionSlotStore = nullptr;
    slot->nonProductionSlotStore = nullptr;
    // Taken before the push_back, when the size is still the index this slot is about to get.
    if (slot->produceSlot) productionSlotsIndex.push_back(static_cast<int>(slots.size()));
    slots.push_back(slot);
  }

  // Restore needs the complete slot list, and LayoutView reads the items and states that Restore
  // leaves, so this order must hold.
  BoardSave::Restore(*this);
  LayoutView();
  StartCoroutine(AlignAfterPhysicsStep());
}

// Works from slot positions and states as they are now, so it has to run after the holder has been
// moved and the save restored.
void MergeMachine::LayoutView() {
  if (!viewRoot) return;
  const Vec3 origin = viewRoot->position();
  const int cells = CellCount();
  // A cell shows as a tile when available, as a padlock while locked; the cells that come with
  // the wide board stay out of sight until the board has moved over to make room for them.
  auto shownCell = [&](int _i) {
    const MergeSlot* cell = slots[static_cast<size_t>(_i)];
    // Example: at machine level 3 a locked cell with unlock level 5 is shown, as a padlock, but
    // one with unlock level 7 is hidden until the machine reaches level 7. A cell that holds an
    // item is shown whatever its state.
    return cell->state != SlotState::Locked || cell->slotItem ||
           cell->unlockLevel < WIDE_BOARD_LEVEL || machineLevel >= WIDE_BOARD_LEVEL;
  };
  if (GameObject* locks = viewRoot->Find("Locks")) {
    for (int i = 0; i < locks->childCount(); ++i) {
      GameObject* lock = locks->GetChild(i);
      // Padlock i belongs to cell i; padlocks with no matching cell get null here and are switched
      // off.
      const MergeSlot* cell = i < cells ? slots[static_cast<size_t>(i)] : nullptr;
      const bool locked =
          cell && cell->state == SlotState::Locked && !cell->slotItem && shownCell(i);
      lock->SetActive(locked);
      if (locked) lock->SetPosition(cell->gameObject()->position());
    }
  }
  // Sizes one backdrop to the bounding box of its slots: the shown cells for the board, or the
  // production slots and the bin for the production row.
  auto fit = [&](const char* _well, bool _production) {
    GameObject* well = viewRoot->Find(_well);
    auto* sprite = well ? well->GetComponent<SpriteRenderer>() : nullptr;
    if (!sprite) return;
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    auto add = [&](const MergeSlot* _slot) {
      const auto* collider = _slot->gameObject()->GetComponent<Collider2D>();
      // Half the collider's width serves for both axes, so slots are treated as square; without a
      // collider a slot counts as one unit wide.
      const float half = collider ? collider->size.x * 0.5f : 0.5f;
      const Vec3 p = _slot->gameObject()->position() - origin;
      minX = std::min(minX, p.x - half);
      maxX = std::max(maxX, p.x + half);
      minY = std::min(minY, p.y - half);
      maxY = std::max(maxY, p.y + half);
    };
    for (int i = 0; i < static_cast<int>(slots.size()); ++i) {
      // Indices from `cells` upward are production slots; this drops whichever kind the current
      // well is not for.
      if (_production != (i >= cells)) continue;
      if (!_production && !shownCell(i)) continue;
      add(slots[static_cast<size_t>(i)]);
    }
    if (_production && binSlot) add(binSlot);
    // The limits start inverted, so min above max means that no slot was added and there is
    // nothing to frame.
    if (minX > maxX) {
      well->SetActive(false);
      return;
    }
    well->SetActive(true);
    constexpr float MARGIN = 0.14f;
    // Two slots at x = 0 and x = 1, each of half width 0.5, span -0.5 to 1.5: the well is centred
    // on 0.5 and is 2 + 2 * 0.14 = 2.28 wide.
    well->transform.localPosition = {(minX + maxX) * 0.5f, (minY + maxY) * 0.5f, 0};
    sprite->size = {maxX - minX + 2 * MARGIN, maxY - minY + 2 * MARGIN};
  };
  fit("Well", false);
  fit("ProductionWell", true);
  // Levels count from 0 inside and from 1 on screen, so machineLevel 0 reads "Lv. 1".
  if (GameObject* title = viewRoot->Find("TitleText"))
    if (auto* text = title->GetComponent<WorldText>())
      text->text = GameConstants::ReturnMaterialName(machineID) + " Machine  Lv. " +
                   std::to_string(machineLevel + 1);
}

// `slots` is read after the wait, so if the board was rebuilt meanwhile the new slots are the ones
// aligned.
Routine MergeMachine::AlignAfterPhysicsStep() {
  co_await WaitFixed{};
  for (MergeSlot* slot : slots)
    if (slot) slot->UpdateItemPos();
}

void MergeMachine::RefreshSaveData() { BoardSave::Write(*this); }

// ---------------------------------------------------------------- intake

bool MergeMachine::OfferGood(BeltGood* _good) {
  // The cast gives null for a good that is not an Item, and such a good is refused.
  auto* item = dynamic_cast<Item*>(_good);
  return item && ItemRequestingEnter(item);
}

Vec3 MergeMachine::IntakePoint() const { return gameObject()->position() + Vec3{-0.75f, -0.2f, 0}; }

// True means the board has taken the item into a slot; false means nothing here has touched it and
// it stays with the caller.
bool MergeMachine::ItemRequestingEnter(Item* _item) {
  if (!_item || MergeDisabled()) return false;
  const int i = ReturnFreeSlot();
  if (i < 0) {
    // The hint about a full board appears only while the player is looking at this machine, and
    // from the set player level on.
    if (interfaceOpen && PlayerStats::playerLevel >= TUTORIAL_BOARD_FULL_LEVEL)
      SceneContext::Of(*this).Links<MergeLinks>().activateTutorial(TUTORIAL_BOARD_FULL);
    return false;
  }
  // Queued special items go first: the belt waits even though a slot is free, or deliveries could
  // keep filling the places the drops need.
  if (AnyDropQueued()) return false;

  // Runs after all the refusals, so an item offered again and again counts once, when it gets in.
  drops.CountDelivery(*this, PlayerStats::playerLevel);

  // Board size again, wrapper included, after its ride at belt size; a box in view starts
  // its opening countdown on arrival (a hidden one keeps its box).
  _item->ChangeSize(Item::BOARD_SIZE);
  _item->UpdateAppearance();
  MergeSlot* slot = slots[static_cast<size_t>(i)];
  slot->SetItem(_item);
  if (interfaceOpen) {
    slot->ShowItems();
    slot->BounceItemIn();
    ShowProgress(false);
  } else {
    slot->HideItems();
  }
  // Saved only once the item is in its slot, so the save includes the delivery.
  RefreshSaveData();
  UpdateNavUI();
  return true;
}

// ---------------------------------------------------------------- progress and levels

float MergeMachine::GetBoardProgress() const {
  // An item of tier t weighs 2^t, so two of one tier weigh as much as one of the next, and the
  // target is a single item of tier machineLevel + 1. At level 2 the target is 8; tiers 2 and 1
  // give 4 + 2 = 6, a progress of 0.75.
  const double target = std::ldexp(1.0, machineLevel + 1);
  double sum = 0;
  const int cells = CellCount();
  for (int c = 0; c < cells; ++c) {
    const MergeSlot* cell = slots[static_cast<size_t>(c)];
    if (cell->slotItem) {
      // An item of tier machineLevel + 1 fills the bar alone; higher tiers add nothing.
      if (cell->slotItem->tier <= machineLevel + 1) sum += std::ldexp(1.0, cell->slotItem->tier);
    } else if (cell->ghostItem) {
      // An item at work in a production slot counts through the ghost in its cell. The loop stops
      // before the production slots, so it is not counted twice.
      sum += std::ldexp(1.0, cell->ghostItem->tier);
    }
  }
  return static_cast<float>(std::min(sum / target, 1.0));
}

// The level is taken from the highest item found, not raised by one, so it can jump several steps.
// Slot states and layout are not touched here; SetupMachine derives them from the level.
void MergeMachine::LevelUpMachine() {
  machineLevel = PlayerStats::ReturnHighestItemFound(machineID);
  BoardSave::SaveLevel(machineID, machineLevel);
}

// The test is for equality, so the claim is made at the level that unlocks the second production
// slot and not again at higher ones.
void MergeMachine::ClaimNewProdSlots() {
  MergeSlot* second = ProductionSlot(1);
  if (second && machineLevel == second->unlockLevel)
    SceneContext::Of(*this).Links<MergeLinks>().claimProductionSlot(machineID, 1);
}

// The order matters. SetupMachine rebuilds from the save, so level 0 and the empty board must be
// written before it, or the old items would come back; WriteEmpty also needs the slot count from
// before the list is rebuilt.
void MergeMachine::PrestigeReset() {
  SceneContext::Of(*this).Links<MergeLinks>().closeAllMenus();
  BoardSave::ClearBought(machineID);
  machineLevel = 0;
  BoardSave::SaveLevel(machineID, 0);
  PlayerStats::DiscoveredNewItemCheckReset(machineID);
  for (MergeSlot* slot : slots)
    if (slot) slot->ResetSlot();
  BoardSave::WriteEmpty(machineID, static_cast<int>(slots.size()));
  SetupMachine();
}

// Does nothing unless a close-up is open. It tries the cells as ordered pairs and stops at the
// first that can merge, so one call sends at most one notice.
void MergeMachine::UpdateNavUI() {
  const MergeController* c = Controller();
  if (!c || !c->machineOpen) return;
  const int cells = CellCount();
  const int last = ItemData::GetLastTierIndex(machineID);
  for (int i = 0; i < cells; ++i) {
    const MergeSlot* a = slots[static_cast<size_t>(i)];
    if (!a->slotItem) continue;
    for (int j = 0; j < cells; ++j) {
      if (!CanMerge(a, slots[static_cast<size_t>(j)], last)) continue;
      SceneContext::Of(*this).Links<MergeLinks>().notifyMergeAvailable(machineID);
      return;
    }
  }
}

// ---------------------------------------------------------------- the view

void MergeMachine::OnMouseDown() {
  SceneContext::Of(*this).Links<MergeLinks>().stopWorldMovement();
}

void MergeMachine::OnMouseUpAsButton() { OpenFromWorld(); }

void MergeMachine::OpenFromWorld() {
  MergeLinks& links = SceneContext::Of(*this).Links<MergeLinks>();
  links.stopWorldMovement();
  // Letting go at the end of a scroll over the machine is not a tap.
  if (links.worldScrolling()) return;
  // While the tutorial blocks this machine, a tap passes only in one of three tutorials and only
  // if the machine tap itself is allowed. A tap that passes moves the tutorial on before the
  // checks below, even if they then keep the view shut.
  if (TutorialGuide::IsTutorialComponentDisabled(*this, -1)) {
    const bool tutorialTap =
        (TutorialGuide::IsTutorialActive(*this, tutorial::INTRO) ||
         TutorialGuide::IsTutorialActive(*this, tutorial::INTRO_SECOND) ||
         TutorialGuide::IsTutorialActive(*this, tutorial::RUBBISH_BIN)) &&
        !TutorialGuide::IsTutorialComponentDisabled(*this, tutorial::MACHINE_TAP);
    if (!tutorialTap) return;
    GameEvents::Of(*this).TutorialEventTrigger();
  }
  if (AnyInterfaceOpen()) return;
  // A second tap while a close-up shows (this one or another) does nothing.
  const MergeController* c = Controller();
  if (interfaceOpen || (c && c->machineOpen)) return;
  if (MergeDisabled()) {
    // Said just over the machine, where the player looks.
    Notification n("Unlocked at level " + std::to_string(levelRequirement), 0);
    const Vec3 at = gameObject()->position();
    const float height = float(Screen::height());
    // nearHeight is a fraction of the screen height, so a screen without height must skip the
    // division.
    if (height > 0)
      n.nearHeight = Camera::WorldToScreenPoint({at.x, at.y + LOCKED_NOTE_RISE}).y / height;
    GameEvents::Of(*this).NotificationEventTrigger(n);
    return;
  }
  // Set before the calls below, so that code they reach already sees this machine as open;
  // deliveries from now on show their items.
  interfaceOpen = true;
  // The camera goes to the board at the close-up size; the world size and place come back
  // when the view closes.
  CameraSizing::Of(*this).CameraSize(true);
  // The wide board is framed on its own middle, so its sixth column keeps a margin too.
  const Vec3 focus = gameObject()->position() + closeUpFocus;
  // From level 7 the middle moves by -0.6 + 0.48 = -0.12, because SetupMachine has shifted the
  // board left.
  const float x = focus.x + (machineLevel >= WIDE_BOARD_LEVEL ? WIDE_BOARD_MIDDLE_X : 0.0f);
  const float y = focus.y + CloseUpFit::For(Camera::aspect()).focusOffsetY;
  Camera::SetPosition({x, y, Camera::position().z});
  links.openMachineUI(true);
  links.openMachine(machineID);
  if (MergeController* controller = Controller()) controller->OpenMergeInterface(this);
  PlaySound(OPEN_SOUND);
  links.setupPrestigeUI(machineID);
  links.updateSlotUI();
  for (MergeSlot* slot : slots)
    if (slot) slot->UpdateItemPos();
}

// Saves the board and clears the copies shown leaving the production slots; the camera is not
// handled here.
void MergeMachine::CloseInterface() {
  SceneContext::Of(*this).Links<MergeLinks>().openMachineUI(false);
  RefreshSaveData();
  interfaceOpen = false;
  production.ClearProductionCopies();
}

// ---------------------------------------------------------------- production

int MergeMachine::LineDirectBuyIndex() const {
  // The clamp keeps the shop rules' answer within 0 to DIRECT_BUY_MAX_TIER for any machine level.
  return std::clamp(MachineShopRules::DirectBuyTierForLevel(machineLevel), 0,
                    MachineShopRules::DIRECT_BUY_MAX_TIER);
}

// ---------------------------------------------------------------- invariants

std::string MergeMachine::CheckInvariants() const {
  // Ids of the objects met so far, across slot items and ghosts alike, so an object held twice is
  // caught wherever its second holder is. The check stops at the first problem and returns its
  // text.
  std::vector<uint64_t> seen;
  auto own = [&](const Item* _item, const std::string& _where) -> std::string {
    if (!_item) return {};
    const GameObject* o = _item->gameObject();
    if (!o || o->destroyed()) return _where + " holds a destroyed item";
    if (_item->material != machineID) return _where + " holds an item of another material";
    if (std::find(seen.begin(), seen.end(), o->id()) != seen.end())
      return _where + " holds an item that another slot holds too";
    seen.push_back(o->id());
    return {};
  };
  const int cells = CellCount();
  for (size_t i = 0; i < slots.size(); ++i) {
    const MergeSlot* s = slots[i];
    const std::string where = "machine " + std::to_string(machineID) + " slot " + std::to_string(i);
    if (!s) return where + " is missing";
    if (std::string e = own(s->slotItem, where); !e.empty()) return e;
    if (std::string e = own(s->ghostItem, where + " (ghost)"); !e.empty()) return e;
    const bool isCell = static_cast<int>(i) < cells;
    if (isCell) {
      if (s->slotItem && s->ghostItem) return where + " holds an item and a ghost";
      // The two must go together: a cell has a ghost exactly while its item is in production.
      if (s->inProductionSlot != (s->ghostItem != nullptr))
        return where + " shows a ghost without being in production, or the reverse";
      if (s->inProductionSlot) {
        // The link must lead from the cell to the production slot and back to this same cell.
        if (!s->productionSlotStore || s->productionSlotStore->nonProductionSlotStore != s)
          return where + " is in production without a matching production slot";
        if (!s->productionSlotStore->slotItem) return where + " ghosts an item that has gone";
      }
      // A cell is Full exactly when it has an item or its item is in production, so a ghosted cell
      // is not free for deliveries.
      if ((s->slotItem || s->inProductionSlot) != (s->state == SlotState::Full))
        return where + " state does not match its contents";
    } else {
      // Empty production slots may be Locked or Empty, so only Full is tied to having an item.
      if (s->slotItem && s->state != SlotState::Full)
        return where + " holds an item but is not full";
      if (!s->slotItem && s->state == SlotState::Full) return where + " is full without an item";
      if (s->nonProductionSlotStore && s->nonProductionSlotStore->productionSlotStore != s)
        return where + " points at a cell that does not point back";
    }
  }
  return {};
}

// Appends to `_out` without clearing it, so ids from several machines can be gathered in one list.
void MergeMachine::HeldObjects(std::vector<uint64_t>& _out) const {
  for (const MergeSlot* s : slots) {
    if (!s) continue;
    if (s->slotItem) _out.push_back(s->slotItem->gameObject()->id());
    if (s->ghostItem) _out.push_back(s->ghostItem->gameObject()->id());
  }
  if (binSlot && binSlot->slotItem) _out.push_back(binSlot->slotItem->gameObject()->id());
  production.HeldObjects(_out);
}

}  // namespace mm
