// UIParticleBurst: a few small interface pictures that sparkle in place (twinkle) or rise and
// fade from the centre (balloons), for celebrations on pop-ups. Interface particles are plain
// images under the panel, so they draw above it in its canvas (the engine's particle systems
// live in the world, under every canvas) and cost one unrotated copy each.
// Owns: its images' animations. Relies on: Tweens, the engine's seeded randomness.
#pragma once
#include <vector>

#include "platform/scene/Component.h"

namespace mm {

enum class BurstMotion { Twinkle, Rise };

class UIParticleBurst : public ComponentT<UIParticleBurst> {
 public:
  BurstMotion motion = BurstMotion::Twinkle;
  std::vector<GameObject*> pieces;  // default: the children
  float spread = 420;               // canvas units around the centre
  bool playing = false;

  void Play();
  void Stop();

  void Awake() override;
  const char* TypeName() const override { return "UIParticleBurst"; }
};

}  // namespace mm
