// MergeBoostParticle: the sparks over the merge view while the battery boost is on. It starts
// its effect when the boost comes on and stops it when the boost ends, and looks again each
// time it is enabled.
// Owns: nothing. Relies on: ParticleSystem, PlayerStats (the battery's boost).
#pragma once
#include "platform/scene/Component.h"

namespace mm {

class ParticleSystem;

class MergeBoostParticle : public ComponentT<MergeBoostParticle> {
 public:
  ParticleSystem* particles = nullptr;  // empty: the one on this object
  bool playing = false;

  void OnEnable() override;
  void Update() override;
  const char* TypeName() const override { return "MergeBoostParticle"; }

 private:
  ParticleSystem* Effect();
};

}  // namespace mm
