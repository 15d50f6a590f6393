// ProdSlotSetup: keeps every machine's production row where its close-up shows it. The three
// production slots, their sparks, their cogs and their empty-slot trails stand on the view's
// three slot targets, and the production lane runs just above the middle slot; run at its
// first frame and whenever a machine's view opens (the board may have moved to its wide
// place since).
// Owns: nothing. Relies on: MachineAccessPoint, MergeMachine, the scene context (it provides
// itself; the scene connects the machines' slot-alignment link to it).
#pragma once
#include "platform/scene/Component.h"

namespace mm {

class ProdSlotSetup : public ComponentT<ProdSlotSetup> {
 public:
  static constexpr float BELT_ABOVE_SLOT = 0.9f;

  void UpdateSlotUI();

  void Awake() override;
  void Start() override { UpdateSlotUI(); }
  void OnDestroy() override;
  const char* TypeName() const override { return "ProdSlotSetup"; }
};

}  // namespace mm
