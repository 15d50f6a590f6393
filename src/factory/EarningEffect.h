// EarningEffect: particle groups that sparkle while the earning boost runs. It starts them all
// once when the boost begins and stops them when it ends.
// Owns: nothing (the effects are its children). Relies on: the earning boost's hook.
#pragma once
#include <vector>

#include "platform/scene/Component.h"

namespace mm {

class ParticleSystem;

class EarningEffect : public ComponentT<EarningEffect> {
 public:
  std::vector<ParticleSystem*> particleSystems;  // every effect under the object
  bool activated = false;

  void Awake() override;
  void OnEnable() override { activated = false; }
  void Update() override;
  const char* TypeName() const override { return "EarningEffect"; }
};

}  // namespace mm
