// TapEventsFlight: the three flights as functions of time. See TapEventsFlight.h.
#include "rewards/TapEventsFlight.h"

#include <algorithm>
#include <cmath>

namespace mm {

namespace {
// Computes where a visitor is from its elapsed seconds alone, with no state kept between calls.
// PoseAt clamps the time to Length, which gives both the done flag and the last pose, then each
// kind shapes that time through There and its easing.
constexpr float PI = 3.14159265f;

// Slow at both ends: 0.25 gives 0.125, 0.5 gives 0.5, 0.75 gives 0.875.
float InOutQuad(float _t) {
  return _t < 0.5f ? 2 * _t * _t : 1 - (-2 * _t + 2) * (-2 * _t + 2) / 2;
}
// 0 -> 1 -> 0 over two halves of `_half` seconds each, through `_ease`.
template <class Ease>
float There(float _seconds, float _half, Ease _ease) {
  const float phase = std::fmod(_seconds, 2 * _half);
  return phase < _half ? _ease(phase / _half) : _ease(1 - (phase - _half) / _half);
}
float Linear(float _t) { return _t; }
}  // namespace

// An investor with two way points takes 3 + 5 * 2 * 7 = 73 s.
float VisitorFlight::Length() const {
  switch (kind) {
    case PromptType::Parachute: return FALL_SECONDS;
    case PromptType::Sun: return PULSE_HALF_SECONDS * PULSE_HALVES;
    case PromptType::Investor:
      return WALK_IN_SECONDS +
             ROUNDS * static_cast<float>(wayPoints.size()) * (LEG_SECONDS + STOP_SECONDS);
    case PromptType::Influencer: return 0;
  }
  return 0;
}

VisitorFlight::Pose VisitorFlight::PoseAt(float _seconds) const {
  Pose p;
  const float t = std::max(0.0f, _seconds);
  p.done = t >= Length();
  // A frame past the end holds the final pose.
  const float end = std::min(t, Length());
  switch (kind) {
    case PromptType::Parachute: {
      const float fall = end / FALL_SECONDS;
      p.at = {start.x, start.y + (landY - start.y) * fall};
      // The sways stop at 20 s, a whole number of 4 s cycles, so x doesn't jump.
      if (end < SWAYS * 2 * SWAY_HALF_SECONDS)
        p.at.x += SWAY_UNITS * There(end, SWAY_HALF_SECONDS, InOutQuad);
      break;
    }
    case PromptType::Sun:
      p.at = start;
      p.scale = 1 + (PULSE_SCALE - 1) * There(end, PULSE_HALF_SECONDS, InOutQuad);
      p.rotation = ROCK_DEGREES_PER_X * start.x * There(end, ROCK_HALF_SECONDS, Linear);
      break;
    case PromptType::Investor: {
      // back() and the modulo below need at least one point.
      if (wayPoints.empty()) {
        p.at = start;
        break;
      }
      const Vec2 last = wayPoints.back();
      Vec2 from = start, to = last;
      float share = 1;
      if (end < WALK_IN_SECONDS) {
        share = end / WALK_IN_SECONDS;
      } else {
        const float leg = LEG_SECONDS + STOP_SECONDS;
        const float walked = end - WALK_IN_SECONDS;
        const size_t n = wayPoints.size();
        size_t k = static_cast<size_t>(walked / leg);
        // At exactly 73 s the division gives leg 10; the clamp keeps leg 9, standing at its way
        // point.
        if (k >= ROUNDS * n) k = ROUNDS * n - 1;
        const float into = walked - static_cast<float>(k) * leg;
        to = wayPoints[k % n];
        // The first leg leaves from the last way point, where the walk-in ended.
        from = k == 0 ? last : wayPoints[(k - 1) % n];
        // Reaches 1 after 6 s and holds there for the stop.
        share = std::min(1.0f, into / LEG_SECONDS);
      }
      p.at = {from.x + (to.x - from.x) * share, from.y + (to.y - from.y) * share};
      p.facingLeft = to.x < from.x;
      // The bubble's punch: out and back with a little wobble, a fifth of a second long.
      const float sincePunch = std::fmod(end, PUNCH_EVERY);
      if (sincePunch < PUNCH_SECONDS) {
        const float f = sincePunch / PUNCH_SECONDS;
        p.bubbleX = PUNCH_UNITS * std::sin(f * PI * 2) * (1 - f);
      }
      break;
    }
    case PromptType::Influencer: break;
  }
  return p;
}

}  // namespace mm
