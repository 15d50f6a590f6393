// Lifetimes: tweens end with their objects (silently), stale handles do nothing, callbacks
// may start and kill tweens during the walk, and the walk keeps creation order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/draw/Sprite.h"
#include "platform/engine/Engine.h"
#include "platform/tweens/TweenManager.h"
#include "platform/tweens/Tweens.h"

using namespace mm;

namespace {
constexpr double kDt = 0.1;

void Play(Engine& engine, double seconds) {
  for (int i = 0, n = static_cast<int>(std::lround(seconds / kDt)); i < n; ++i) engine.Frame(kDt);
}

TweenHandle MoveX(GameObject* o, float x, float duration) {
  return Tweens::LocalMove(o, {x, 0, 0}, duration).SetEase(Ease::Linear);
}
}  // namespace

TEST(TweenLifetime, DestroyingTheTargetEndsItsTweensWithoutCallbacks) {
  Engine engine;
  Scene& scene = engine.CreateScene();
  GameObject* parent = scene.CreateObject("Parent");
  GameObject* child = scene.CreateObject("Child", parent);
  GameObject* other = scene.CreateObject("Other");
  auto* sprite = other->AddComponent<SpriteRenderer>();
  int callbacks = 0;
  TweenHandle onChild =
      MoveX(child, 5, 1).OnUpdate([&] { ++callbacks; }).OnComplete([&] { ++callbacks; });
  TweenHandle owned = Tweens::To(
      parent, [] { return 0.0f; }, [&](float) { ++callbacks; }, 1, 1);
  TweenHandle fade = Tweens::Fade(sprite, 0, 1).OnComplete([&] { ++callbacks; });
  Play(engine, 0.3);
  callbacks = 0;

  scene.Destroy(parent);  // the child goes with it, at the end of this frame
  scene.Destroy(sprite);  // a component on its own
  engine.Frame(kDt);
  const int duringTheLastFrame = callbacks;
  Play(engine, 1);
  EXPECT_EQ(callbacks, duringTheLastFrame);
  EXPECT_FALSE(onChild.IsActive());
  EXPECT_FALSE(owned.IsActive());
  EXPECT_FALSE(fade.IsActive());
  EXPECT_EQ(engine.tweens().ActiveCount(), 0);
  onChild.Complete();  // stale handles: nothing happens
  fade.Kill(true);
  owned.Restart();
  EXPECT_EQ(callbacks, duringTheLastFrame);
  EXPECT_EQ(Tweens::Kill(other), 0);
}

namespace {
// Starts tweens on itself while it is being destroyed: they must be refused.
struct Stubborn : ComponentT<Stubborn> {
  TweenHandle* move = nullptr;
  TweenHandle* fade = nullptr;
  void OnDestroy() override {
    *move = Tweens::Move(gameObject(), {1, 1, 0}, 1);
    *fade = Tweens::Fade(gameObject()->GetComponent<SpriteRenderer>(), 0, 1);
  }
};
}  // namespace

TEST(TweenLifetime, NoTweenStartsOnSomethingBeingDestroyed) {
  Engine engine;
  Scene& scene = engine.CreateScene();
  GameObject* o = scene.CreateObject("O");
  o->AddComponent<SpriteRenderer>();
  TweenHandle move, fade;
  auto* s = o->AddComponent<Stubborn>();
  s->move = &move;
  s->fade = &fade;
  scene.Destroy(o);
  engine.Frame(kDt);
  EXPECT_EQ(move.id, 0u);
  EXPECT_FALSE(fade.IsActive());
  EXPECT_EQ(engine.tweens().ActiveCount(), 0);
}

TEST(TweenLifetime, ASequenceLosesAStepWhoseTargetGoesAndDiesWithItsOwner) {
  Engine engine;
  Scene& scene = engine.CreateScene();
  GameObject* owner = scene.CreateObject("Popup");
  GameObject* doomed = scene.CreateObject("Sparkle");
  GameObject* kept = scene.CreateObject("Label");
  std::vector<std::string> log;
  Sequence seq = Tweens::NewSequence(owner);
  seq.Append(MoveX(doomed, 1, 1).OnComplete([&] { log.push_back("doomed"); }))
      .Join(MoveX(kept, 1, 1).OnComplete([&] { log.push_back("kept"); }))
      .AppendCallback([&] { log.push_back("closed"); })
      .OnComplete([&] { log.push_back("done"); });
  Play(engine, 0.5);
  scene.Destroy(doomed);
  Play(engine, 0.5);
  EXPECT_EQ(kept->transform.localPosition.x, 1);
  EXPECT_EQ(log,
            (std::vector<std::string>{"kept", "closed", "done"}));  // timing kept, the rest ran

  log.clear();
  Sequence second = Tweens::NewSequence(owner);
  second.Append(MoveX(kept, 2, 1)).AppendCallback([&] { log.push_back("closed"); }).OnComplete([&] {
    log.push_back("done");
  });
  Play(engine, 0.5);
  scene.Destroy(owner);
  Play(engine, 1);
  EXPECT_TRUE(log.empty());
  EXPECT_NEAR(kept->transform.localPosition.x, 1.6f, 1e-4);  // stopped where the owner went
  EXPECT_FALSE(second.IsActive());
  EXPECT_EQ(engine.tweens().ActiveCount(), 0);
}

TEST(TweenLifetime, CallbacksMayKillThemselvesAndStartNewTweens) {
  Engine engine;
  Scene& scene = engine.CreateScene();
  GameObject* a = scene.CreateObject("A");
  GameObject* b = scene.CreateObject("B");

  // Kills itself half way from its own OnUpdate.
  TweenHandle self;
  self = MoveX(a, 1, 1).OnUpdate([&] {
    if (a->transform.localPosition.x >= 0.5f) self.Kill();
  });
  // Kills a tween later in the walk, which then does not move this frame.
  TweenHandle victim;
  TweenHandle killer = MoveX(b, 1, 0.2f).OnComplete([&] { victim.Kill(); });
  victim = Tweens::LocalRotate(b, 90, 1).SetEase(Ease::Linear);
  // Starts the next leg from its OnComplete; the new tween runs from the next frame.
  int legs = 0;
  std::function<void()> nextLeg = [&] {
    if (++legs < 3) MoveX(a, a->transform.localPosition.x + 1, 0.2f).OnComplete(nextLeg);
  };
  Play(engine, 0.5);
  EXPECT_NEAR(a->transform.localPosition.x, 0.5f, 1e-4);
  EXPECT_FALSE(self.IsActive());
  EXPECT_FALSE(killer.IsActive());
  EXPECT_FALSE(victim.IsActive());
  EXPECT_NEAR(b->transform.localRotation, 9, 1e-3);  // moved one frame, not the second

  MoveX(a, 1.5f, 0.2f).OnComplete(nextLeg);
  Play(engine, 0.2);
  EXPECT_EQ(legs, 1);
  EXPECT_EQ(a->transform.localPosition.x, 1.5f);  // the new leg starts on the next frame
  Play(engine, 0.5);
  EXPECT_EQ(legs, 3);
  EXPECT_EQ(a->transform.localPosition.x, 3.5f);

  // A sequence callback that kills its sequence; one that restarts its own tween.
  int after = 0, restarts = 0;
  Sequence seq = Tweens::NewSequence(a);
  seq.AppendInterval(0.1f).AppendCallback([&] { seq.Kill(); }).AppendCallback([&] { ++after; });
  TweenHandle again;
  again = MoveX(b, 5, 0.2f).OnComplete([&] {
    if (++restarts < 3) again.Restart();
  });
  Play(engine, 1);
  EXPECT_EQ(after, 0);
  EXPECT_FALSE(seq.IsActive());
  EXPECT_EQ(restarts, 3);
  EXPECT_EQ(b->transform.localPosition.x, 5);
  EXPECT_EQ(engine.tweens().ActiveCount(), 0);
}

TEST(TweenLifetime, CreationOrderDecidesAndStaleIdsNeverReachNewTweens) {
  Engine engine;
  GameObject* o = engine.CreateScene().CreateObject("O");
  // Fill and free some slots so that new tweens reuse them out of creation order.
  std::vector<TweenHandle> old;
  for (int i = 0; i < 4; ++i) old.push_back(MoveX(o, 9, 1));
  Play(engine, 0.1);
  for (const TweenHandle& h : old) h.Kill();
  std::string writes;
  TweenHandle first = MoveX(o, 1, 1).OnUpdate([&] { writes += '1'; });
  TweenHandle second = MoveX(o, 2, 1).OnUpdate([&] { writes += '2'; });
  for (const TweenHandle& h : old) {  // their slots now hold first and second
    h.Kill();
    h.Pause();
  }
  EXPECT_TRUE(first.IsPlaying());
  EXPECT_TRUE(second.IsPlaying());
  Play(engine, 0.3);
  EXPECT_EQ(writes, "121212");
  EXPECT_EQ(Tweens::Kill(o, true), 2);  // completed in creation order too
  EXPECT_EQ(o->transform.localPosition.x, 2);
  EXPECT_EQ(writes, "12121212");

  TweenHandle empty;  // an empty handle is a harmless no-op
  empty.SetEase(Ease::InQuad).Kill();
}

TEST(TweenLifetime, HandlesOutliveTheirEngine) {
  TweenHandle kept;
  {
    Engine engine;
    kept = MoveX(engine.CreateScene().CreateObject("O"), 1, 1).OnComplete([] { FAIL(); });
  }
  EXPECT_FALSE(kept.IsActive());
  kept.Complete();
  Engine next;
  GameObject* o = next.CreateScene().CreateObject("O");
  TweenHandle fresh = MoveX(o, 1, 1);
  kept.Kill();
  EXPECT_TRUE(fresh.IsActive());
  EXPECT_FALSE(Tweens::Move(nullptr, {}, 1).IsActive());
}
