// Gradients and animation curves at chosen points.
#include <gtest/gtest.h>

#include "platform/draw/Curves.h"

namespace mm {
namespace {

TEST(GradientEvaluate, LinearBetweenKeysAndClampedOutside) {
  // Keys given out of order are sorted by time.
  Gradient g({{1, {0, 0, 1, 0}}, {0, {1, 0, 0, 1}}, {0.5f, {0, 1, 0, 1}}});
  struct Case {
    float t;
    Color want;
  };
  // All four channels blend, alpha included: 0.75 lies halfway from opaque green at 0.5 to clear
  // blue at 1, giving {0, 0.5, 0.5, 0.5}.
  const Case cases[] = {
      {-1, {1, 0, 0, 1}},
      {0, {1, 0, 0, 1}},
      {0.25f, {0.5f, 0.5f, 0, 1}},
      {0.5f, {0, 1, 0, 1}},
      {0.75f, {0, 0.5f, 0.5f, 0.5f}},
      {2, {0, 0, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    Color got = g.Evaluate(c.t);
    EXPECT_NEAR(got.r, c.want.r, 1e-6);
    EXPECT_NEAR(got.g, c.want.g, 1e-6);
    EXPECT_NEAR(got.b, c.want.b, 1e-6);
    EXPECT_NEAR(got.a, c.want.a, 1e-6);
  }
  // A gradient with no keys must give white, not black or clear.
  EXPECT_EQ(Gradient().Evaluate(0.3f), Color::White());
}

TEST(AnimationCurveEvaluate, HermiteWithTangentsAndFactories) {
  AnimationCurve linear = AnimationCurve::Linear(0, 0, 2, 4);
  AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
  // Leaves 0 rising at slope 1 and comes back to 0 falling at slope 1.
  AnimationCurve hump({{0, 0, 0, 1}, {1, 0, -1, 0}});
  // A lone key has no segment to interpolate, so its value 3 holds both before and after 0.5.
  AnimationCurve flat({{0.5f, 3}});
  struct Case {
    const AnimationCurve* curve;
    float t, want;
  };
  // The ease follows 3t^2 - 2t^3, so 0.25 gives 0.1875 - 0.03125 = 0.15625; the hump's end slopes
  // reduce it to t(1 - t), so 0.25 gives 0.1875.
  const Case cases[] = {
      {&linear, -1, 0},
      {&linear, 0.5f, 1},
      {&linear, 1, 2},
      {&linear, 3, 4},
      {&ease, 0.25f, 0.15625f},
      {&ease, 0.5f, 0.5f},
      {&ease, 0.75f, 0.84375f},
      {&hump, 0.5f, 0.25f},
      {&hump, 0.25f, 0.1875f},
      {&flat, 0, 3},
      {&flat, 9, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    EXPECT_NEAR(c.curve->Evaluate(c.t), c.want, 1e-5);
  }
  // Unlike the empty gradient's white, an empty curve gives 0.
  EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0);
}

}  // namespace
}  // namespace mm
