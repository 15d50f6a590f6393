// Routines across frames and fixed steps, and the pointer's frame sampling.
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"

using namespace mm;

namespace {
// Steps an Engine with Frame or RunFor and checks after each step what coroutines, fixed steps,
// pointer input and seeded random draws have done. Runner owns the test routines: Steps passes
// through three kinds of wait and logs each resumption, while Forever counts its turns through the
// caller's int and ends only when something stops it. The pointer tests queue events before a
// frame and read them back through the static Input calls after it.
struct Runner : ComponentT<Runner> {
  std::vector<std::string> log;
  Routine Steps() {
    log.push_back("begin");
    co_await WaitFrame{};
    log.push_back("frame " + std::to_string(Time::frameCount()));
    co_await WaitForSeconds{0.1f};
    log.push_back("seconds");
    co_await WaitFixed{};
    log.push_back("fixed");
  }
  // The count rises before the wait, so starting the routine already adds one and each resumption
  // adds another. The int must outlive the routine.
  Routine Forever(int* ticks) {
    for (;;) {
      ++*ticks;
      co_await WaitFrame{};
    }
  }
};
}  // namespace

TEST(Routines, RunToTheFirstWaitThenResumeInFrameOrder) {
  Engine engine;
  auto* r = engine.CreateScene().CreateObject("R")->AddComponent<Runner>();
  // StartCoroutine runs the body up to its first co_await before it returns, so "begin" is logged
  // before any frame.
  RoutineHandle h = r->StartCoroutine(r->Steps());
  EXPECT_EQ(r->log, std::vector<std::string>{"begin"});
  EXPECT_TRUE(engine.routines().IsRunning(h));
  engine.Frame(1.0 / 30);
  EXPECT_EQ(r->log.back(), "frame 1");
  // The 0.1 s wait began inside frame 1, because a resumed routine runs straight on to its next
  // wait. These two frames add only 2/30 s.
  engine.Frame(1.0 / 30);
  engine.Frame(1.0 / 30);
  EXPECT_EQ(r->log.size(), 2u);  // 0.067 s after the wait began
  engine.Frame(1.0 / 30);        // 0.1 s
  EXPECT_EQ(r->log.back(), "seconds");
  engine.Frame(1.0 / 30);  // the next fixed step resumes it
  EXPECT_EQ(r->log.back(), "fixed");
  EXPECT_FALSE(engine.routines().IsRunning(h));
  EXPECT_EQ(engine.routines().Count(), 0);
}

TEST(Routines, StopOneStopAllAndOwnerDeactivationOrDestruction) {
  Engine engine;
  Scene& scene = engine.CreateScene();
  auto* r = scene.CreateObject("R")->AddComponent<Runner>();
  int a = 0, b = 0;
  RoutineHandle ha = r->StartCoroutine(r->Forever(&a));
  r->StartCoroutine(r->Forever(&b));
  engine.Frame(1.0 / 30);
  // One tick from the start, one from the frame.
  EXPECT_EQ(a, 2);
  r->StopCoroutine(ha);
  r->StopCoroutine(ha);  // twice is harmless
  engine.Frame(1.0 / 30);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 3);
  r->gameObject()->SetActive(false);  // deactivation stops the owner's routines
  r->gameObject()->SetActive(true);
  // Reactivating the object does not bring its stopped routine back, so b stays at 3.
  engine.Frame(1.0 / 30);
  EXPECT_EQ(b, 3);
  r->StartCoroutine(r->Forever(&b));
  scene.Destroy(r->gameObject());
  engine.Frame(1.0 / 30);
  engine.Frame(1.0 / 30);
  EXPECT_EQ(engine.routines().Count(), 0);
}

// A disabled component still runs its routines, as long as its object is active: a routine
// belongs to the object's life, not to the component's every-frame calls. An inactive object
// starts none.
TEST(Routines, DisabledComponentRunsRoutinesButInactiveObjectStartsNone) {
  Engine engine;
  Scene& scene = engine.CreateScene();
  auto* r = scene.CreateObject("R")->AddComponent<Runner>();
  int ticks = 0;
  r->SetEnabled(false);
  RoutineHandle running = r->StartCoroutine(r->Forever(&ticks));
  EXPECT_TRUE(engine.routines().IsRunning(running));
  engine.Frame(1.0 / 30);
  EXPECT_EQ(ticks, 2);

  r->gameObject()->SetActive(false);
  EXPECT_FALSE(engine.routines().IsRunning(running)) << "deactivation stops it";
  int none = 0;
  RoutineHandle refused = r->StartCoroutine(r->Forever(&none));
  EXPECT_FALSE(engine.routines().IsRunning(refused));
  EXPECT_EQ(none, 0) << "an inactive object's routine never runs, not even to its first wait";
  engine.Frame(1.0 / 30);
  EXPECT_EQ(ticks, 2);
  EXPECT_EQ(engine.routines().Count(), 0);
}

TEST(FixedSteps, FollowGameTimeWhateverTheFrameRateWithLongHitchesCapped) {
  struct Fixed : ComponentT<Fixed> {
    int steps = 0;
    void FixedUpdate() override { ++steps; }
  };
  Engine engine;
  auto* f = engine.CreateScene().CreateObject("F")->AddComponent<Fixed>();
  engine.Frame(0);
  engine.RunFor(1.0);
  EXPECT_EQ(f->steps, 50);  // 0.02 s steps, whatever the frame rate
  engine.Frame(0.1);
  EXPECT_EQ(f->steps, 55);
  engine.Frame(5.0);  // a long hitch is capped at a third of a second
  // A third of a second holds 16 whole steps of 0.02 s (16.67), where the full 5 s would have
  // given 250.
  EXPECT_EQ(f->steps, 55 + 16);
}

TEST(PointerSampling, PressAndReleaseInOneFrameAreSeenOnTwoFrames) {
  Engine engine;
  engine.CreateScene();
  engine.inputQueue().Push({InputEvent::Type::PointerDown, {10, 20}});
  // Both events wait in the queue for the same frame. The release is held over to the next one
  // together with its position, so a quick tap still shows as a held button for one frame.
  engine.inputQueue().Push({InputEvent::Type::PointerUp, {12, 20}});
  engine.Frame(1.0 / 30);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::mousePosition(), (Vec2{10, 20}));
  engine.Frame(1.0 / 30);
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::mousePosition(), (Vec2{12, 20}));
  engine.Frame(1.0 / 30);
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST(PointerSampling, BackKeyIsOneFrameAndMovesFollowThePointer) {
  Engine engine;
  engine.CreateScene();
  engine.inputQueue().Push({InputEvent::Type::PointerMove, {5, 5}});
  engine.inputQueue().Push({InputEvent::Type::BackKey, {}});
  engine.Frame(1.0 / 30);
  EXPECT_TRUE(Input::GetBackKeyUp());
  EXPECT_EQ(Input::mousePosition(), (Vec2{5, 5}));
  engine.Frame(1.0 / 30);
  EXPECT_FALSE(Input::GetBackKeyUp());
}

TEST(RandomSource, SameSeedSameDrawsAndRangesExcludeTheMaximum) {
  RandomSource a(42), b(42);
  bool sawLow = false, sawHigh = false;
  for (int i = 0; i < 2000; ++i) {
    int x = a.Range(18, 23);
    // Each turn draws once from both sources; an extra draw from one would shift its sequence
    // against the other.
    EXPECT_EQ(x, b.Range(18, 23));
    EXPECT_GE(x, 18);
    EXPECT_LT(x, 23);
    sawLow |= x == 18;
    sawHigh |= x == 22;
  }
  EXPECT_TRUE(sawLow && sawHigh);
  // Equal bounds leave no value below the maximum, and the minimum comes back.
  EXPECT_EQ(a.Range(5, 5), 5);
}
