// MergeBoostParticle: the battery boost's sparks. See MergeBoostParticle.h.
#include "merge/MergeBoostParticle.h"

#include "platform/draw/Particles.h"
#include "platform/scene/GameObject.h"
#include "progression/PlayerStats.h"

namespace mm {

namespace {
bool BoostOn() { return PlayerStats::BatteryBoostOn(); }
}  // namespace

ParticleSystem* MergeBoostParticle::Effect() {
  return particles ? particles : gameObject()->GetComponent<ParticleSystem>();
}

void MergeBoostParticle::OnEnable() {
  // Re-armed: the next frame starts the effect if the boost is on.
  playing = false;
  if (ParticleSystem* ps = Effect()) ps->Stop(true);
}

void MergeBoostParticle::Update() {
  ParticleSystem* ps = Effect();
  if (!ps) return;
  const bool on = BoostOn();
  if (on && !playing) {
    ps->Play();
    playing = true;
  } else if (!on && playing) {
    ps->Stop();
    playing = false;
  }
}

}  // namespace mm
