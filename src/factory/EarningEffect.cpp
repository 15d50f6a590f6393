// EarningEffect: boost sparkles on and off. See the header.
#include "factory/EarningEffect.h"

#include <functional>

#include "platform/draw/Particles.h"
#include "platform/scene/GameObject.h"
#include "progression/PlayerStats.h"

namespace mm {

// Collects the particle systems below its object, at any depth, once in Awake, then compares the
// earning boost with `activated` each frame so that Play and Stop run only on a change.
void EarningEffect::Awake() {
  particleSystems.clear();
  std::function<void(GameObject*)> collect = [&](GameObject* _o) {
    for (const auto& child : _o->children()) {
      if (auto* p = child->GetComponent<ParticleSystem>()) particleSystems.push_back(p);
      collect(child.get());
    }
  };
  if (gameObject()) collect(gameObject());
}

void EarningEffect::Update() {
  const bool on = PlayerStats::EarningBoostOn();
  // Enabling the component clears `activated`, so a boost still running plays the effects again.
  if (on && !activated) {
    activated = true;
    for (ParticleSystem* p : particleSystems) p->Play();
  } else if (!on && activated) {
    activated = false;
    for (ParticleSystem* p : particleSystems) p->Stop();
  }
}

}  // namespace mm
