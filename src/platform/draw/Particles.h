// Particle effects: bursts and streams of small pictures. The simulation runs in the engine
// (deterministic, seeded), so headless runs see the same particles the window draws.
// Relies on the engine's seeded random source and game time.
#pragma once
#include <string>
#include <vector>

#include "platform/draw/Curves.h"
#include "platform/math/Vec.h"
#include "platform/scene/Component.h"

namespace mm {

class ParticleSystem : public ComponentT<ParticleSystem> {
 public:
  struct Particle {
    Vec2 position;  // world units
    Vec2 velocity;  // world units per second
    float age = 0, lifetime = 1;
    float size = 0.2f;             // current, world units
    float rotation = 0, spin = 0;  // degrees, degrees per second
    Color color = Color::White();  // current: startColor x colorOverLifetime
  };
  // Settings.
  std::string picture = "fx/spark";
  Color startColor = Color::White();
  Gradient colorOverLifetime{{{0, Color::White()}, {1, Color::White().WithAlpha(0)}}};
  float startSize = 0.2f, endSize = 0.05f;
  float startSpeedMin = 1, startSpeedMax = 3;
  float lifetimeMin = 0.5f, lifetimeMax = 1.0f;
  float spreadDegrees = 360;    // cone around `direction`
  float directionDegrees = 90;  // 90 = up
  float gravity = 0;            // world units / s^2, downwards
  float ratePerSecond = 0;      // stream; 0 for bursts only
  int burstCount = 20;          // emitted by Play, and at each new cycle when looping
  int maxParticles = 200;
  float duration = 1;  // seconds of one emission cycle
  bool loop = false;   // cycles repeat until Stop; otherwise emission ends after one
  bool playOnAwake = false;
  float emitRadius = 0;  // particles start anywhere in this disc around the emitter
  float spinMax = 0;     // degrees per second, drawn in [-spinMax, spinMax]
  int sortingOrder = 50;

  // Starts a cycle at once: the burst leaves now from where the emitter is. Calling it
  // again while playing starts a new cycle (another burst).
  void Play();
  // Ends emission; particles already out live on unless `clear`.
  void Stop(bool clear = false);
  // Emits now at the emitter's world position, up to maxParticles alive.
  void Emit(int count);
  bool isPlaying() const { return playing_; }  // emitting
  bool isAlive() const { return playing_ || !particles_.empty(); }
  const std::vector<Particle>& particles() const { return particles_; }

  // playOnAwake starts the effect before its first frame and again each time it is enabled.
  void Start() override;
  void OnEnable() override;
  void Update() override;  // ages, moves and retires particles, then streams new ones
  const char* TypeName() const override { return "ParticleSystem"; }

 private:
  void Refresh(Particle& p) const;
  std::vector<Particle> particles_;
  bool playing_ = false;
  float emitCarry_ = 0;
  float cycleTime_ = 0;
  bool started_ = false;
};

}  // namespace mm
