// AnimationGoldMachine: the Gold foundry — the lava door and the turning drum move while it
// produces; a construction site until the line opens (work also puts the foundry up).
// Owns: nothing. Relies on: MachineAnimation.
#pragma once
#include "factory/MachineAnimation.h"

namespace mm {

class AnimationGoldMachine : public MachineAnimation {
 public:
  Animator* lavaAnimator = nullptr;
  Animator* cylinderAnimator = nullptr;
  const char* TypeName() const override { return "AnimationGoldMachine"; }

 protected:
  PartList Parts() const override;
  bool ShowsGraphicOnWork() const override { return true; }
};

}  // namespace mm
