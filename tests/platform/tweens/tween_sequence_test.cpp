// Sequences: placing steps with Append, Join, Insert and intervals, callbacks that fire once
// when crossed however far a frame jumps, loops of whole sequences, nesting, and rewinding.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/tweens/TweenManager.h"
#include "platform/tweens/Tweens.h"

using namespace mm;

namespace {
// Seconds per frame in Play; tests that need a longer or uneven step call engine.Frame themselves.
constexpr double kDt = 0.1;

// Runs whole frames only. The quotient is rounded because 0.3 / 0.1 comes out just under 3 in
// doubles, and a cast alone would play two frames.
void Play(Engine& engine, double seconds) {
  for (int i = 0, n = static_cast<int>(std::lround(seconds / kDt)); i < n; ++i) engine.Frame(kDt);
}

// The target's y is the object's y when this is called, not when the move starts, and its z is 0.
// Linear easing makes x proportional to time, so expected values can be worked out by hand.
TweenHandle MoveX(GameObject* o, float x, float duration) {
  return Tweens::LocalMove(o, {x, o->transform.localPosition.y, 0}, duration).SetEase(Ease::Linear);
}

// Two decimals hide float rounding, so the logs can be compared as exact strings.
std::string Fmt(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  return buf;
}
}  // namespace

TEST(TweenSequence, AppendJoinInsertIntervalsAndCallbacks) {
  Engine engine;
  Scene& scene = engine.CreateScene();
  GameObject* a = scene.CreateObject("A");
  GameObject* b = scene.CreateObject("B");
  GameObject* c = scene.CreateObject("C");
  std::vector<std::string> log;
  TweenHandle joined = Tweens::LocalMove(b, {0, 1, 0}, 0.5f).SetEase(Ease::Linear);
  Sequence seq = Tweens::NewSequence(a);
  // Append places a step at the current end, and Join starts one together with the step appended
  // before it. Insert takes an absolute time; here it falls inside the existing length, so the
  // last move still starts at 1.5.
  seq.Append(MoveX(a, 1, 1))  // 0 .. 1
      .Join(joined)           // 0 .. 0.5
      .AppendInterval(0.5f)   // .. 1.5
      .AppendCallback([&] { log.push_back("appended " + Fmt(a->transform.localPosition.x)); })
      .Insert(0.25f, MoveX(c, 2, 0.5f))  // 0.25 .. 0.75
      .InsertCallback(0.75f,
                      [&] { log.push_back("inserted " + Fmt(c->transform.localPosition.x)); })
      .Append(MoveX(a, 0, 1))  // 1.5 .. 2.5, from x = 1
      .OnComplete([&] { log.push_back("done"); });
  joined.Pause();  // inside a sequence: driven by the sequence only
  // The four moves no longer count on their own: the sequence is the one active entry.
  EXPECT_EQ(engine.tweens().ActiveCount(), 1);

  Play(engine, 0.5);
  EXPECT_NEAR(a->transform.localPosition.x, 0.5f, 1e-4);
  EXPECT_EQ(b->transform.localPosition.y, 1);
  // c started at 0.25 and is half way through its 0.5 s, so 0 to 2 gives 1.
  EXPECT_NEAR(c->transform.localPosition.x, 1, 1e-4);
  EXPECT_TRUE(log.empty());
  Play(engine, 0.3);
  // The callback's time is also the end of c's move, so it must see the finished 2.00 and not a
  // value just short of it.
  EXPECT_EQ(log, std::vector<std::string>{"inserted 2.00"});
  Play(engine, 0.8);  // 1.6
  EXPECT_EQ(log.size(), 2u);
  EXPECT_EQ(log.back(), "appended 1.00");
  // 0.1 s into the move that starts at 1.5, from 1 towards 0.
  EXPECT_NEAR(a->transform.localPosition.x, 0.9f, 1e-4);
  Play(engine, 0.9);
  EXPECT_EQ(a->transform.localPosition.x, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"inserted 2.00", "appended 1.00", "done"}));
  EXPECT_FALSE(seq.IsActive());
  EXPECT_FALSE(joined.IsActive());
  EXPECT_EQ(engine.tweens().ActiveCount(), 0);
}

TEST(TweenSequence, AFrameThatJumpsFarFiresEachCallbackOnceInTimeOrder) {
  Engine engine;
  GameObject* o = engine.CreateScene().CreateObject("O");
  std::vector<std::string> log;
  // Logs the position at the moment of the call, which shows how far the sequence had been applied
  // by then.
  auto note = [&] { log.push_back(Fmt(o->transform.localPosition.x)); };
  auto build = [&] {
    // Each build starts from 0, whatever the previous run left behind.
    o->transform.localPosition = {};
    Sequence seq = Tweens::NewSequence(o);
    seq.Append(MoveX(o, 1, 0.1f))
        .InsertCallback(0.05f, note)  // sees the move half way, not where the frame ends
        .AppendCallback(note)         // at 0.1, before the next move starts
        .Append(MoveX(o, 3, 0.1f))
        .AppendCallback(note)
        .OnComplete([&] { log.push_back("done"); });
    return seq;
  };
  build();
  engine.Frame(0.3);  // one long frame over the whole sequence
  EXPECT_EQ(log, (std::vector<std::string>{"0.50", "1.00", "3.00", "done"}));
  engine.Frame(0.3);
  EXPECT_EQ(log.size(), 4u);

  // Complete fires what was not reached yet, in order, then OnComplete.
  log.clear();
  Sequence seq = build();
  // Past 0.05 but short of 0.1: one callback has fired and two are left for Complete.
  engine.Frame(0.07);
  EXPECT_EQ(log, std::vector<std::string>{"0.50"});
  seq.Complete();
  EXPECT_EQ(log, (std::vector<std::string>{"0.50", "1.00", "3.00", "done"}));
  EXPECT_EQ(o->transform.localPosition.x, 3);
}

TEST(TweenSequence, LoopsOfAWholeSequence) {
  struct Case {
    int loops;
    LoopType type;
    double at;
    float x;
    int calls;  // the callback at 0.5 s
    bool active;
  };
  // One loop lasts 1 s. In the endless case at 20.3, twenty loops are over and the next runs
  // forward, so x is 0.3 and the callback has fired once per finished loop, 20 times.
  const Case cases[] = {
      {3, LoopType::Restart, 1.6, 0.6f, 2, true},  // back to the start values each loop
      {3, LoopType::Restart, 3.0, 1.0f, 3, false},
      {2, LoopType::Yoyo, 1.3, 0.7f, 1, true},  // on the way back, not yet past 0.5
      {2, LoopType::Yoyo, 1.6, 0.4f, 2, true},  // crossed again going back
      {2, LoopType::Yoyo, 2.0, 0.0f, 2, false},
      {-1, LoopType::Yoyo, 20.3, 0.3f, 20, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.loops << (c.type == LoopType::Yoyo ? " yoyo " : " restart ") << c.at);
    Engine engine;
    GameObject* o = engine.CreateScene().CreateObject("O");
    int calls = 0;
    Sequence seq = Tweens::NewSequence(o);
    seq.Append(MoveX(o, 1, 1)).InsertCallback(0.5f, [&] { ++calls; }).SetLoops(c.loops, c.type);
    Play(engine, c.at);
    EXPECT_NEAR(o->transform.localPosition.x, c.x, 1e-4);
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(seq.IsActive(), c.active);
  }
}

TEST(TweenSequence, ShortLoopsInsideOneFrameAndCompletingAnEndlessYoyo) {
  Engine engine;
  GameObject* o = engine.CreateScene().CreateObject("O");
  int calls = 0;
  Sequence quick = Tweens::NewSequence(o);
  quick.AppendInterval(0.1f).InsertCallback(0.05f, [&] { ++calls; }).SetLoops(3);
  // Three loops of 0.1 s end at 0.3, so the callback times 0.05, 0.15 and 0.25 all fall inside
  // this one frame.
  engine.Frame(0.32);
  EXPECT_EQ(calls, 3);
  EXPECT_FALSE(quick.IsActive());

  int done = 0;
  Sequence forever = Tweens::NewSequence(o);
  forever.Append(MoveX(o, 2, 1)).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++done; });
  Play(engine, 5.5);  // half way back in its sixth loop
  EXPECT_NEAR(o->transform.localPosition.x, 1, 1e-4);
  forever.Complete();
  EXPECT_EQ(o->transform.localPosition.x, 0);  // the end of a backward loop is the start
  // Playing on would never reach the end of an endless sequence; Complete still reports one.
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(forever.IsActive());
}

TEST(TweenSequence, NestedSequencesAndLoopingTweensInside) {
  Engine engine;
  GameObject* o = engine.CreateScene().CreateObject("O");
  std::vector<std::string> log;
  Sequence inner = Tweens::NewSequence(o);
  // The target x of 1 is where the outer sequence's first move has already brought the object, so
  // only y changes here.
  inner.Append(Tweens::LocalMove(o, {1, 1, 0}, 0.5f).SetEase(Ease::Linear)).AppendCallback([&] {
    log.push_back("inner " + Fmt(o->transform.localPosition.y));
  });
  Sequence outer = Tweens::NewSequence(o);
  // PrependInterval comes last in the chain yet shifts every step by 0.5 s; the times beside the
  // steps include that shift. The endless rotation counts as a single pass, otherwise the outer
  // sequence would have no end.
  outer
      .Append(MoveX(o, 1, 0.5f))  // 0.5 .. 1
      .Append(inner)              // 1 .. 1.5
      .Append(
          Tweens::Scale(o, 2, 0.25f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo))  // 1.5 .. 2
      .Append(
          Tweens::LocalRotate(o, 90, 0.5f).SetEase(Ease::Linear).SetLoops(-1))  // once: 2 .. 2.5
      .PrependInterval(0.5f)
      .OnComplete([&] { log.push_back("outer"); });
  inner.Kill();  // a nested sequence is the outer one's to end

  Play(engine, 0.4);
  EXPECT_EQ(o->transform.localPosition.x, 0);
  Play(engine, 0.6);
  EXPECT_EQ(o->transform.localPosition.x, 1);
  Play(engine, 0.3);
  // At 1.3 s the inner move is 0.3 s into its 0.5 s.
  EXPECT_NEAR(o->transform.localPosition.y, 0.6f, 1e-4);
  Play(engine, 0.5);  // 1.8: scale on its way back
  EXPECT_EQ(log, std::vector<std::string>{"inner 1.00"});
  // The scale reached 2 at 1.75 and has since gone back for 0.05 of 0.25 s, a fifth of the way to
  // 1.
  EXPECT_NEAR(o->transform.localScale.x, 1.8f, 1e-4);
  Play(engine, 0.5);
  EXPECT_EQ(o->transform.localScale.x, 1);
  // 2.3 s is 0.3 s into the 0.5 s turn: 90 * 0.6 = 54.
  EXPECT_NEAR(o->transform.localRotation, 54, 1e-3);
  Play(engine, 0.2);
  EXPECT_EQ(o->transform.localRotation, 90);
  EXPECT_EQ(log, (std::vector<std::string>{"inner 1.00", "outer"}));
  EXPECT_EQ(engine.tweens().ActiveCount(), 0);
}

TEST(TweenSequence, RewindAndRestartReturnToTheFirstStartValues) {
  Engine engine;
  GameObject* o = engine.CreateScene().CreateObject("O");
  int calls = 0;
  Sequence seq = Tweens::NewSequence(o);
  seq.Append(MoveX(o, 1, 1)).Append(MoveX(o, 3, 1)).InsertCallback(0.5f, [&] { ++calls; });
  Play(engine, 1.5);
  EXPECT_NEAR(o->transform.localPosition.x, 2, 1e-4);
  seq.Rewind();
  // In the other order the second move would put back its own start value, 1, after the first had
  // restored 0.
  EXPECT_EQ(o->transform.localPosition.x, 0);  // both moves undone, the later first
  EXPECT_FALSE(seq.IsPlaying());
  Play(engine, 0.5);
  EXPECT_EQ(o->transform.localPosition.x, 0);
  // Neither going back over 0.5 nor the frames spent paused fired the callback again.
  EXPECT_EQ(calls, 1);
  seq.Play();
  Play(engine, 1.5);
  EXPECT_NEAR(o->transform.localPosition.x, 2, 1e-4);
  EXPECT_EQ(calls, 2);
  // Unlike Rewind, this goes on playing without a call to Play, so the callback is crossed a third
  // time.
  seq.Restart();
  EXPECT_EQ(o->transform.localPosition.x, 0);
  Play(engine, 2);
  EXPECT_EQ(o->transform.localPosition.x, 3);
  EXPECT_EQ(calls, 3);
  EXPECT_FALSE(seq.IsActive());
}
