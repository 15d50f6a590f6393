// Tweens and sequences: an engine service. A tween changes one property of one object from
// its value at start to an end value over a duration with an easing; a sequence is a plain
// list of steps (tweens, intervals, callbacks) placed on a time line with Append, Join and
// Insert. Handles are ids: using one after its tween ended (or its target was destroyed)
// does nothing. Easings are pure functions of a normalized t (standard Penner formulas).
// The full interface is in TweenManager.h; this header names the shared enums.
#pragma once

namespace mm {

enum class Ease {
  Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InQuart, OutQuart,
  InOutQuart, InQuint, OutQuint, InOutQuint, InSine, OutSine, InOutSine, InExpo, OutExpo,
  InOutExpo, OutBounce
};

enum class LoopType { Restart, Yoyo };

float Evaluate(Ease ease, float t);

}  // namespace mm
