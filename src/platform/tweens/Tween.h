// Tweens and sequences: the shared enums and the easing table. A tween changes one property
// of one object from its value at start to an end value over a duration with an easing; a
// sequence is a plain list of steps (tweens, intervals, callbacks) placed on a time line.
// The easings are pure functions of a normalized t in [0, 1] (the standard Penner formulas);
// every one of them gives exactly 0 at t = 0 and exactly 1 at t = 1, so a tween always lands
// on its end value. The tween interface itself is in Tweens.h, the service in TweenManager.h.
#pragma once

namespace mm {

enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InSine,
  OutSine,
  InOutSine,
  InExpo,
  OutExpo,
  InOutExpo,
  OutBounce
};
inline constexpr int EASE_COUNT = static_cast<int>(Ease::OutBounce) + 1;

enum class LoopType { Restart, Yoyo };

using EaseFunction = float (*)(float);

// The table entry for an easing; t outside [0, 1] is the caller's business.
EaseFunction EaseFunctionOf(Ease ease);

// Eased value of t, with t clamped to [0, 1].
float Evaluate(Ease ease, float t);

}  // namespace mm
