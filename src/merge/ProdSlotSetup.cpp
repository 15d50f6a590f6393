// ProdSlotSetup: production row alignment. See ProdSlotSetup.h.
#include "merge/ProdSlotSetup.h"

#include <string>

#include "core/SceneContext.h"
#include "merge/MachineAccessPoint.h"
#include "merge/MergeMachine.h"
#include "merge/MergeSlot.h"
#include "platform/scene/GameObject.h"

namespace mm {

// Publishes this component in the scene context so that others can look it up there; OnDestroy
// takes the entry back.
void ProdSlotSetup::Awake() { SceneContext::Of(*this).Provide(this); }

void ProdSlotSetup::OnDestroy() { SceneContext::Of(*this).Withdraw(this); }

// Does nothing while the context holds no MachineAccessPoint, and skips a machine without a view.
// It can be run repeatedly: a slot already on its target is left alone, and the layout is redone
// only if a slot of that machine moved.
void ProdSlotSetup::UpdateSlotUI() {
  MachineAccessPoint* access = SceneContext::Of(*this).Find<MachineAccessPoint>();
  if (!access) return;
  for (int m = 0; m < 4; ++m) {
    MergeMachine* machine = access->Machine(m);
    GameObject* view = machine ? machine->viewRoot : nullptr;
    if (!view) continue;
    bool moved = false;
    for (int k = 0; k < MergeMachine::PRODUCTION_SLOTS; ++k) {
      const std::string n = std::to_string(k);
      GameObject* target = view->Find("SlotTarget " + n);
      MergeSlot* slot = machine->ProductionSlot(k);
      if (!target || !slot) continue;
      const Vec3 at = target->position();
      if (slot->gameObject()->position() != at) {
        slot->gameObject()->SetPosition(at);
        slot->UpdateItemPos();
        moved = true;
      }
      // These parts are placed even when the slot stayed put, and a view that lacks one is
      // accepted.
      for (const char* part : {"Sparks ", "Cogs ", "Trail "})
        if (GameObject* o = view->Find(part + n)) o->SetPosition(at);
    }
    // The production well is fitted around the slots where they stand.
    if (moved) machine->LayoutView();
    // Read after the loop, so the lane follows the slot's new height. Only y changes: a middle
    // slot at y 2.0 puts the lane at 2.9.
    MergeSlot* middle = machine->ProductionSlot(1);
    if (GameObject* lane = view->Find("ProductionBelt"); lane && middle) {
      const Vec3 p = lane->position();
      lane->SetPosition({p.x, middle->gameObject()->position().y + BELT_ABOVE_SLOT, p.z});
    }
  }
}

}  // namespace mm
