// AnimationIronMachine: the Iron gear press at work — two gears, two levers and a lamp that
// blinks while it produces. The press has no construction site: it stands from the start.
// Owns: the lamp's blink sequence (built paused, kept). Relies on: MachineAnimation, tweens.
#pragma once
#include "factory/MachineAnimation.h"
#include "platform/math/Vec.h"
#include "platform/tweens/Tweens.h"

namespace mm {

class SpriteRenderer;

class AnimationIronMachine : public MachineAnimation {
 public:
  static constexpr float LIGHT_PAUSE = 2.0f;

  Animator* horizontalGearAnimatior = nullptr;
  Animator* verticalGearAnimator = nullptr;
  Animator* leftLeverAnimator = nullptr;
  Animator* rightLeverAnimator = nullptr;
  SpriteRenderer* light = nullptr;
  Color darkColor = Color::Hex(0x3A4A66);
  Sequence lightSeq;

  void Awake() override;
  const char* TypeName() const override { return "AnimationIronMachine"; }

 protected:
  PartList Parts() const override;
  bool HasConstructionLook() const override { return false; }
  void OnWorkStarted() override;
  void OnWorkStopped() override;
};

}  // namespace mm
