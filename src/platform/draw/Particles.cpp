// ParticleSystem: emission (bursts, streams with a carried remainder, cycles), motion under
// gravity, lifetimes, colour and size over life. Every draw comes from the engine's seeded
// random source, so a seed replays the same particles.
#include "platform/draw/Particles.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/runtime/Runtime.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Random.h"
#include "platform/time/Time.h"

namespace mm {

void ParticleSystem::Start() {
  started_ = true;
  if (playOnAwake) Play();
}

void ParticleSystem::OnEnable() {
  if (started_ && playOnAwake) Play();
}

void ParticleSystem::Play() {
  playing_ = true;
  cycleTime_ = 0;
  emitCarry_ = 0;
  Emit(burstCount);
}

void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  emitCarry_ = 0;
  if (clear) particles_.clear();
}

void ParticleSystem::Refresh(Particle& p) const {
  float t = p.lifetime > 0 ? Clamp01(p.age / p.lifetime) : 1;
  p.size = startSize + (endSize - startSize) * t;
  Color g = colorOverLifetime.Evaluate(t);
  p.color = {startColor.r * g.r, startColor.g * g.g, startColor.b * g.b, startColor.a * g.a};
}

void ParticleSystem::Emit(int count) {
  Runtime* engine = Runtime::Current();
  if (!engine || count <= 0) return;
  RandomSource& rng = engine->random();
  const Vec2 origin = gameObject() ? gameObject()->position().xy() : Vec2{};
  constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    Particle p;
    float angle = (directionDegrees + (rng.Value() - 0.5f) * spreadDegrees) * kDegToRad;
    float speed = rng.Range(startSpeedMin, startSpeedMax);
    p.velocity = Vec2{std::cos(angle), std::sin(angle)} * speed;
    p.lifetime = std::max(0.001f, rng.Range(lifetimeMin, lifetimeMax));
    p.position = origin;
    if (emitRadius > 0) {
      // sqrt keeps the disc evenly filled instead of crowding its centre.
      float a = rng.Value() * 2 * std::numbers::pi_v<float>;
      float r = emitRadius * std::sqrt(rng.Value());
      p.position += Vec2{std::cos(a), std::sin(a)} * r;
    }
    p.rotation = rng.Value() * 360;
    p.spin = spinMax > 0 ? rng.Range(-spinMax, spinMax) : 0;
    Refresh(p);
    particles_.push_back(p);
  }
}

void ParticleSystem::Update() {
  const float dt = Time::deltaTime();
  if (dt <= 0) return;
  // Existing particles first, so the ones born this frame start exactly at the emitter.
  size_t kept = 0;
  for (size_t i = 0; i < particles_.size(); ++i) {
    Particle p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) continue;
    p.velocity.y -= gravity * dt;
    p.position += p.velocity * dt;
    p.rotation += p.spin * dt;
    Refresh(p);
    particles_[kept++] = p;
  }
  particles_.resize(kept);
  if (!playing_) return;

  // Stream: the fraction of a particle owed is carried to the next frame, so a rate of
  // 10 per second gives 10 per second at any frame rate.
  float remaining = dt;
  for (int guard = 0; playing_ && remaining > 0 && guard < 1000; ++guard) {
    float step = remaining;
    bool cycleEnds = duration > 0 && cycleTime_ + step >= duration;
    if (cycleEnds) step = duration - cycleTime_;
    if (ratePerSecond > 0) {
      emitCarry_ += ratePerSecond * step;
      int n = static_cast<int>(emitCarry_);
      emitCarry_ -= n;
      Emit(n);
    }
    cycleTime_ += step;
    remaining -= step;
    if (!cycleEnds) break;
    if (loop) {
      cycleTime_ = 0;
      Emit(burstCount);
    } else {
      playing_ = false;
    }
  }
}

}  // namespace mm
