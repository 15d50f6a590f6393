// Easing curves against values worked out by hand from the standard formulas.
#include <gtest/gtest.h>

#include "platform/tweens/Tween.h"

using namespace mm;

namespace {
struct EaseCase {
  Ease ease;
  const char* name;
  float at25, at50;
};

// sin(pi/8) = 0.3826834, cos(pi/8) = 0.9238795, cos(pi/4) = 0.7071068, 2^-2.5 = 0.1767767.
const EaseCase kCases[] = {
    {Ease::Linear, "Linear", 0.25f, 0.5f},
    {Ease::InQuad, "InQuad", 0.0625f, 0.25f},
    {Ease::OutQuad, "OutQuad", 0.4375f, 0.75f},
    {Ease::InOutQuad, "InOutQuad", 0.125f, 0.5f},
    {Ease::InCubic, "InCubic", 0.015625f, 0.125f},
    {Ease::OutCubic, "OutCubic", 0.578125f, 0.875f},
    {Ease::InOutCubic, "InOutCubic", 0.0625f, 0.5f},
    {Ease::InQuart, "InQuart", 0.00390625f, 0.0625f},
    {Ease::OutQuart, "OutQuart", 0.68359375f, 0.9375f},
    {Ease::InOutQuart, "InOutQuart", 0.03125f, 0.5f},
    {Ease::InQuint, "InQuint", 0.0009765625f, 0.03125f},
    {Ease::OutQuint, "OutQuint", 0.7626953125f, 0.96875f},
    {Ease::InOutQuint, "InOutQuint", 0.015625f, 0.5f},
    {Ease::InSine, "InSine", 1 - 0.9238795f, 1 - 0.7071068f},
    {Ease::OutSine, "OutSine", 0.3826834f, 0.7071068f},
    {Ease::InOutSine, "InOutSine", (1 - 0.7071068f) / 2, 0.5f},
    {Ease::InExpo, "InExpo", 0.0055243f, 0.03125f},  // 2^-7.5, 2^-5
    {Ease::OutExpo, "OutExpo", 1 - 0.1767767f, 0.96875f},
    {Ease::InOutExpo, "InOutExpo", 0.015625f, 0.5f},
    {Ease::OutBounce, "OutBounce", 0.47265625f,
     0.765625f},  // 7.5625·t² ; 7.5625·(t-1.5/2.75)²+0.75
};
}  // namespace

TEST(Easing, EveryCurveAtChosenPoints) {
  static_assert(std::size(kCases) == EASE_COUNT);
  for (const EaseCase& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Evaluate(c.ease, 0), 0.0f);
    EXPECT_NEAR(Evaluate(c.ease, 0.25f), c.at25, 1e-6);
    EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.at50, 1e-6);
    EXPECT_EQ(Evaluate(c.ease, 1), 1.0f);  // exactly: a tween lands on its end value
    // Out of range is clamped, and the table is the same pure function.
    EXPECT_EQ(Evaluate(c.ease, -0.5f), 0.0f);
    EXPECT_EQ(Evaluate(c.ease, 1.5f), 1.0f);
    EXPECT_EQ(EaseFunctionOf(c.ease)(0.25f), Evaluate(c.ease, 0.25f));
  }
}

TEST(Easing, OutBounceHopsOnEverySegment) {
  // One point in each of the four parabolas, and the touch-downs between them.
  EXPECT_NEAR(Evaluate(Ease::OutBounce, 1 / 2.75f), 1.0f, 1e-5);
  EXPECT_NEAR(Evaluate(Ease::OutBounce, 1.5f / 2.75f), 0.75f, 1e-5);
  EXPECT_NEAR(Evaluate(Ease::OutBounce, 2 / 2.75f), 1.0f, 1e-5);
  EXPECT_NEAR(Evaluate(Ease::OutBounce, 2.25f / 2.75f), 0.9375f, 1e-5);
  EXPECT_NEAR(Evaluate(Ease::OutBounce, 2.625f / 2.75f), 0.984375f, 1e-5);
}
