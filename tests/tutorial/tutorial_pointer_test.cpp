// The hand's loop and the mask's window, as pure rules: a hand with no end presses in place
// every 2.05 s; a moving hand travels from start to end; a mask frames one target a little
// larger, and a drag's two ends together.
#include <gtest/gtest.h>

#include "tutorial/TutorialHand.h"
#include "tutorial/TutorialMask.h"

namespace mm {
namespace {

TEST(TutorialHand, TheLoopWaitsPressesMovesReleasesAndRestsEvery205Seconds) {
  EXPECT_FLOAT_EQ(TutorialHand::LOOP_SECONDS, 2.05f);
  const Vec2 a{100, 200}, b{400, 600};
  struct Case {
    float t;
    Vec2 at;
    float scale;
  };
  const Case cases[] = {{0.1f, a, 1}, {0.4f, a, 0.8f},      {1.4f, b, 0.8f},       {1.6f, b, 1},
                        {2.0f, b, 1}, {2.05f + 0.1f, a, 1}, {4.1f + 0.4f, a, 0.8f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    const HandPose p = TutorialHand::PoseAt(c.t, a, b);
    EXPECT_NEAR(p.position.x, c.at.x, 0.01f);
    EXPECT_NEAR(p.position.y, c.at.y, 0.01f);
    EXPECT_NEAR(p.scale, c.scale, 0.01f);
  }
  // Half way through the move it is between the two.
  const HandPose mid = TutorialHand::PoseAt(0.4f + 0.5f, a, b);
  EXPECT_NEAR(mid.position.x, 250, 0.5f);
  // With no end, the hand presses on the same spot.
  for (float t = 0; t < 4.1f; t += 0.05f) EXPECT_EQ(TutorialHand::PoseAt(t, a, a).position, a);
}

TEST(TutorialMask, OneTargetIsFramedLargerAndADragsTwoEndsTogether) {
  const Rect one{100, 100, 50, 40};
  const Rect w = TutorialMask::WindowFor(one, std::nullopt);
  EXPECT_FLOAT_EQ(w.width, 60);
  EXPECT_FLOAT_EQ(w.height, 48);
  EXPECT_EQ(w.Center(), one.Center());
  EXPECT_EQ(TutorialMask::WindowFor(one, one), w);
  const Rect other{300, 400, 50, 40};
  const Rect both = TutorialMask::WindowFor(one, other);
  EXPECT_TRUE(both.Contains({100, 100}) && both.Contains({350, 440}));
  // Centred half way between them.
  EXPECT_NEAR(both.Center().x, (one.Center().x + other.Center().x) / 2, 0.01f);
  EXPECT_NEAR(both.Center().y, (one.Center().y + other.Center().y) / 2, 0.01f);
}

}  // namespace
}  // namespace mm
