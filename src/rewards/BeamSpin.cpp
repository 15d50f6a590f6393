// BeamSpin: the turning light behind a celebrated picture. See BeamSpin.h.
#include "rewards/BeamSpin.h"

#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "rewards/UIParticleBurst.h"

namespace mm {

namespace {
// Grows, turns and shrinks a light made of the object's first three children, found by position,
// so their order in the scene matters. TriggerBeam builds a tween sequence whose last callback
// switches `spinning`, and Update turns and resizes the two beams while that flag is set. A
// missing child is skipped.
constexpr int BEAM_A = 0;
constexpr int BEAM_B = 1;
constexpr int PARTICLES = 2;
}  // namespace

GameObject* BeamSpin::Child(int _index) const {
  const auto& children = gameObject()->children();
  return _index < static_cast<int>(children.size()) ? children[size_t(_index)].get() : nullptr;
}

UIParticleBurst* BeamSpin::Particles() const {
  GameObject* o = Child(PARTICLES);
  return o ? o->GetComponent<UIParticleBurst>() : nullptr;
}

void BeamSpin::TriggerBeam(bool _on) {
  // Drops the earlier sequence with its pending callback, so switching off during the hold cannot
  // set `spinning` later.
  seq_.Kill();
  on_ = _on;
  seq_ = Tweens::NewSequence(gameObject());
  if (_on) {
    bool first = true;
    for (int i : {BEAM_A, BEAM_B, PARTICLES}) {
      GameObject* o = Child(i);
      if (!o) continue;
      // The first child found opens the step and the others join it, so they scale together even
      // when BEAM_A is missing.
      if (first) {
        seq_.Append(Tweens::Scale(o, 1.0f, GROW_TIME));
        first = false;
      } else {
        seq_.Join(Tweens::Scale(o, 1.0f, GROW_TIME));
      }
    }
    // Spinning waits for the growth to end because Update writes the beams' scale too.
    seq_.AppendInterval(HOLD_TIME).AppendCallback([this] { spinning = true; });
    UIParticleBurst* particles = Particles();
    if (particles && !particles->playing) particles->Play();
  } else {
    bool first = true;
    for (int i : {BEAM_A, BEAM_B, PARTICLES}) {
      GameObject* o = Child(i);
      if (!o) continue;
      if (first) {
        seq_.Append(Tweens::Scale(o, 0.0f, SHRINK_TIME));
        first = false;
      } else {
        seq_.Join(Tweens::Scale(o, 0.0f, SHRINK_TIME));
      }
    }
    seq_.AppendCallback([this] {
      spinning = false;
      if (UIParticleBurst* particles = Particles()) particles->Stop();
    });
  }
}

void BeamSpin::Update() {
  if (!spinning) return;
  const float dt = Time::deltaTime();
  phase += PHASE_SPEED * dt;
  if (phase > 1) phase = 0;
  const float size = sizeCurve.Evaluate(phase);
  if (GameObject* a = Child(BEAM_A)) {
    a->transform.localScale = {size, size, 1};
    // Both beams turn at the same speed, in opposite directions.
    a->transform.localRotation += DEGREES_PER_SECOND * dt;
  }
  if (GameObject* b = Child(BEAM_B)) {
    b->transform.localScale = {size, size, 1};
    b->transform.localRotation -= DEGREES_PER_SECOND * dt;
  }
}

}  // namespace mm
