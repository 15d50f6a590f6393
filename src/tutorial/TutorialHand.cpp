// TutorialHand: the hand's loop and its place on screen. See TutorialHand.h.
#include "tutorial/TutorialHand.h"

#include <algorithm>
#include <cmath>

#include "platform/camera/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/ui/UI.h"
#include "tutorial/TutorialTargets.h"

namespace mm {

namespace {
// Plays the pointing hand's repeating loop of waiting, pressing, gliding, releasing and resting.
// SetTween stores the targets and restarts the clock; each Update resolves the targets afresh,
// takes position and scale from PoseAt and applies them. path_ keeps the resolved pixels, which
// TutorialGuide uses to place the bubble, while shownAt_, startAt_ and endAt_ have their y flipped
// against the screen height.
float Smooth(float _t) { return _t * _t * (3 - 2 * _t); }
Vec2 Lerp(Vec2 _a, Vec2 _b, float _t) { return _a + (_b - _a) * _t; }
}  // namespace

HandPose TutorialHand::PoseAt(float _seconds, Vec2 _start, Vec2 _end) {
  // Negative time counts as 0. Each phase below subtracts its length, so t restarts at 0 for the
  // next one; whatever remains after the release is a rest at the end.
  float t = std::fmod(std::max(0.0f, _seconds), LOOP_SECONDS);
  if (t < WAIT) return {_start, 1};
  t -= WAIT;
  if (t < PRESS) return {_start, 1 - (1 - PRESSED_SCALE) * (t / PRESS)};
  t -= PRESS;
  // Smooth eases both ends of the glide: a quarter of the time covers about 0.16 of the way, half
  // the time exactly half.
  if (t < MOVE) return {Lerp(_start, _end, Smooth(t / MOVE)), PRESSED_SCALE};
  t -= MOVE;
  if (t < RELEASE) return {_end, PRESSED_SCALE + (1 - PRESSED_SCALE) * (t / RELEASE)};
  return {_end, 1};
}

void TutorialHand::SetGameobject(const TutorialTarget& _start) {
  gameObject()->SetActive(_start.given());
}

void TutorialHand::SetTween(const TutorialTarget& _start, const TutorialTarget& _end) {
  if (!_start.given()) {
    Hide();
    return;
  }
  start_ = _start;
  // With no end the hand presses in place.
  end_ = _end.given() ? _end : _start;
  seconds_ = 0;
  Update();
}

void TutorialHand::Hide() {
  start_ = end_ = TutorialTarget{};
  shownAt_.reset();
  path_.reset();
  startAt_.reset();
  endAt_.reset();
  gameObject()->SetActive(false);
}

void TutorialHand::Update() {
  seconds_ += Time::unscaledDeltaTime();
  Scene* scene = gameObject()->scene();
  const auto from = scene ? ResolveTutorialTarget(*scene, start_) : std::nullopt;
  const auto to = scene ? ResolveTutorialTarget(*scene, end_) : std::nullopt;
  // A target that went (hidden, destroyed, scrolled away) leaves nothing to point at.
  shownAt_.reset();
  path_.reset();
  startAt_.reset();
  endAt_.reset();
  // Only the picture is switched off, so the object stays active and the hand can return when its
  // target does.
  if (picture) picture->SetEnabled(from.has_value());
  if (!from) return;
  // An end that cannot be resolved falls back to the start, so the hand presses in place.
  const Vec2 a = from->Center(), b = to ? to->Center() : a;
  const HandPose pose = PoseAt(seconds_, a, b);
  path_ = Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
  auto* rt = gameObject()->GetComponent<RectTransform>();
  Canvas* canvas = rt ? rt->canvas() : nullptr;
  const float ppu = canvas ? canvas->UnitsToPixels() : 1;
  // Targets are in pixels and the anchor position in canvas units: at 2 pixels per unit, pixel 400
  // becomes 200.
  if (rt) rt->anchoredPosition = pose.position * (1 / ppu);
  gameObject()->transform.localScale = Vec3{pose.scale, pose.scale, 1};
  const float h = static_cast<float>(Screen::height());
  shownAt_ = Vec2{pose.position.x, h - pose.position.y};
  startAt_ = Vec2{a.x, h - a.y};
  endAt_ = Vec2{b.x, h - b.y};
}

}  // namespace mm
