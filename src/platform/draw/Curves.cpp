// Gradient and AnimationCurve evaluation. Keys are sorted by time on construction (stable,
// so equal times keep their written order and make a step).
#include "platform/draw/Curves.h"

#include <algorithm>

namespace mm {

// Turns keys into a value at t. The constructors sort the keys, and Evaluate depends on that
// order: it clamps outside the first and last key, then scans for the first key at or after t and
// blends from the one before it. Without keys a gradient gives white and a curve gives 0.
Gradient::Gradient(std::vector<Key> keys) : keys_(std::move(keys)) {
  std::stable_sort(keys_.begin(), keys_.end(),
                   [](const Key& a, const Key& b) { return a.time < b.time; });
}

Color Gradient::Evaluate(float t) const {
  if (keys_.empty()) return Color::White();
  if (t <= keys_.front().time) return keys_.front().color;
  if (t >= keys_.back().time) return keys_.back().color;
  for (size_t i = 1; i < keys_.size(); ++i) {
    const Key& b = keys_[i];
    // At a step between the ends, t equal to the shared time stops at the earlier key, while a
    // slightly larger t blends from the later one.
    if (t > b.time) continue;
    const Key& a = keys_[i - 1];
    float span = b.time - a.time;
    return span > 0 ? Color::Lerp(a.color, b.color, (t - a.time) / span) : b.color;
  }
  return keys_.back().color;
}

AnimationCurve::AnimationCurve(std::vector<Key> keys) : keys_(std::move(keys)) {
  std::stable_sort(keys_.begin(), keys_.end(),
                   [](const Key& a, const Key& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  // Tangents equal to the slope between the two points reduce the cubic to a straight line; equal
  // times get a flat slope instead of a division by zero.
  float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
  return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

float AnimationCurve::Evaluate(float t) const {
  if (keys_.empty()) return 0;
  if (t <= keys_.front().time) return keys_.front().value;
  if (t >= keys_.back().time) return keys_.back().value;
  for (size_t i = 1; i < keys_.size(); ++i) {
    const Key& b = keys_[i];
    if (t > b.time) continue;
    const Key& a = keys_[i - 1];
    float span = b.time - a.time;
    if (span <= 0) return b.value;
    // Cubic Hermite with the tangents as slopes (value per unit of time).
    float s = (t - a.time) / span, s2 = s * s, s3 = s2 * s;
    // h00 and h01 weigh the values and sum to 1; h10 and h11 weigh the slopes, scaled by span
    // because s runs from 0 to 1. EaseInOut from 0 to 1 at s = 0.25 gives h01 = 0.15625.
    float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
  }
  return keys_.back().value;
}

}  // namespace mm
