// ProductionRow: production times, the copies for the shop belt and the view, and the
// queries of what is in production. See ProductionRow.h.
#include "merge/ProductionRow.h"

#include <algorithm>

#include "core/SceneContext.h"
#include "factory/BeltPorts.h"
#include "merge/Item.h"
#include "merge/MergeLinks.h"
#include "merge/MergeMachine.h"
#include "merge/MergeSlot.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "progression/PlayerStats.h"

namespace mm {

namespace {
// Draw order of a copy on its way to the shop belt: with the world, under the close-up.
constexpr int TRANSIT_ORDER = 30;
}  // namespace

// Being listed in productionSlotsIndex is what opens a locked VIP slot here. It becomes Full if it
// already holds an item, otherwise Empty, so state and content agree from the start.
void ProductionRow::UpdateProductionSlots(MergeMachine& _machine) {
  for (int index : _machine.productionSlotsIndex) {
    MergeSlot* slot = _machine.slots[static_cast<size_t>(index)];
    if (slot->vipProduceSlot && slot->state == SlotState::Locked) {
      slot->state = slot->slotItem ? SlotState::Full : SlotState::Empty;
      slot->UpdateSlotSprite();
    }
    GameObject* bar = slot->gameObject()->GetChild(MergeSlot::PROGRESS_CHILD);
    if (!bar) continue;
    // With a base time of 10 and 4 left, progress is 0.6 and the bar's height 0.36. The clamp
    // matters when a full belt holds a slot: its time runs below zero and the bar must stay at its
    // full 0.6. An empty slot or a zero base time gives 0.
    float progress = 0;
    if (slot->slotItem && slot->productionTimeBase > 0)
      progress = std::clamp(1.0f - slot->productionTime / slot->productionTimeBase, 0.0f, 1.0f);
    bar->transform.localScale = {0.6f, slot->slotItem ? 0.6f * progress : 0.0f, 0};
  }
}

void ProductionRow::ProductionStep(MergeMachine& _machine, float _deltaTime) {
  // The machine's own belt comes first, then the port registered for its id. With neither,
  // production is never held back and each copy is destroyed at the end of its flight.
  ShopBeltPort* belt = _machine.extractionBelt
                           ? _machine.extractionBelt
                           : BeltPorts::Of(_machine).ShopBelt(_machine.machineID);
  const float rate = PlayerStats::ReturnProductionRate();
  const std::vector<int>& indices = _machine.productionSlotsIndex;
  for (size_t k = 0; k < indices.size(); ++k) {
    const int index = indices[k];
    MergeSlot* slot = _machine.slots[static_cast<size_t>(index)];
    if (!slot->slotItem) continue;
    // At rate 2, a frame of 0.1 s takes 0.2 off the time. A slot held by a full belt keeps
    // counting below zero, while the slots after it lose no time because the loop returns before
    // reaching them.
    slot->productionTime -= _deltaTime * rate;
    if (slot->productionTime > 0) continue;
    // A full belt holds this slot and every slot after it until the next frame.
    if (belt && belt->IsBeltFull()) return;
    // Two numberings meet here: GenerateNewItem takes the index into the board's slots, the view
    // copy below takes the position k in the production row.
    GenerateNewItem(_machine, index);
    // The reset drops any time below zero, so a slot makes at most one good per step, however long
    // the frame or the wait for the belt was.
    slot->productionTime = slot->productionTimeBase;
    if (_machine.ViewOpenHere())
      _machine.StartCoroutine(TweenGeneratedItemBelt(_machine, static_cast<int>(k)));
  }
}

// The item in the slot stays where it is; only a copy of its tier leaves, unwrapped and with the
// machine's current prestige. The good is counted as produced even if MakeItem returns no copy. An
// index outside the board is ignored.
void ProductionRow::GenerateNewItem(MergeMachine& _machine, int _slotIndex) {
  if (_slotIndex < 0 || _slotIndex >= static_cast<int>(_machine.slots.size())) return;
  MergeSlot* slot = _machine.slots[static_cast<size_t>(_slotIndex)];
  if (slot->slotItem) {
    Item* copy = _machine.MakeItem(slot->slotItem->tier, Wrapper::None, _machine.Prestige(),
                                   _machine.gameObject()->position());
    if (copy) {
      copy->gameObject()->name += " (produced)";
      copy->SetOrder(TRANSIT_ORDER);
      inTransit_.push_back(ObjectRef(copy->gameObject()));
      _machine.StartCoroutine(TweenGeneratedItem(_machine, copy));
    }
    PlayerStats::AddProducedItem(_machine.machineID);
  }
  if (_machine.interfaceOpen) _machine.ShowProgress(false);
}

Routine ProductionRow::TweenGeneratedItem(MergeMachine& _machine, Item* _item) {
  // The copy can be destroyed during the flight, for example by DropInTransit, so it is looked up
  // again through this reference after each wait instead of trusting `_item`.
  ObjectRef ref(_item->gameObject());
  _item->ChangeSize(Item::FLYING_SIZE);
  const Vec3 start = _item->gameObject()->position();
  // Without an extraction point the copy stays in place for the flight time and is then handed
  // over as usual.
  const Vec3 end = _machine.extractionPoint ? _machine.extractionPoint->position() : start;
  float t = 0;
  while (t < 1) {
    // The cap at 1 makes the last step land exactly on the end point. No frame is awaited after
    // it, so the handover follows in the same frame.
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
  ShopBeltPort* belt = _machine.extractionBelt
                           ? _machine.extractionBelt
                           : BeltPorts::Of(_machine).ShopBelt(_machine.machineID);
  GameObject* o = ref.get();
  if (!o) co_return;
  // The copy leaves the list before the belt takes it, otherwise a later DropInTransit would
  // destroy an item that is already on the belt.
  std::erase_if(inTransit_, [&](const ObjectRef& r) { return r.id() == ref.id(); });
  if (belt)
    belt->AttachItem(_item);
  else
    _machine.scene()->Destroy(o);  // no shop belt in this scene: the good has nowhere to go
}

// This copy is for show only: it starts at the slot's item, never reaches the shop belt and is not
// counted as produced.
Routine ProductionRow::TweenGeneratedItemBelt(MergeMachine& _machine, int _k) {
  MergeSlot* slot = _machine.ProductionSlot(_k);
  if (!slot || !slot->slotItem) co_return;
  Item* copy = _machine.MakeItem(slot->slotItem->tier, Wrapper::None, _machine.Prestige(),
                                 slot->slotItem->gameObject()->position());
  if (!copy) co_return;
  copy->SetOrder(Item::PRODUCTION_COPY_ORDER);
  copy->gameObject()->name += " (view)";
  ObjectRef ref(copy->gameObject());
  productionSlotsBelt.push_back(ref);
  SceneContext::Of(_machine).Links<MergeLinks>().playProductionParticles(_k);
  float t = 0;
  Vec3 p = copy->gameObject()->position();
  while (t < 1) {
    co_await WaitFrame{};
    t = std::min(1.0f, t + RISE_SPEED * Time::deltaTime());
    if (GameObject* o = ref.get()) o->SetPosition(Vec3::Lerp(p, p + Vec3{0, RISE_HEIGHT, 0}, t));
  }
  // The ride starts where the rise ended, so the position is read again; during the rise `p` had
  // to stay the fixed starting point.
  if (GameObject* o = ref.get()) p = o->position();
  t = 0;
  while (t < 1) {
    co_await WaitFrame{};
    // The belt rate is read each frame, so a change takes effect in mid-ride. At rate 2 the ride
    // lasts 4.25 s instead of 8.5 s.
    t = std::min(1.0f, t + Time::deltaTime() / RIDE_SECONDS * PlayerStats::ReturnBeltRate());
    if (GameObject* o = ref.get()) o->SetPosition(Vec3::Lerp(p, p + Vec3{RIDE_LENGTH, 0, 0}, t));
  }
  // Finds nothing to remove if ClearProductionCopies emptied the list in the meantime.
  std::erase_if(productionSlotsBelt, [&](const ObjectRef& r) { return r.id() == ref.id(); });
  if (GameObject* o = ref.get()) _machine.scene()->Destroy(o);
}

// The routines moving these copies are not stopped here; they run to their end and skip each move
// once their reference finds no object.
void ProductionRow::ClearProductionCopies() {
  if (productionSlotsBelt.empty()) return;
  for (const ObjectRef& ref : productionSlotsBelt)
    if (GameObject* o = ref.get()) o->scene()->Destroy(o);
  productionSlotsBelt.clear();
}

void ProductionRow::DropInTransit(Scene& _scene) {
  for (const ObjectRef& r : inTransit_)
    if (GameObject* o = r.get()) _scene.Destroy(o);
  inTransit_.clear();
}

bool ProductionRow::IsMachineProducing(const MergeMachine& _machine) const {
  return AmountInProduction(_machine) > 0;
}

// Looks only at whether an item is present, not at the slot's state, whereas GetItemsInProduction
// and TiersInProduction also require Full.
bool ProductionRow::IsSlotProducing(const MergeMachine& _machine, int _k) const {
  const MergeSlot* slot = _machine.ProductionSlot(_k);
  return slot && slot->slotItem;
}

int ProductionRow::AmountInProduction(const MergeMachine& _machine) const {
  int n = 0;
  for (size_t k = 0; k < _machine.productionSlotsIndex.size(); ++k)
    if (IsSlotProducing(_machine, static_cast<int>(k))) ++n;
  return n;
}

// Counts the unlocked slots before the first locked one: Empty, Locked, Full gives 1, not 2.
int ProductionRow::GetAmountOfUnlockedSlots(const MergeMachine& _machine) const {
  int n = 0;
  for (size_t k = 0; k < _machine.productionSlotsIndex.size(); ++k) {
    if (_machine.ProductionSlot(static_cast<int>(k))->state == SlotState::Locked) break;
    ++n;
  }
  return n;
}

std::vector<Item*> ProductionRow::GetItemsInProduction(const MergeMachine& _machine) const {
  std::vector<Item*> out;
  for (size_t k = 0; k < _machine.productionSlotsIndex.size(); ++k) {
    MergeSlot* slot = _machine.ProductionSlot(static_cast<int>(k));
    if (slot->state == SlotState::Full && slot->slotItem) out.push_back(slot->slotItem);
  }
  return out;
}

// Replaces the content of `_out`, so a caller can reuse one vector. Tiers come in row order with
// repeats kept: two slots of tier 3 give 3, 3.
void ProductionRow::TiersInProduction(const MergeMachine& _machine, std::vector<int>& _out) const {
  _out.clear();
  for (size_t k = 0; k < _machine.productionSlotsIndex.size(); ++k) {
    const MergeSlot* slot = _machine.ProductionSlot(static_cast<int>(k));
    if (slot->state == SlotState::Full && slot->slotItem) _out.push_back(slot->slotItem->tier);
  }
}

// Appends without clearing `_out`, unlike TiersInProduction, so ids gathered earlier by the caller
// are kept.
void ProductionRow::HeldObjects(std::vector<uint64_t>& _out) const {
  for (const ObjectRef& r : inTransit_) _out.push_back(r.id());
  for (const ObjectRef& r : productionSlotsBelt) _out.push_back(r.id());
}

}  // namespace mm
