// Particle simulation and picture animation: seeded and repeatable, bursts and streams,
// lifetimes, gravity, colour and size over life, cycles; animator frames and speed.
#include <gtest/gtest.h>

#include <vector>

#include "platform/draw/Animator.h"
#include "platform/draw/Particles.h"
#include "platform/draw/Sprite.h"
#include "platform/engine/Engine.h"

namespace mm {
namespace {

constexpr double kFrame = 1.0 / 32;  // exact in binary: ages and cycles add up without drift

EngineConfig Seeded(uint64_t seed) {
  EngineConfig config;
  config.seed = seed;
  return config;
}

ParticleSystem* MakeEmitter(Scene& scene, Vec2 at) {
  GameObject* o = scene.CreateObject("Sparks");
  o->transform.localPosition = at;
  return o->AddComponent<ParticleSystem>();
}

std::vector<ParticleSystem::Particle> RunBurst(uint64_t seed) {
  Engine engine(Seeded(seed));
  Scene& scene = engine.CreateScene();
  ParticleSystem* ps = MakeEmitter(scene, {1, 2});
  ps->gravity = 3;
  ps->Play();
  for (int i = 0; i < 8; ++i) engine.Frame(kFrame);
  return ps->particles();
}

TEST(ParticleSystemSimulation, TheSameSeedGivesTheSameParticles) {
  auto a = RunBurst(7), b = RunBurst(7), c = RunBurst(8);
  ASSERT_EQ(a.size(), 20u);
  ASSERT_EQ(a.size(), b.size());
  bool anyDifferent = false;
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].position, b[i].position);
    EXPECT_EQ(a[i].velocity, b[i].velocity);
    EXPECT_EQ(a[i].lifetime, b[i].lifetime);
    anyDifferent = anyDifferent || !(a[i].position == c[i].position);
  }
  EXPECT_TRUE(anyDifferent);
}

TEST(ParticleSystemSimulation, BurstsLiveInWorldSpaceAgeAndFade) {
  Engine engine;
  Scene& scene = engine.CreateScene();
  ParticleSystem* ps = MakeEmitter(scene, {4, -1});
  ps->startSpeedMin = ps->startSpeedMax = 0;
  ps->lifetimeMin = ps->lifetimeMax = 1;
  ps->gravity = 2;
  ps->burstCount = 5;
  ps->startSize = 0.4f;
  ps->endSize = 0.2f;
  ps->Play();
  ASSERT_EQ(ps->particles().size(), 5u);
  EXPECT_EQ(ps->particles()[0].position, (Vec2{4, -1}));
  // Moving the emitter leaves the particles where they are.
  ps->gameObject()->transform.localPosition = {0, 0, 0};
  for (int i = 0; i < 16; ++i) engine.Frame(kFrame);
  const auto& p = ps->particles()[0];
  EXPECT_FLOAT_EQ(p.age, 0.5f);
  EXPECT_FLOAT_EQ(p.position.x, 4);
  EXPECT_FLOAT_EQ(p.velocity.y, -1);  // gravity 2 for half a second
  EXPECT_LT(p.position.y, -1);
  EXPECT_FLOAT_EQ(p.size, 0.3f);
  EXPECT_FLOAT_EQ(p.color.a, 0.5f);  // the default fade: white to clear
  EXPECT_TRUE(ps->isPlaying());
  for (int i = 0; i < 16; ++i) engine.Frame(kFrame);
  EXPECT_FALSE(ps->isPlaying()) << "a burst that does not loop ends with its cycle";
  EXPECT_TRUE(ps->particles().empty());
  EXPECT_FALSE(ps->isAlive());
}

TEST(ParticleSystemSimulation, StreamsCycleAndStop) {
  struct Case {
    const char* name;
    float rate;
    int burst;
    bool loop;
    int frames;
    size_t expected;
  };
  // Duration 1 s, lifetimes of 10 s so nothing dies.
  const Case cases[] = {
      {"a stream of 10/s for half a second", 10, 0, true, 16, 5},
      {"a stream of 10/s for 3 s without loop stops after its cycle", 10, 0, false, 96, 10},
      {"a looping burst repeats each cycle", 0, 4, true, 80, 12},  // at 0, 1 and 2 s
      {"at most maxParticles", 1000, 0, true, 32, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine;
    Scene& scene = engine.CreateScene();
    ParticleSystem* ps = MakeEmitter(scene, {0, 0});
    ps->lifetimeMin = ps->lifetimeMax = 10;
    ps->ratePerSecond = c.rate;
    ps->burstCount = c.burst;
    ps->loop = c.loop;
    ps->maxParticles = 50;
    ps->Play();
    for (int i = 0; i < c.frames; ++i) engine.Frame(kFrame);
    EXPECT_EQ(ps->particles().size(), c.expected);
  }

  Engine engine;
  Scene& scene = engine.CreateScene();
  ParticleSystem* ps = MakeEmitter(scene, {0, 0});
  ps->ratePerSecond = 30;
  ps->loop = true;
  ps->Play();
  for (int i = 0; i < 8; ++i) engine.Frame(kFrame);
  size_t out = ps->particles().size();
  ps->Stop();
  engine.Frame(kFrame);
  EXPECT_EQ(ps->particles().size(), out) << "Stop ends emission, the particles live on";
  ps->Stop(true);
  EXPECT_TRUE(ps->particles().empty());
}

TEST(AnimatorPlayback, FramesFollowStateTimeSpeedAndLooping) {
  Engine engine;
  Scene& scene = engine.CreateScene();
  GameObject* o = scene.CreateObject("Drill");
  auto* sprite = o->AddComponent<SpriteRenderer>();
  auto* anim = o->AddComponent<Animator>();
  anim->states = {{"Run", {"a", "b", "c"}, 8, true},
                  {"Stop", {"x", "y"}, 8, false},
                  {"Bob", {}, 8, true, AnimatorMotion::Bob}};
  const double step = 1.0 / 8;  // one picture frame per engine frame at speed 1

  engine.Frame(step);  // no state played yet: the first one runs
  EXPECT_EQ(anim->currentState(), "Run");
  EXPECT_EQ(sprite->picture, "b");
  engine.Frame(step);
  engine.Frame(step);
  EXPECT_EQ(sprite->picture, "a") << "wrapped after c";
  anim->speed = 2;
  engine.Frame(step);
  EXPECT_EQ(anim->currentFrame(), 2);

  anim->Play("Stop");
  EXPECT_EQ(sprite->picture, "x") << "a new state shows its first frame at once";
  for (int i = 0; i < 5; ++i) engine.Frame(step);
  EXPECT_EQ(sprite->picture, "y") << "a state that does not loop holds its last frame";
  anim->Play("Missing");
  EXPECT_EQ(anim->currentState(), "Stop");

  anim->Play("Bob");
  anim->speed = 0.5f;
  engine.Frame(step);
  EXPECT_FLOAT_EQ(anim->stateTime(), 1.0f / 16);
  EXPECT_EQ(sprite->picture, "y") << "a procedural state leaves the picture alone";

  // The motion is the state's, not a guess from its name, and its pose follows the clock:
  // a quarter cycle in, the bob is at its top.
  EXPECT_EQ(anim->currentMotion(), AnimatorMotion::Bob);
  anim->speed = 1;
  engine.Frame(0.25 - 1.0 / 16);
  EXPECT_NEAR(anim->CurrentPose().offset.y, 0.04f, 1e-5);
  EXPECT_EQ(anim->CurrentPose().angle, 0);
  anim->SetEnabled(false);
  EXPECT_EQ(anim->currentMotion(), AnimatorMotion::None);
  EXPECT_EQ(anim->CurrentPose().offset.y, 0);
}

}  // namespace
}  // namespace mm
