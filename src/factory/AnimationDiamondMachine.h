// AnimationDiamondMachine: the Diamond crystal lab — three floating cubes and the scope
// screen move, and two sparkle effects play, while it produces; a construction site until
// the line opens (work also puts the lab up).
// Owns: nothing. Relies on: MachineAnimation, particle effects.
#pragma once
#include "factory/MachineAnimation.h"

namespace mm {

class ParticleSystem;

class AnimationDiamondMachine : public MachineAnimation {
 public:
  Animator* cube1Animator = nullptr;
  Animator* cube2Animator = nullptr;
  Animator* cube3Animator = nullptr;
  Animator* screenAnimator = nullptr;
  ParticleSystem* particles1 = nullptr;
  ParticleSystem* particles2 = nullptr;
  const char* TypeName() const override { return "AnimationDiamondMachine"; }

 protected:
  PartList Parts() const override;
  bool ShowsGraphicOnWork() const override { return true; }
  void OnWorkStarted() override;
  void OnWorkStopped() override;
};

}  // namespace mm
