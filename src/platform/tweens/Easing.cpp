// Easing table: one pure float(float) per Ease value, in the enum's order. Standard Penner
// curves written out plainly; Evaluate clamps t and pins the ends so that float rounding
// inside a curve (1 - 2^-10 for the exponential one) never leaves a tween short of its end.
#include <cmath>
#include <numbers>

#include "platform/tweens/Tween.h"

namespace mm {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

float Linear(float t) { return t; }
float InQuad(float t) { return t * t; }
float OutQuad(float t) { return 1 - (1 - t) * (1 - t); }
float InOutQuad(float t) { return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2; }
float InCubic(float t) { return t * t * t; }
float OutCubic(float t) { return 1 - std::pow(1 - t, 3.0f); }
float InOutCubic(float t) { return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2; }
float InQuart(float t) { return t * t * t * t; }
float OutQuart(float t) { return 1 - std::pow(1 - t, 4.0f); }
float InOutQuart(float t) {
  return t < 0.5f ? 8 * t * t * t * t : 1 - std::pow(-2 * t + 2, 4.0f) / 2;
}
float InQuint(float t) { return t * t * t * t * t; }
float OutQuint(float t) { return 1 - std::pow(1 - t, 5.0f); }
float InOutQuint(float t) {
  return t < 0.5f ? 16 * t * t * t * t * t : 1 - std::pow(-2 * t + 2, 5.0f) / 2;
}
float InSine(float t) { return 1 - std::cos(t * kPi / 2); }
float OutSine(float t) { return std::sin(t * kPi / 2); }
float InOutSine(float t) { return -(std::cos(kPi * t) - 1) / 2; }
float InExpo(float t) { return t <= 0 ? 0 : std::pow(2.0f, 10 * t - 10); }
float OutExpo(float t) { return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t); }
float InOutExpo(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
}
// Four parabolic hops of shrinking height, the last one landing at 1.
float OutBounce(float t) {
  constexpr float n1 = 7.5625f;
  constexpr float d1 = 2.75f;
  if (t < 1 / d1) return n1 * t * t;
  if (t < 2 / d1) {
    t -= 1.5f / d1;
    return n1 * t * t + 0.75f;
  }
  if (t < 2.5f / d1) {
    t -= 2.25f / d1;
    return n1 * t * t + 0.9375f;
  }
  t -= 2.625f / d1;
  return n1 * t * t + 0.984375f;
}

constexpr EaseFunction kTable[EASE_COUNT] = {
    Linear,  InQuad,    OutQuad,    InOutQuad, InCubic,   OutCubic,   InOutCubic,
    InQuart, OutQuart,  InOutQuart, InQuint,   OutQuint,  InOutQuint, InSine,
    OutSine, InOutSine, InExpo,     OutExpo,   InOutExpo, OutBounce};

}  // namespace

EaseFunction EaseFunctionOf(Ease ease) {
  int i = static_cast<int>(ease);
  return (i >= 0 && i < EASE_COUNT) ? kTable[i] : Linear;
}

float Evaluate(Ease ease, float t) {
  if (!(t > 0)) return 0;  // also NaN
  if (t >= 1) return 1;
  return EaseFunctionOf(ease)(t);
}

}  // namespace mm
