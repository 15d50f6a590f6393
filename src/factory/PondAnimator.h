// PondAnimator: ripples on the pond. Every few seconds a ring appears at a random place on
// the water, widens and fades out over 3 s.
// Owns: nothing (the rings are scene objects). Relies on: seeded randomness, game time,
// tweens.
#pragma once
#include "platform/scene/Component.h"
#include "platform/tweens/Tweens.h"

namespace mm {

class SpriteRenderer;

class PondAnimator : public ComponentT<PondAnimator> {
 public:
  static constexpr float RIPPLE_SECONDS = 3.0f;
  SpriteRenderer* ring1 = nullptr;
  SpriteRenderer* ring2 = nullptr;
  float timeBetweenSplash = 1;
  double lastSplash = 0;
  Sequence ripple;

  void Start() override;
  void Update() override;
  const char* TypeName() const override { return "PondAnimator"; }

 private:
  void Splash();
};

}  // namespace mm
