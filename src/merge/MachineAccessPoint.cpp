// MachineAccessPoint: the machine index, the goods maker and the board checks. See
// MachineAccessPoint.h.
#include "merge/MachineAccessPoint.h"

#include <algorithm>
#include <vector>

#include "core/SceneContext.h"
#include "merge/Item.h"
#include "merge/MergeMachine.h"
#include "platform/draw/Sprite.h"
#include "platform/scene/Scene.h"
#include "platform/services/ErrorLog.h"
#include "progression/PlayerStats.h"

namespace mm {

namespace {
constexpr int FLOOR_ORDER = 30;
}  // namespace

void MachineAccessPoint::Awake() {
  SceneContext& context = SceneContext::Of(*this);
  context.Provide(this);
  context.Provide<GoodMaker>(this);
}

void MachineAccessPoint::OnDestroy() {
  SceneContext& context = SceneContext::Of(*this);
  context.Withdraw(this);
  context.Withdraw<GoodMaker>(this);
}

void MachineAccessPoint::MachinesHeld(std::vector<uint64_t>& _ids) const {
  for (const MergeMachine* machine : machines)
    if (machine && !machine->destroyed()) machine->HeldObjects(_ids);
}

bool MachineAccessPoint::GoodLeaving(const BeltGood& _good) {
  const auto* item = dynamic_cast<const Item*>(&_good);
  return item && item->retiring;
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
  BeltPorts::Of(*this).ListHeldGoods(held);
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
