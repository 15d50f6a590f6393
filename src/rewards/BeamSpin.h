// BeamSpin: the light that turns behind a celebrated picture (the level badge, a reward). Its
// object's first two children are the two beams, the third a particle burst; turned on, they
// grow in, then the beams turn against each other and breathe along a size curve; turned off,
// everything shrinks away and the particles stop.
// Owns: the grow and shrink sequence, the spin phase. Relies on: Tweens, UIParticleBurst, Time.
#pragma once
#include "platform/draw/Curves.h"
#include "platform/scene/Component.h"
#include "platform/tweens/Tweens.h"

namespace mm {

class UIParticleBurst;

class BeamSpin : public ComponentT<BeamSpin> {
 public:
  static constexpr float GROW_TIME = 0.2f;
  static constexpr float HOLD_TIME = 0.05f;
  static constexpr float SHRINK_TIME = 0.05f;
  static constexpr float PHASE_SPEED = 0.2f;       // size-curve cycles per second
  static constexpr float DEGREES_PER_SECOND = 50;  // first beam forwards, second backwards

  // The beams' scale over one phase (0..1); a gentle breath by default.
  AnimationCurve sizeCurve{{{0, 1}, {0.5f, 1.12f}, {1, 1}}};
  bool spinning = false;
  float phase = 0;

  void TriggerBeam(bool _on);
  bool IsOn() const { return on_; }

  void Update() override;
  const char* TypeName() const override { return "BeamSpin"; }

 private:
  GameObject* Child(int _index) const;
  UIParticleBurst* Particles() const;
  Sequence seq_;
  bool on_ = false;
};

}  // namespace mm
