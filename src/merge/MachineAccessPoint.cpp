// MachineAccessPoint: the machine index, the goods maker and the board checks. See
// MachineAccessPoint.h.
#include "merge/MachineAccessPoint.h"

#include "core/SceneContext.h"

#include <algorithm>
#include <vector>

#include "factory/FloorInvariants.h"
#include "merge/Item.h"
#include "merge/MergeMachine.h"
#include "platform/draw/Sprite.h"
#include "platform/runtime/StaticState.h"
#include "platform/scene/Scene.h"
#include "platform/services/ErrorLog.h"
#include "progression/PlayerStats.h"

namespace mm {

MM_STATIC_STATE(MachineAccessPoint::ResetForTests);

MachineAccessPoint* MachineAccessPoint::instance = nullptr;

namespace {
constexpr int FLOOR_ORDER = 30;

// What the floor's one-owner check needs to know of the boards: every item the machines hold,
// and which goods are on their way out.
void MachinesHeld(std::vector<uint64_t>& _ids) {
  if (!MachineAccessPoint::instance) return;
  for (const MergeMachine* machine : MachineAccessPoint::instance->machines)
    if (machine && !machine->destroyed()) machine->HeldObjects(_ids);
}
bool GoodLeaving(const BeltGood& _good) {
  const auto* item = dynamic_cast<const Item*>(&_good);
  return item && item->retiring;
}
}  // namespace

void MachineAccessPoint::Awake() {
  instance = this;
  SceneContext::Of(*this).Provide(this);
  BeltPorts::SetMaker(this);
  FloorInvariants::machineHeld = &MachinesHeld;
  FloorInvariants::goodLeaving = &GoodLeaving;
}

void MachineAccessPoint::OnDestroy() {
  SceneContext::Of(*this).Withdraw(this);
  BeltPorts::ClearMaker(this);
  if (instance == this) {
    instance = nullptr;
    FloorInvariants::machineHeld = nullptr;
    FloorInvariants::goodLeaving = nullptr;
  }
}

void MachineAccessPoint::Update() {
#ifndef NDEBUG
  if (std::string fault = CheckInvariants(); !fault.empty())
    ErrorLog::Write("Board check: " + fault);
#endif
}

MergeMachine* MachineAccessPoint::Machine(int _id) const {
  return _id >= 0 && _id < MACHINE_COUNT ? machines[static_cast<size_t>(_id)] : nullptr;
}

int MachineAccessPoint::HighestMachineIndex() const {
  int highest = -1;
  for (int m = 0; m < MACHINE_COUNT; ++m) {
    const MergeMachine* machine = machines[static_cast<size_t>(m)];
    if (!machine || machine->levelRequirement > PlayerStats::playerLevel) break;
    highest = m;
  }
  return highest;
}

MergeMachine* MachineAccessPoint::OpenedMachine() const { return Machine(openedMachineIndex); }

BeltGood* MachineAccessPoint::MakeGood(int _material, int _tier, bool _boxed, Vec3 _position) {
  MergeMachine* machine = Machine(_material);
  if (!machine) return nullptr;
  Item* item = machine->MakeItem(_tier, _boxed ? Wrapper::Box : Wrapper::None, machine->Prestige(),
                                 _position);
  if (!item) return nullptr;
  // A good on the floor draws with the world, under any close-up; a cell raises it on arrival.
  item->SetOrder(FLOOR_ORDER);
  // Belt size, wrapper included: one belt wide, as the drills and the catch-up filling need.
  item->ChangeSize(Item::FLYING_SIZE);
  if (item->boxRenderer)
    item->boxRenderer->gameObject()->transform.localScale =
        Vec3::One() * (Item::BOX_SIZE * Item::FLYING_SIZE / Item::BOARD_SIZE);
  // A box stays shut on the floor: opening there would grow it to board size on the belt.
  // The machine starts the opening when the good enters a board in view.
  item->StopAllCoroutines();
  return item;
}

void MachineAccessPoint::DestroyGood(BeltGood* _good) {
  GameObject* o = _good ? _good->GoodObject() : nullptr;
  if (!o) return;
  if (auto* item = o->GetComponent<Item>()) item->retiring = true;
  o->scene()->Destroy(o);
}

std::string MachineAccessPoint::CheckInvariants() const {
  std::vector<uint64_t> held;
  for (const MergeMachine* machine : machines) {
    if (!machine) continue;
    if (std::string fault = machine->CheckInvariants(); !fault.empty()) return fault;
    machine->HeldObjects(held);
  }
  BeltPorts::ListHeldGoods(held);
  std::vector<uint64_t> sorted = held;
  std::sort(sorted.begin(), sorted.end());
  if (auto twice = std::adjacent_find(sorted.begin(), sorted.end()); twice != sorted.end())
    return "item object " + std::to_string(*twice) + " has two owners";
  Scene* s = scene();
  if (!s) return {};
  std::string fault;
  s->ForEachComponent([&](Component& _c) {
    if (!fault.empty()) return;
    auto* item = dynamic_cast<Item*>(&_c);
    if (!item || item->destroyed() || item->retiring) return;
    const GameObject* o = item->gameObject();
    if (o->destroyed() || o == itemTemplate) return;
    for (const MergeMachine* machine : machines)
      if (machine && o == machine->itemTemplate) return;
    if (!std::binary_search(sorted.begin(), sorted.end(), o->id()))
      fault = "item '" + o->name + "' (object " + std::to_string(o->id()) + ") has no owner";
  });
  return fault;
}

}  // namespace mm
