// Particle effects: bursts and streams of small pictures. The simulation runs in the engine
// (deterministic, seeded), so headless runs see the same particles the window draws.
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
    Vec2 position;   // world units
    Vec2 velocity;   // world units per second
    float age = 0, lifetime = 1;
    float size = 0.2f;
    float rotation = 0, spin = 0;
  };
  // Settings.
  std::string picture = "fx/spark";
  Gradient colorOverLifetime{{{0, Color::White()}, {1, Color::White().WithAlpha(0)}}};
  float startSize = 0.2f, endSize = 0.05f;
  float startSpeedMin = 1, startSpeedMax = 3;
  float lifetimeMin = 0.5f, lifetimeMax = 1.0f;
  float spreadDegrees = 360;    // cone around `direction`
  float directionDegrees = 90;  // 90 = up
  float gravity = 0;            // world units / s^2, downwards
  float ratePerSecond = 0;      // stream; 0 for bursts only
  int burstCount = 20;          // emitted by Play
  int maxParticles = 200;
  bool loop = false;
  bool playOnAwake = false;
  int sortingOrder = 50;

  void Play();
  void Stop(bool clear = false);
  void Emit(int count);
  bool isPlaying() const { return playing_; }
  const std::vector<Particle>& particles() const { return particles_; }

  void Awake() override;
  void Update() override;
  const char* TypeName() const override { return "ParticleSystem"; }

 private:
  std::vector<Particle> particles_;
  bool playing_ = false;
  float emitCarry_ = 0;
};

// A looping animation: named states, each a list of picture frames at a frame rate, or a
// procedural motion the backend applies (bob, spin, pulse). `speed` scales playback.
class Animator : public ComponentT<Animator> {
 public:
  struct State {
    std::string name;
    std::vector<std::string> frames;  // pictures; empty for a procedural state
    float framesPerSecond = 8;
    bool loop = true;
  };
  std::vector<State> states;
  float speed = 1;

  void Play(const std::string& stateName);
  const std::string& currentState() const { return current_; }
  int currentFrame() const;
  float stateTime() const { return time_; }
  void Update() override;  // advances state time, sets the SpriteRenderer picture if any
  const char* TypeName() const override { return "Animator"; }

 private:
  const State* Find(const std::string& name) const;
  std::string current_;
  float time_ = 0;
};

}  // namespace mm
