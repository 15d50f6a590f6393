// MergeMachine: board set-up from the save, saving, belt intake, the tap in the world, board
// progress, level-up, prestige, the drop queues and production. See MergeMachine.h. The item
// shop's delivery (GenerateNewItemShop) lives in MachineItemShop.cpp.
#include "merge/MergeMachine.h"

#include <algorithm>
#include <cmath>

#include "core/Balancing.h"
#include "core/CameraSizing.h"
#include "core/ErrorEvents.h"
#include "core/GameConstants.h"
#include "core/GameEvents.h"
#include "core/ItemData.h"
#include "core/SaveData.h"
#include "core/SceneContext.h"
#include "merge/DropQueueSave.h"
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
#include "platform/prefs/PlayerPrefs.h"
#include "platform/time/Random.h"
#include "platform/time/Time.h"
#include "progression/PlayerStats.h"
#include "tutorial/TutorialGuide.h"
#include "ui/UIMain.h"

namespace mm {

MM_LINK_TABLE(MergeLinks);

namespace {
// Draw order of a copy on its way to the shop belt: with the world, under the close-up.
constexpr int TRANSIT_ORDER = 30;

void PlaySound(int _clip) {
  Engine* engine = Engine::Current();
  if (engine && engine->services().sound) engine->services().sound->PlayEffect(_clip);
}

bool AnyInterfaceOpen() {
  SceneContext* context = SceneContext::Active();
  UIMain* ui = context ? context->Find<UIMain>() : nullptr;
  return ui && ui->IsAnyInterfaceOpen();
}

// A split-string field written into a buffer of digits, zero-padded to its width.
void WriteField(std::string& _buffer, int _index, int _cut, int _value) {
  const size_t at = static_cast<size_t>(_index) * static_cast<size_t>(_cut);
  if (at + static_cast<size_t>(_cut) > _buffer.size()) return;
  for (int k = _cut - 1; k >= 0; --k) {
    _buffer[at + static_cast<size_t>(k)] = static_cast<char>('0' + _value % 10);
    _value /= 10;
  }
}

// Field `_index` of a packed string, 0 where the string is short (a missing or cut-short save
// is an empty board, not a fault worth an error event per cell).
int ReadField(const std::string& _packed, int _index, int _cut) {
  const size_t at = static_cast<size_t>(_index) * static_cast<size_t>(_cut);
  if (at + static_cast<size_t>(_cut) > _packed.size()) return 0;
  return SaveData::SaveGetSplitStringValueNoTimes(_packed, static_cast<int>(at), _cut);
}

// The stored packed string, or zeros where it is short (a board string shorter than the board
// reads as empty cells and is written back at full length).
std::string PackedOrZeros(const std::string& _key) {
  std::string s = SaveData::SaveGetString(_key);
  if (s.size() < static_cast<size_t>(SaveData::BOARD_STRING_LENGTH))
    s.resize(static_cast<size_t>(SaveData::BOARD_STRING_LENGTH), '0');
  return s;
}
}  // namespace

// ---------------------------------------------------------------- keys

std::string MergeMachine::BoardKey() const { return "player_merge_" + std::to_string(machineID); }
std::string MergeMachine::WrapperKey() const { return BoardKey() + "_boxed"; }
std::string MergeMachine::LevelKey() const { return BoardKey() + "_level"; }
std::string MergeMachine::BoughtKey() const { return BoardKey() + "_boughtIndex"; }
std::string MergeMachine::DropsKey() const { return BoardKey() + "_drops"; }

// ---------------------------------------------------------------- lifecycle

void MergeMachine::Awake() {
  if (levelRequirement == LEVEL_FROM_BALANCING)
    levelRequirement = Balancing::GetMachineLevelRequirement(machineID);
  ProductionLine::Register(SceneContext::Of(*this), machineID, this);
  BeltPorts::Of(*this).SetIntake(machineID, this);
  if (MachineAccessPoint* ap = SceneContext::Of(*this).Find<MachineAccessPoint>()) {
    if (machineID >= 0 && machineID < MachineAccessPoint::MACHINE_COUNT)
      ap->machines[static_cast<size_t>(machineID)] = this;
    if (!itemTemplate) itemTemplate = ap->itemTemplate;
  }
}

void MergeMachine::OnDestroy() {
  ProductionLine::Unregister(SceneContext::Of(*this), machineID, this);
  BeltPorts::Of(*this).ClearIntake(machineID, this);
  if (MachineAccessPoint* ap = SceneContext::Of(*this).Find<MachineAccessPoint>())
    if (machineID >= 0 && machineID < MachineAccessPoint::MACHINE_COUNT &&
        ap->machines[static_cast<size_t>(machineID)] == this)
      ap->machines[static_cast<size_t>(machineID)] = nullptr;
  // The board's items are scene roots; they go with the machine that holds them (its slots
  // may never have woken to do it themselves).
  if (Scene* s = scene()) {
    auto drop = [s](const Item* _item) {
      if (_item && !_item->gameObject()->destroyed()) s->Destroy(_item->gameObject());
    };
    for (MergeSlot* slot : slots) {
      if (!slot) continue;
      drop(slot->slotItem);
      drop(slot->ghostItem);
      slot->slotItem = nullptr;
      slot->ghostItem = nullptr;
    }
    if (binSlot) drop(binSlot->slotItem);
    for (const ObjectRef& r : inTransit_)
      if (GameObject* o = r.get()) s->Destroy(o);
    inTransit_.clear();
  }
  ClearProductionCopies();
}

void MergeMachine::Start() {
  machineLevel = std::max(0, SaveData::SaveGetInt(LevelKey()));
  SetupMachine();
  LoadDropQueues();
  dropsBeforeCoinBox =
      Random::Range(GameConstants::RV_COIN_BOX_AMOUNT_MIN, GameConstants::RV_COIN_BOX_AMOUNT_MAX);
}

void MergeMachine::OnApplicationPause(bool _paused) {
  if (_paused && !slots.empty()) RefreshSaveData();
}

void MergeMachine::OnApplicationQuit() {
  if (!slots.empty()) RefreshSaveData();
}

void MergeMachine::Update() {
  if (MergeDisabled()) return;
  BoxDropTimer();
  // The machine panel counts as a menu while this machine's view shows.
  if (!AnyInterfaceOpen() && !interfaceOpen) ClearProductionCopies();
  UpdateProductionSlots();
  ProductionStep(Time::deltaTime());
}

// ---------------------------------------------------------------- queries

bool MergeMachine::MergeDisabled() const { return PlayerStats::playerLevel < levelRequirement; }

int MergeMachine::CellCount() const {
  return std::max(0,
                  static_cast<int>(slots.size()) - static_cast<int>(productionSlotsIndex.size()));
}

MergeSlot* MergeMachine::ProductionSlot(int _k) const {
  if (_k < 0 || _k >= static_cast<int>(productionSlotsIndex.size())) return nullptr;
  const int index = productionSlotsIndex[static_cast<size_t>(_k)];
  return index >= 0 && index < static_cast<int>(slots.size()) ? slots[static_cast<size_t>(index)]
                                                              : nullptr;
}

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

int MergeMachine::ReturnFreeSlot() const {
  for (size_t i = 0; i < slots.size(); ++i)
    if (slots[i] && slots[i]->IsFree()) return static_cast<int>(i);
  return -1;
}

// ---------------------------------------------------------------- items

Item* MergeMachine::MakeItem(int _tier, Wrapper _wrapper, int _prestige, Vec3 _position) {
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
  item->isBoxed = _wrapper == Wrapper::Box;
  item->isGoldenBoxed = _wrapper == Wrapper::GoldenBox;
  item->isMoneyBox = _wrapper == Wrapper::MoneyBox;
  item->ChangeSize(Item::BOARD_SIZE);
  item->SetupItem(machineID, _tier, _prestige);
  return item;
}

// ---------------------------------------------------------------- set-up and saving

void MergeMachine::SetupMachine() {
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
    if (static_cast<int>(slots.size()) >= MAX_SLOTS) break;
    slot->state = machineLevel < slot->unlockLevel ? SlotState::Locked : SlotState::Empty;
    // A rebuild starts from the save; no link survives it.
    slot->productionSlotStore = nullptr;
    slot->nonProductionSlotStore = nullptr;
    if (slot->produceSlot) productionSlotsIndex.push_back(static_cast<int>(slots.size()));
    slots.push_back(slot);
  }

  const std::string board = SaveData::SaveGetString(BoardKey());
  const std::string wrappers = SaveData::SaveGetString(WrapperKey());
  const int lastTier = ItemData::GetLastTierIndex(machineID);
  for (size_t i = 0; i < slots.size(); ++i) {
    MergeSlot* slot = slots[i];
    const int index = static_cast<int>(i);
    // Unreadable fields read as 0 (an empty cell); tiers past the catalogue are clamped to
    // its last tier, and wrapper codes outside 1..3 give a plain item.
    const int t = ReadField(board, index, BOARD_CUT);
    const int w = ReadField(wrappers, index, WRAPPER_CUT);
    if (t > 0) {
      Wrapper wrapper = Wrapper::None;
      if (w == 3)
        wrapper = Wrapper::MoneyBox;
      else if (w == 2)
        wrapper = Wrapper::GoldenBox;
      else if (w == 1)
        wrapper = Wrapper::Box;
      Item* item =
          MakeItem(std::min(t - 1, lastTier), wrapper, Prestige(), slot->gameObject()->position());
      slot->SetItem(item);
      slot->HideItems();
    }
    Transform& tr = slot->gameObject()->transform;
    tr.localPosition.z += TIMER_DEPTH_SHIFT * tr.localPosition.y;
  }

  // Re-link the items in production with the first cell that holds the same tier. The save
  // writes a ghost as the plain item it stands for, so a wrapped item of that tier (a box, a
  // golden box or a money box) is never the partner: taking one would lose the box and leave
  // a real copy of the producing item on the board.
  const int cells = CellCount();
  for (int index : productionSlotsIndex) {
    MergeSlot* production = slots[static_cast<size_t>(index)];
    production->UpdateSlotSprite();
    if (!production->slotItem) continue;
    for (int c = 0; c < cells; ++c) {
      MergeSlot* cell = slots[static_cast<size_t>(c)];
      Item* item = cell->slotItem;
      if (!item || !item->IsUnwrapped() || item->tier != production->slotItem->tier) continue;
      production->nonProductionSlotStore = cell;
      production->state = SlotState::Full;
      cell->productionSlotStore = production;
      cell->InProductionSlot(item);
      if (cell->ghostItem) cell->ghostItem->gameObject()->SetActive(false);
      cell->slotItem = nullptr;
      scene()->Destroy(item->gameObject());
      break;
    }
  }
  LayoutView();
  StartCoroutine(AlignAfterPhysicsStep());
}

void MergeMachine::LayoutView() {
  if (!viewRoot) return;
  const Vec3 origin = viewRoot->position();
  const int cells = CellCount();
  // A cell shows as a tile when available, as a padlock while locked; the cells that come with
  // the wide board stay out of sight until the board has moved over to make room for them.
  auto shownCell = [&](int _i) {
    const MergeSlot* cell = slots[static_cast<size_t>(_i)];
    return cell->state != SlotState::Locked || cell->slotItem ||
           cell->unlockLevel < WIDE_BOARD_LEVEL || machineLevel >= WIDE_BOARD_LEVEL;
  };
  if (GameObject* locks = viewRoot->Find("Locks")) {
    for (int i = 0; i < locks->childCount(); ++i) {
      GameObject* lock = locks->GetChild(i);
      const MergeSlot* cell = i < cells ? slots[static_cast<size_t>(i)] : nullptr;
      const bool locked =
          cell && cell->state == SlotState::Locked && !cell->slotItem && shownCell(i);
      lock->SetActive(locked);
      if (locked) lock->SetPosition(cell->gameObject()->position());
    }
  }
  auto fit = [&](const char* _well, bool _production) {
    GameObject* well = viewRoot->Find(_well);
    auto* sprite = well ? well->GetComponent<SpriteRenderer>() : nullptr;
    if (!sprite) return;
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    auto add = [&](const MergeSlot* _slot) {
      const auto* collider = _slot->gameObject()->GetComponent<Collider2D>();
      const float half = collider ? collider->size.x * 0.5f : 0.5f;
      const Vec3 p = _slot->gameObject()->position() - origin;
      minX = std::min(minX, p.x - half);
      maxX = std::max(maxX, p.x + half);
      minY = std::min(minY, p.y - half);
      maxY = std::max(maxY, p.y + half);
    };
    for (int i = 0; i < static_cast<int>(slots.size()); ++i) {
      if (_production != (i >= cells)) continue;
      if (!_production && !shownCell(i)) continue;
      add(slots[static_cast<size_t>(i)]);
    }
    if (_production && binSlot) add(binSlot);
    if (minX > maxX) {
      well->SetActive(false);
      return;
    }
    well->SetActive(true);
    constexpr float MARGIN = 0.14f;
    well->transform.localPosition = {(minX + maxX) * 0.5f, (minY + maxY) * 0.5f, 0};
    sprite->size = {maxX - minX + 2 * MARGIN, maxY - minY + 2 * MARGIN};
  };
  fit("Well", false);
  fit("ProductionWell", true);
  if (GameObject* title = viewRoot->Find("TitleText"))
    if (auto* text = title->GetComponent<WorldText>())
      text->text = GameConstants::ReturnMaterialName(machineID) + " Machine  Lv. " +
                   std::to_string(machineLevel + 1);
}

Routine MergeMachine::AlignAfterPhysicsStep() {
  co_await WaitFixed{};
  for (MergeSlot* slot : slots)
    if (slot) slot->UpdateItemPos();
}

void MergeMachine::RefreshSaveData() {
  std::string board = PackedOrZeros(BoardKey());
  std::string wrappers = PackedOrZeros(WrapperKey());
  for (size_t i = 0; i < slots.size(); ++i) {
    const Item* item = slots[i] ? slots[i]->SavedItem() : nullptr;
    const int index = static_cast<int>(i);
    WriteField(board, index, BOARD_CUT, item ? item->tier + 1 : 0);
    WriteField(wrappers, index, WRAPPER_CUT, item ? item->WrapperCode() : 0);
  }
  SaveData::SaveSet(BoardKey(), board);
  SaveData::SaveSet(WrapperKey(), wrappers);
  SaveData::SaveGame();
}

// ---------------------------------------------------------------- intake

bool MergeMachine::OfferGood(BeltGood* _good) {
  auto* item = dynamic_cast<Item*>(_good);
  return item && ItemRequestingEnter(item);
}

Vec3 MergeMachine::IntakePoint() const { return gameObject()->position() + Vec3{-0.75f, -0.2f, 0}; }

bool MergeMachine::ItemRequestingEnter(Item* _item) {
  if (!_item || MergeDisabled()) return false;
  const int i = ReturnFreeSlot();
  if (i < 0) {
    if (interfaceOpen && PlayerStats::playerLevel >= TUTORIAL_BOARD_FULL_LEVEL)
      SceneContext::Of(*this).Links<MergeLinks>().activateTutorial(TUTORIAL_BOARD_FULL);
    return false;
  }
  if (AnyDropQueued()) return false;

  dropCounterGoldRV += 1;
  if (dropCounterGoldRV >= dropsBeforeCoinBox &&
      PlayerStats::playerLevel >= MONEY_BOX_PLAYER_LEVEL) {
    GiveMoneyBox();
    dropCounterGoldRV = 0;
    dropsBeforeCoinBox =
        Random::Range(GameConstants::RV_COIN_BOX_AMOUNT_MIN, GameConstants::RV_COIN_BOX_AMOUNT_MAX);
  }

  // Board size again, wrapper included, after its ride at belt size; a box in view starts
  // its opening countdown on arrival (a hidden one keeps its box).
  _item->ChangeSize(Item::BOARD_SIZE);
  _item->UpdateApperance();
  MergeSlot* slot = slots[static_cast<size_t>(i)];
  slot->SetItem(_item);
  if (interfaceOpen) {
    slot->ShowItems();
    slot->BounceItemIn();
    ShowProgress(false);
  } else {
    slot->HideItems();
  }
  RefreshSaveData();
  UpdateNavUI();
  return true;
}

// ---------------------------------------------------------------- progress and levels

float MergeMachine::GetBoardProgress() const {
  const double target = std::ldexp(1.0, machineLevel + 1);
  double sum = 0;
  const int cells = CellCount();
  for (int c = 0; c < cells; ++c) {
    const MergeSlot* cell = slots[static_cast<size_t>(c)];
    if (cell->slotItem) {
      if (cell->slotItem->tier <= machineLevel + 1) sum += std::ldexp(1.0, cell->slotItem->tier);
    } else if (cell->ghostItem) {
      sum += std::ldexp(1.0, cell->ghostItem->tier);
    }
  }
  return static_cast<float>(std::min(sum / target, 1.0));
}

void MergeMachine::LevelUpMachine() {
  machineLevel = PlayerStats::ReturnHighestItemFound(machineID);
  SaveData::SaveSet(LevelKey(), machineLevel);
}

void MergeMachine::ClaimNewProdSlots() {
  MergeSlot* second = ProductionSlot(1);
  if (second && machineLevel == second->unlockLevel)
    SceneContext::Of(*this).Links<MergeLinks>().claimProductionSlot(machineID, 1);
}

void MergeMachine::PrestigeReset() {
  SceneContext::Of(*this).Links<MergeLinks>().closeAllMenus();
  SaveData::SaveSet(BoughtKey(),
                    std::string(static_cast<size_t>(SaveData::BOARD_STRING_LENGTH), '0'));
  machineLevel = 0;
  SaveData::SaveSet(LevelKey(), 0);
  PlayerStats::DiscoveredNewItemCheckReset(machineID);
  std::string board = PackedOrZeros(BoardKey());
  std::string wrappers = PackedOrZeros(WrapperKey());
  for (size_t i = 0; i < slots.size(); ++i) {
    if (slots[i]) slots[i]->ResetSlot();
    WriteField(board, static_cast<int>(i), BOARD_CUT, 0);
    WriteField(wrappers, static_cast<int>(i), WRAPPER_CUT, 0);
  }
  SaveData::SaveSet(BoardKey(), board);
  SaveData::SaveSet(WrapperKey(), wrappers);
  SaveData::SaveGame();
  SetupMachine();
}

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
  if (links.worldScrolling()) return;
  if (TutorialGuide::IsTutorialComponentDisabled(*this, -1)) {
    const bool tutorialTap =
        (TutorialGuide::IsTutorialActive(*this, 4) || TutorialGuide::IsTutorialActive(*this, 5) ||
         TutorialGuide::IsTutorialActive(*this, 6)) &&
        !TutorialGuide::IsTutorialComponentDisabled(*this, 1);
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
    if (height > 0)
      n.nearHeight = Camera::WorldToScreenPoint({at.x, at.y + LOCKED_NOTE_RISE}).y / height;
    GameEvents::Of(*this).NotificationEventTrigger(n);
    return;
  }
  interfaceOpen = true;
  // The camera goes to the board at the close-up size; the world size and place come back
  // when the view closes.
  CameraSizing::Of(*this).CameraSize(true);
  // The wide board is framed on its own middle, so its sixth column keeps a margin too.
  const Vec3 focus = gameObject()->position() + closeUpFocus;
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

void MergeMachine::CloseInterface() {
  SceneContext::Of(*this).Links<MergeLinks>().openMachineUI(false);
  RefreshSaveData();
  interfaceOpen = false;
  ClearProductionCopies();
}

// ---------------------------------------------------------------- drops

bool MergeMachine::AnyDropQueued() const {
  return !goldenBoxes.empty() || !multiQueue.empty() || !moneyBoxes.empty();
}

void MergeMachine::SaveDropQueues(bool _flush) {
  DropQueues queues;
  for (const ItemRecord& r : moneyBoxes) queues.moneyBoxes.push_back(r.tier);
  for (const ItemRecord& r : goldenBoxes) queues.goldenBoxes.push_back(r.tier);
  for (const ItemRecord& r : multiQueue) queues.multiQueue.push_back(r.tier);
  SaveData::SaveSet(DropsKey(), DropQueueSave::Encode(queues));
  if (_flush) SaveData::SaveGame();
}

void MergeMachine::LoadDropQueues() {
  // Saves from before the queues were kept have no key: nothing waits.
  if (!PlayerPrefs::HasKey(DropsKey())) return;
  int skipped = 0;
  const int last = ItemData::GetLastTierIndex(machineID);  // the chain's last tier
  const DropQueues saved =
      DropQueueSave::Decode(SaveData::SaveGetString(DropsKey()), last > 0 ? last + 1 : 0, skipped);
  if (skipped > 0)
    SendErrorEvent(ErrorSeverity::Error, "Drop queue of machine " + std::to_string(machineID) +
                                             ": " + std::to_string(skipped) +
                                             " unreadable entries left out");
  moneyBoxes.clear();
  goldenBoxes.clear();
  multiQueue.clear();
  // One money box at a time: one already on the board keeps a saved one from joining it.
  bool moneyBoxOnBoard = false;
  for (int c = 0; c < CellCount(); ++c) {
    const Item* item = slots[static_cast<size_t>(c)]->slotItem;
    if (item && item->isMoneyBox) moneyBoxOnBoard = true;
  }
  if (!moneyBoxOnBoard)
    for (int tier : saved.moneyBoxes) moneyBoxes.push_back({machineID, tier});
  for (int tier : saved.goldenBoxes) goldenBoxes.push_back({machineID, tier});
  for (int tier : saved.multiQueue) multiQueue.push_back({machineID, tier});
  if (skipped > 0 || (moneyBoxOnBoard && !saved.moneyBoxes.empty())) SaveDropQueues();
}

void MergeMachine::GiveGoldenBoxes(int _tier, int _amount) {
  for (int n = 0; n < _amount; ++n) goldenBoxes.push_back({machineID, _tier});
  SaveDropQueues();
  if (MergeController* c = Controller()) c->CloseItemShop(true);
}

void MergeMachine::GiveMultiDrop(int _tier, int _amount) {
  for (int n = 0; n < _amount; ++n) multiQueue.push_back({machineID, _tier});
  SaveDropQueues();
  if (MergeController* c = Controller()) c->CloseItemShop(true);
}

void MergeMachine::GiveMoneyBox() {
  if (!moneyBoxes.empty()) return;
  const int cells = CellCount();
  for (int c = 0; c < cells; ++c) {
    const Item* item = slots[static_cast<size_t>(c)]->slotItem;
    if (item && item->isMoneyBox) return;
  }
  moneyBoxes.push_back({machineID, 1});
  SaveDropQueues();
}

void MergeMachine::BoxDropTimer() {
  const double now = Time::time();
  if (now - timeSinceLastDrop <= timeBetweenDrops) return;
  const int i = ReturnFreeSlot();
  if (i >= 0) {
    std::vector<ItemRecord>* queue = nullptr;
    Wrapper wrapper = Wrapper::Box;
    if (!moneyBoxes.empty()) {
      queue = &moneyBoxes;
      wrapper = Wrapper::MoneyBox;
    } else if (!goldenBoxes.empty()) {
      queue = &goldenBoxes;
      wrapper = Wrapper::GoldenBox;
    } else if (!multiQueue.empty()) {
      queue = &multiQueue;
    }
    if (queue) {
      const ItemRecord record = queue->front();
      queue->erase(queue->begin());
      Item* item = MakeItem(record.tier, wrapper, 0, gameObject()->position());
      MergeSlot* slot = slots[static_cast<size_t>(i)];
      slot->SetItem(item);
      if (interfaceOpen) {
        slot->ShowItems();
        slot->BounceItemIn();
        if (wrapper != Wrapper::MoneyBox) ShowProgress(false);
      } else {
        slot->HideItems();
      }
      // The landed item leaves its queue in the same save that puts it on the board.
      SaveDropQueues(false);
      RefreshSaveData();
    }
  }
  timeSinceLastDrop = now;
}

// ---------------------------------------------------------------- production

void MergeMachine::UpdateProductionSlots() {
  for (int index : productionSlotsIndex) {
    MergeSlot* slot = slots[static_cast<size_t>(index)];
    if (slot->vipProduceSlot && slot->state == SlotState::Locked) {
      slot->state = slot->slotItem ? SlotState::Full : SlotState::Empty;
      slot->UpdateSlotSprite();
    }
    GameObject* bar = slot->gameObject()->GetChild(MergeSlot::PROGRESS_CHILD);
    if (!bar) continue;
    float progress = 0;
    if (slot->slotItem && slot->productionTimeBase > 0)
      progress = std::clamp(1.0f - slot->productionTime / slot->productionTimeBase, 0.0f, 1.0f);
    bar->transform.localScale = {0.6f, slot->slotItem ? 0.6f * progress : 0.0f, 0};
  }
}

void MergeMachine::ProductionStep(float _deltaTime) {
  ShopBeltPort* belt = extractionBelt ? extractionBelt : BeltPorts::Of(*this).ShopBelt(machineID);
  const float rate = PlayerStats::ReturnProductionRate();
  for (size_t k = 0; k < productionSlotsIndex.size(); ++k) {
    const int index = productionSlotsIndex[k];
    MergeSlot* slot = slots[static_cast<size_t>(index)];
    if (!slot->slotItem) continue;
    slot->productionTime -= _deltaTime * rate;
    if (slot->productionTime > 0) continue;
    // A full belt holds this slot and every slot after it until the next frame.
    if (belt && belt->IsBeltFull()) return;
    GenerateNewItem(index);
    slot->productionTime = slot->productionTimeBase;
    if (ViewOpenHere()) StartCoroutine(TweenGeneratedItemBelt(static_cast<int>(k)));
  }
}

void MergeMachine::GenerateNewItem(int _slotIndex) {
  if (_slotIndex < 0 || _slotIndex >= static_cast<int>(slots.size())) return;
  MergeSlot* slot = slots[static_cast<size_t>(_slotIndex)];
  if (slot->slotItem) {
    Item* copy =
        MakeItem(slot->slotItem->tier, Wrapper::None, Prestige(), gameObject()->position());
    if (copy) {
      copy->gameObject()->name += " (produced)";
      copy->SetOrder(TRANSIT_ORDER);
      inTransit_.push_back(ObjectRef(copy->gameObject()));
      StartCoroutine(TweenGeneratedItem(copy));
    }
    PlayerStats::AddProducedItem(machineID);
  }
  if (interfaceOpen) ShowProgress(false);
}

Routine MergeMachine::TweenGeneratedItem(Item* _item) {
  ObjectRef ref(_item->gameObject());
  _item->ChangeSize(Item::FLYING_SIZE);
  const Vec3 start = _item->gameObject()->position();
  const Vec3 end = extractionPoint ? extractionPoint->position() : start;
  float t = 0;
  while (t < 1) {
    t = std::min(1.0f, t + TRANSIT_SPEED * Time::deltaTime());
    GameObject* o = ref.get();
    if (!o) co_return;
    o->SetPosition(Vec3::Lerp(start, end, t));
    if (t < 1) co_await WaitFrame{};
  }
  // A copy that finds the belt's first place taken is handed over all the same: the belt
  // queues it at its head and counts itself full meanwhile, so production stops. Waiting here
  // instead would hide the copy from the belt, and every slot that ran out while the head was
  // briefly free would add one more to a pile that never stops growing.
  ShopBeltPort* belt = extractionBelt ? extractionBelt : BeltPorts::Of(*this).ShopBelt(machineID);
  GameObject* o = ref.get();
  if (!o) co_return;
  std::erase_if(inTransit_, [&](const ObjectRef& r) { return r.id() == ref.id(); });
  if (belt)
    belt->AttachItem(_item);
  else
    scene()->Destroy(o);  // no shop belt in this scene: the good has nowhere to go
}

Routine MergeMachine::TweenGeneratedItemBelt(int _k) {
  MergeSlot* slot = ProductionSlot(_k);
  if (!slot || !slot->slotItem) co_return;
  Item* copy = MakeItem(slot->slotItem->tier, Wrapper::None, Prestige(),
                        slot->slotItem->gameObject()->position());
  if (!copy) co_return;
  copy->SetOrder(Item::PRODUCTION_COPY_ORDER);
  copy->gameObject()->name += " (view)";
  ObjectRef ref(copy->gameObject());
  productionSlotsBelt.push_back(ref);
  SceneContext::Of(*this).Links<MergeLinks>().playProductionParticles(_k);
  float t = 0;
  Vec3 p = copy->gameObject()->position();
  while (t < 1) {
    co_await WaitFrame{};
    t = std::min(1.0f, t + RISE_SPEED * Time::deltaTime());
    if (GameObject* o = ref.get()) o->SetPosition(Vec3::Lerp(p, p + Vec3{0, RISE_HEIGHT, 0}, t));
  }
  if (GameObject* o = ref.get()) p = o->position();
  t = 0;
  while (t < 1) {
    co_await WaitFrame{};
    t = std::min(1.0f, t + Time::deltaTime() / RIDE_SECONDS * PlayerStats::ReturnBeltRate());
    if (GameObject* o = ref.get()) o->SetPosition(Vec3::Lerp(p, p + Vec3{RIDE_LENGTH, 0, 0}, t));
  }
  std::erase_if(productionSlotsBelt, [&](const ObjectRef& r) { return r.id() == ref.id(); });
  if (GameObject* o = ref.get()) scene()->Destroy(o);
}

void MergeMachine::ClearProductionCopies() {
  if (productionSlotsBelt.empty()) return;
  for (const ObjectRef& ref : productionSlotsBelt)
    if (GameObject* o = ref.get()) o->scene()->Destroy(o);
  productionSlotsBelt.clear();
}

bool MergeMachine::IsMachineProducing() const { return AmountInProduction() > 0; }

bool MergeMachine::IsSlotProducing(int _k) const {
  const MergeSlot* slot = ProductionSlot(_k);
  return slot && slot->slotItem;
}

int MergeMachine::AmountInProduction() const {
  int n = 0;
  for (size_t k = 0; k < productionSlotsIndex.size(); ++k)
    if (IsSlotProducing(static_cast<int>(k))) ++n;
  return n;
}

int MergeMachine::GetAmountOfUnlockedSlots() const {
  int n = 0;
  for (size_t k = 0; k < productionSlotsIndex.size(); ++k) {
    if (ProductionSlot(static_cast<int>(k))->state == SlotState::Locked) break;
    ++n;
  }
  return n;
}

std::vector<Item*> MergeMachine::GetItemsInProduction() const {
  std::vector<Item*> out;
  for (size_t k = 0; k < productionSlotsIndex.size(); ++k) {
    MergeSlot* slot = ProductionSlot(static_cast<int>(k));
    if (slot->state == SlotState::Full && slot->slotItem) out.push_back(slot->slotItem);
  }
  return out;
}

void MergeMachine::LineTiersInProduction(std::vector<int>& _out) const {
  _out.clear();
  for (size_t k = 0; k < productionSlotsIndex.size(); ++k) {
    const MergeSlot* slot = ProductionSlot(static_cast<int>(k));
    if (slot->state == SlotState::Full && slot->slotItem) _out.push_back(slot->slotItem->tier);
  }
}

int MergeMachine::LineDirectBuyIndex() const {
  return std::clamp(MachineShopRules::DirectBuyTierForLevel(machineLevel), 0,
                    MachineShopRules::DIRECT_BUY_MAX_TIER);
}

// ---------------------------------------------------------------- invariants

std::string MergeMachine::CheckInvariants() const {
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
      if (s->inProductionSlot != (s->ghostItem != nullptr))
        return where + " shows a ghost without being in production, or the reverse";
      if (s->inProductionSlot) {
        if (!s->productionSlotStore || s->productionSlotStore->nonProductionSlotStore != s)
          return where + " is in production without a matching production slot";
        if (!s->productionSlotStore->slotItem) return where + " ghosts an item that has gone";
      }
      if ((s->slotItem || s->inProductionSlot) != (s->state == SlotState::Full))
        return where + " state does not match its contents";
    } else {
      if (s->slotItem && s->state != SlotState::Full)
        return where + " holds an item but is not full";
      if (!s->slotItem && s->state == SlotState::Full) return where + " is full without an item";
      if (s->nonProductionSlotStore && s->nonProductionSlotStore->productionSlotStore != s)
        return where + " points at a cell that does not point back";
    }
  }
  return {};
}

void MergeMachine::HeldObjects(std::vector<uint64_t>& _out) const {
  for (const MergeSlot* s : slots) {
    if (!s) continue;
    if (s->slotItem) _out.push_back(s->slotItem->gameObject()->id());
    if (s->ghostItem) _out.push_back(s->ghostItem->gameObject()->id());
  }
  if (binSlot && binSlot->slotItem) _out.push_back(binSlot->slotItem->gameObject()->id());
  for (const ObjectRef& r : inTransit_) _out.push_back(r.id());
  for (const ObjectRef& r : productionSlotsBelt) _out.push_back(r.id());
}

}  // namespace mm
