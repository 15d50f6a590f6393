// AnimationCopperMachine: the Copper steam press — two pistons, the pressure clock and the
// flywheel shaft move while it produces; a construction site until the line opens.
// Owns: nothing. Relies on: MachineAnimation.
#pragma once
#include "factory/MachineAnimation.h"

namespace mm {

class AnimationCopperMachine : public MachineAnimation {
 public:
  Animator* pistonFrontAnimator = nullptr;
  Animator* pistonBackAnimator = nullptr;
  Animator* clockAnimator = nullptr;
  Animator* shaftAnimator = nullptr;
  const char* TypeName() const override { return "AnimationCopperMachine"; }

 protected:
  PartList Parts() const override;
};

}  // namespace mm
