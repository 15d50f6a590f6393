// Single tweens: start captured after the delay, relative and from values, loops, the
// controls of a handle, punches and shakes that come home, and every kind of target.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "platform/draw/Sprite.h"
#include "platform/engine/Engine.h"
#include "platform/tweens/TweenManager.h"
#include "platform/tweens/Tweens.h"
#include "platform/ui/UI.h"

using namespace mm;

namespace {
constexpr double kDt = 0.1;

// Frames of 0.1 s until `seconds` more have passed.
void Play(Engine& engine, double seconds) {
  // Rounded to the nearest frame count: 0.7 / 0.1 falls just under 7 in doubles, and truncating it
  // would lose a frame.
  for (int i = 0, n = static_cast<int>(std::lround(seconds / kDt)); i < n; ++i) engine.Frame(kDt);
}
}  // namespace

TEST(TweenValues, StartIsReadWhenTheDelayEndsAndTheEndIsExact) {
  Engine engine;
  GameObject* box = engine.CreateScene().CreateObject("Box");
  int completed = 0, updates = 0;
  // The delay comes on top of the duration: the tween moves from 0.5 s to 1.5 s.
  TweenHandle h = Tweens::Move(box, {3, 0, 0}, 1)
                      .SetEase(Ease::Linear)
                      .SetDelay(0.5f)
                      .OnUpdate([&] { ++updates; })
                      .OnComplete([&] { ++completed; });
  Play(engine, 0.3);
  EXPECT_EQ(box->position().x, 0);
  // Frames spent in the delay do not count as updates.
  EXPECT_EQ(updates, 0);
  box->transform.localPosition.x = 1;  // moved by someone else during the delay
  Play(engine, 0.7);                   // 0.5 s into the tween
  // Half way from the start read after the delay: 1 + (3 - 1) * 0.5 = 2. A start read at creation
  // would give 1.5.
  EXPECT_NEAR(box->position().x, 2, 1e-4);
  EXPECT_TRUE(h.IsPlaying());
  Play(engine, 0.5);
  // Compared without a tolerance: the last update must land on the target itself, not on a sum of
  // small steps.
  EXPECT_EQ(box->position().x, 3);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(h.IsActive());
  EXPECT_EQ(engine.tweens().ActiveCount(), 0);
}

TEST(TweenValues, RelativeAndFrom) {
  Engine engine;
  Scene& scene = engine.CreateScene();
  GameObject* a = scene.CreateObject("A");
  GameObject* b = scene.CreateObject("B");
  a->transform.localPosition = {1, 1, 0};
  b->transform.localScale = {2, 2, 2};
  Tweens::LocalMove(a, {2, -1, 0}, 1).SetRelative().SetEase(Ease::Linear);
  a->transform.localPosition = {5, 5, 0};  // before its first update: this is its start
  // From: jumps to the given value at once and goes back to the current one.
  Tweens::Scale(b, 0.5f, 1).SetEase(Ease::Linear).From();
  // Checked before any frame has run, because From has to apply its value in the call itself.
  EXPECT_EQ(b->transform.localScale, Vec3(0.5f, 0.5f, 0.5f));
  Play(engine, 0.5);
  // The target is an offset from the start {5, 5}, so the end is {7, 4} and half way is {6, 4.5}.
  EXPECT_NEAR(a->transform.localPosition.x, 6, 1e-4);
  EXPECT_NEAR(a->transform.localPosition.y, 4.5f, 1e-4);
  // Half way from 0.5 back up to 2.
  EXPECT_NEAR(b->transform.localScale.x, 1.25f, 1e-4);
  Play(engine, 0.5);
  EXPECT_EQ(a->transform.localPosition, Vec3(7, 4, 0));
  EXPECT_EQ(b->transform.localScale, Vec3(2, 2, 2));
}

TEST(TweenValues, LoopsRestartYoyoAndEndless) {
  struct Case {
    int loops;
    LoopType type;
    double at;
    float x;
    bool active;
  };
  // One loop lasts 1 s and covers 2 units. A yoyo runs its second, fourth and later even loops
  // backward, so at 1.3 x is 2 - 0.6 = 1.4, three loops end at 2 and two end at 0. At 11.3 eleven
  // loops are over and the twelfth runs backward, which gives 1.4 again.
  const Case cases[] = {
      {3, LoopType::Yoyo, 0.5, 1.0f, true},     {3, LoopType::Yoyo, 1.3, 1.4f, true},
      {3, LoopType::Yoyo, 2.3, 0.6f, true},     {3, LoopType::Yoyo, 3.0, 2.0f, false},
      {2, LoopType::Yoyo, 2.0, 0.0f, false},    {2, LoopType::Restart, 1.3, 0.6f, true},
      {2, LoopType::Restart, 2.0, 2.0f, false}, {-1, LoopType::Restart, 10.3, 0.6f, true},
      {-1, LoopType::Yoyo, 11.3, 1.4f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.loops << (c.type == LoopType::Yoyo ? " yoyo " : " restart ") << c.at);
    Engine engine;
    GameObject* o = engine.CreateScene().CreateObject("O");
    TweenHandle h =
        Tweens::LocalMove(o, {2, 0, 0}, 1).SetEase(Ease::Linear).SetLoops(c.loops, c.type);
    Play(engine, c.at);
    // The tolerance absorbs the error of adding up many 0.1 s frames, over a hundred in the
    // longest case.
    EXPECT_NEAR(o->transform.localPosition.x, c.x, 1e-4);
    EXPECT_EQ(h.IsActive(), c.active);
  }
}

TEST(TweenValues, CompleteKillRewindRestart) {
  Engine engine;
  GameObject* o = engine.CreateScene().CreateObject("O");
  int done = 0;
  // Puts the object back at 0 and starts a fresh tween. All the tweens made here share the counter
  // done, so the expected counts below add up from one part to the next.
  auto make = [&](float delay = 0) {
    o->transform.localPosition = {};
    return Tweens::LocalMove(o, {1, 0, 0}, 1).SetEase(Ease::Linear).SetDelay(delay).OnComplete([&] {
      ++done;
    });
  };

  TweenHandle h = make();
  Play(engine, 0.4);
  h.Complete();
  // The end value and the callback both arrive inside Complete, without another frame.
  EXPECT_EQ(o->transform.localPosition.x, 1);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(h.IsActive());
  h.Complete();  // a used handle does nothing
  // Restart cannot revive a finished tween either; the frames that follow would show it moving
  // from 0.
  h.Restart();
  Play(engine, 0.2);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(o->transform.localPosition.x, 1);

  h = make();
  Play(engine, 0.4);
  h.Kill();
  Play(engine, 0.2);
  // A plain Kill leaves the value where the last frame put it and does not call OnComplete.
  EXPECT_NEAR(o->transform.localPosition.x, 0.4f, 1e-4);
  EXPECT_EQ(done, 1);

  h = make();
  Play(engine, 0.4);
  // With true the tween is completed before it goes: the end value is set and OnComplete fires.
  h.Kill(true);
  EXPECT_EQ(o->transform.localPosition.x, 1);
  EXPECT_EQ(done, 2);

  // Completing during the delay still reads the start first.
  h = make(5);
  // The target is absolute, so this new start does not change where the tween ends.
  o->transform.localPosition.x = -1;
  h.Complete();
  EXPECT_EQ(o->transform.localPosition.x, 1);
  EXPECT_EQ(done, 3);

  h = make();
  Play(engine, 0.6);
  h.Rewind();
  EXPECT_EQ(o->transform.localPosition.x, 0);
  // Rewinding pauses the tween but does not end it, so the same handle can play it again.
  EXPECT_TRUE(h.IsActive());
  EXPECT_FALSE(h.IsPlaying());
  Play(engine, 0.5);
  EXPECT_EQ(o->transform.localPosition.x, 0);
  h.Play();
  Play(engine, 0.5);
  // Counted from the rewind: the 0.6 s played before it are forgotten, and so are the frames spent
  // paused.
  EXPECT_NEAR(o->transform.localPosition.x, 0.5f, 1e-4);

  h.Pause();
  Play(engine, 0.3);
  EXPECT_NEAR(o->transform.localPosition.x, 0.5f, 1e-4);
  h.Restart();  // from the start, playing, the delay again
  EXPECT_EQ(o->transform.localPosition.x, 0);
  Play(engine, 0.3);
  EXPECT_NEAR(o->transform.localPosition.x, 0.3f, 1e-4);
  h.Kill();
}

TEST(TweenValues, CompletingAnEndlessLoopEndsItsCurrentLoop) {
  Engine engine;
  GameObject* o = engine.CreateScene().CreateObject("O");
  int done = 0;
  // The default easing is left on, since the checks look only at end values, which do not depend
  // on the curve.
  TweenHandle yoyo =
      Tweens::LocalRotate(o, 90, 1).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++done; });
  Play(engine, 3.5);  // on the way back of its fourth loop
  yoyo.Complete();
  EXPECT_EQ(o->transform.localRotation, 0);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(yoyo.IsActive());

  // Starts from 0, where the completed yoyo left the object.
  TweenHandle spin = Tweens::LocalRotate(o, 360, 1).SetLoops(-1).SetEase(Ease::Linear);
  Play(engine, 2.5);
  spin.Complete();
  // A forward loop ends on its target, and the angle stays 360 instead of wrapping round to 0.
  EXPECT_EQ(o->transform.localRotation, 360);
}

TEST(TweenValues, PunchesAndShakesComeBackExactly) {
  // Each case pairs an effect with a reader for the one number it is judged by.
  struct Case {
    const char* name;
    std::function<TweenHandle(GameObject*)> make;
    std::function<float(GameObject*)> read;
  };
  auto px = [](GameObject* o) { return o->transform.localPosition.x; };
  auto py = [](GameObject* o) { return o->transform.localPosition.y; };
  auto sx = [](GameObject* o) { return o->transform.localScale.x; };
  auto rz = [](GameObject* o) { return o->transform.localRotation; };
  const Case cases[] = {
      {"punch position",
       [](GameObject* o) {
         return Tweens::PunchPosition(o, {0.5f, 0, 0}, 1);
       },
       px},
      {"punch scale",
       [](GameObject* o) {
         return Tweens::PunchScale(o, {0.3f, 0.3f, 0}, 1, 6, 0.5f);
       },
       sx},
      {"punch rotation", [](GameObject* o) { return Tweens::PunchRotation(o, 20, 1); }, rz},
      {"shake position",
       [](GameObject* o) {
         return Tweens::ShakePosition(o, 1, {0.4f, 0.4f, 0});
       },
       py},
      {"shake rotation",
       [](GameObject* o) { return Tweens::ShakeRotation(o, 1, 15, 12, 45, false); }, rz},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One record per run, filled frame by frame and compared after both runs.
    std::vector<float> runs[2];
    for (auto& seen : runs) {
      // A new engine with the same seed for each run, so nothing random carries over from the
      // first run to the second.
      Engine engine({.seed = 7});
      GameObject* o = engine.CreateScene().CreateObject("O");
      // Start values away from zero: an effect that came home to 0 instead of to its start would
      // be caught.
      o->transform.localPosition = {1, 2, 0};
      o->transform.localScale = {1, 1, 1};
      o->transform.localRotation = 10;
      // Read before the effect exists, so it cannot already be part of the swing.
      const float start = c.read(o);
      c.make(o);
      float widest = 0;
      bool below = false, above = false;
      // 40 frames of 1/30 s are about 1.33 s, longer than the 1 s effects, so the last frames show
      // the object at rest.
      for (int i = 0; i < 40; ++i) {
        engine.Frame(1.0 / 30);
        seen.push_back(c.read(o));
        widest = std::max(widest, std::abs(seen.back() - start));
        // The margin of 1e-3 keeps rounding noise from counting as a swing.
        below |= seen.back() < start - 1e-3f;
        above |= seen.back() > start + 1e-3f;
      }
      // Without this, an effect that did nothing at all would pass the check that it comes back.
      EXPECT_GT(widest, 0.05f);
      EXPECT_TRUE(below && above);  // it swings to both sides of the start
      // Exact, because a small remainder would add up when effects are played one after another.
      EXPECT_EQ(c.read(o), start);  // and ends on it exactly
      EXPECT_EQ(o->transform.localPosition, Vec3(1, 2, 0));
      EXPECT_EQ(engine.tweens().ActiveCount(), 0);
    }
    EXPECT_EQ(runs[0], runs[1]);  // the same seed gives the same shake
  }
}

TEST(TweenValues, EveryKindOfTarget) {
  Engine engine;
  Scene& scene = engine.CreateScene();
  GameObject* parent = scene.CreateObject("Parent");
  // With an unmoved, unrotated parent, world and local values would be equal and Move could not be
  // told from LocalMove.
  parent->transform.localPosition = {10, 0, 0};
  parent->transform.localRotation = 30;
  GameObject* o = scene.CreateObject("O", parent);
  auto* sprite = o->AddComponent<SpriteRenderer>();
  auto* label = o->AddComponent<WorldText>();
  auto* image = o->AddComponent<Image>();
  auto* text = o->AddComponent<Text>();
  auto* group = o->AddComponent<CanvasGroup>();
  auto* rect = o->AddComponent<RectTransform>();
  // A double on purpose kept outside the object: the getter casts it to float and the setter
  // widens it again.
  double counter = 100;
  Vec3 aim;

  Tweens::Move(o, {12, 4, 0}, 1).SetEase(Ease::Linear);  // world, through the rotated parent
  Tweens::Rotate(o, 90, 1).SetEase(Ease::Linear);        // world: local goes 0 -> 60
  Tweens::Fade(label, 0.5f, 1).SetEase(Ease::Linear);
  Tweens::Fade(image, 0, 1).SetEase(Ease::Linear);
  Tweens::Fade(text, 0, 1).SetEase(Ease::Linear);
  Tweens::Fade(group, 0, 1).SetEase(Ease::Linear);
  // Twice as long as the others, so it is a quarter done at 0.5 s and still running at 1 s.
  Tweens::ColorTo(sprite, {1, 0, 0, 0}, 2).SetEase(Ease::Linear);
  Tweens::FillAmount(image, 0, 1).SetEase(Ease::Linear);
  Tweens::AnchorPos(rect, {100, -50}, 1).SetEase(Ease::Linear);
  // The lambdas hold the counter by reference, so it has to outlive the tween, which ends after 1
  // s.
  Tweens::To(
      o, [&] { return static_cast<float>(counter); }, [&](float v) { counter = v; }, 200, 1)
      .SetEase(Ease::Linear);
  Tweens::To(
      o, [&] { return aim; }, [&](Vec3 v) { aim = v; }, Vec3{1, 2, 3}, 1)
      .SetEase(Ease::Linear);
  Tweens::ColorTo(text, {0, 1, 0, 1}, 1).SetEase(Ease::Linear).SetDelay(5);  // never starts here
  Tweens::ColorTo(label, {0, 0, 1, 1}, 1).SetDelay(5);

  Play(engine, 0.5);
  // World rotation goes from the parent's 30 to 90, so half way is 60: the parent's 30 plus a
  // local 30.
  EXPECT_NEAR(o->rotation(), 60, 1e-3);
  EXPECT_NEAR(sprite->color.g, 0.75f, 1e-4);
  EXPECT_NEAR(sprite->color.a, 0.75f, 1e-4);
  EXPECT_EQ(sprite->color.r, 1);
  // Two tweens drive this image at once, one its alpha and one its fill, and neither disturbs the
  // other.
  EXPECT_NEAR(image->color.a, 0.5f, 1e-4);
  EXPECT_NEAR(image->fillAmount, 0.5f, 1e-4);
  EXPECT_NEAR(text->color.a, 0.5f, 1e-4);
  EXPECT_NEAR(group->alpha, 0.5f, 1e-4);
  // Fades from 1 to 0.5, so half way is 0.75.
  EXPECT_NEAR(label->color.a, 0.75f, 1e-4);
  EXPECT_NEAR(rect->anchoredPosition.x, 50, 1e-3);
  EXPECT_NEAR(counter, 150, 1e-3);
  EXPECT_NEAR(aim.z, 1.5f, 1e-4);
  Play(engine, 0.5);
  Vec3 p = o->position();
  // The world target passes through the parent's rotation and back, so it is compared with a
  // tolerance, unlike the values below that are set directly.
  EXPECT_NEAR(p.x, 12, 1e-4);
  EXPECT_NEAR(p.y, 4, 1e-4);
  EXPECT_NEAR(o->rotation(), 90, 1e-4);
  EXPECT_EQ(rect->anchoredPosition, Vec2(100, -50));
  EXPECT_EQ(image->fillAmount, 0);
  EXPECT_EQ(counter, 200);
  EXPECT_EQ(aim, Vec3(1, 2, 3));
  // 2 s in all: the sprite's tween is done, while the two with a 5 s delay have not begun.
  Play(engine, 1);
  EXPECT_EQ(sprite->color, Color(1, 0, 0, 0));
  // Fade touches alpha alone; red, green and blue keep their 1.
  EXPECT_EQ(image->color, Color(1, 1, 1, 0));
  EXPECT_EQ(text->color, Color(1, 1, 1, 0));  // its colour tween is still in its delay
  // The delayed colour tween shares this label with the finished fade and must not write to it
  // while it waits.
  EXPECT_EQ(label->color, Color(1, 1, 1, 0.5f));
}
