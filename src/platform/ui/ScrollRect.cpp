// ScrollRect: dragging the content, inertia after release, the elastic pull back past the
// ends and the normalized position. Positions are the content's anchoredPosition in canvas
// units; bounds compare the content's and the viewport's canvas rectangles.
// Relies on the layout (Layout.cpp), game time and the engine's object lookup.
#include <cmath>
#include <limits>

#include "platform/runtime/Runtime.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/UI.h"

namespace mm {
namespace {

// How far a drag past the edge actually moves the content: less and less the further it
// goes, never more than the viewport's size.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return 0;
  float a = std::abs(overStretching);
  return (1 - 1 / (a * 0.55f / viewSize + 1)) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

// Critically damped spring toward `target` (the usual game-engine SmoothDamp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2 / smoothTime;
  float x = omega * dt;
  float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float out = target + (change + temp) * decay;
  if ((target - current > 0) == (out > target)) {  // overshot: land on the target
    out = target;
    velocity = dt > 0 ? (out - target) / dt : 0;
  }
  return out;
}

// Content bounds grown to at least the viewport's size, about the content's pivot, so a
// short list rests at its pivot's side instead of wobbling.
Rect Grown(Rect c, const Rect& view, Vec2 pivot) {
  if (c.width < view.width) {
    c.x -= (view.width - c.width) * pivot.x;
    c.width = view.width;
  }
  if (c.height < view.height) {
    c.y -= (view.height - c.height) * pivot.y;
    c.height = view.height;
  }
  return c;
}

}  // namespace

GameObject* ScrollRect::liveContent() const {
  if (!content) return nullptr;
  if (content != contentSeen_) {  // newly set: remember who it is
    contentSeen_ = content;
    contentId_ = content->id();
    return content->destroyed() ? nullptr : content;
  }
  Runtime* e = Runtime::Current();
  GameObject* found = e ? e->FindObject(contentId_) : nullptr;
  return found == content ? content : nullptr;
}

RectTransform* ScrollRect::ContentRect() const {
  GameObject* c = liveContent();
  return c ? c->GetComponent<RectTransform>() : nullptr;
}

Vec2 ScrollRect::OutOfBounds(Vec2 shift) const {
  if (movementType == MovementType::Unrestricted || !gameObject()) return {0, 0};
  RectTransform* rt = ContentRect();
  if (!rt) return {0, 0};
  Rect view = CanvasRectOf(*gameObject());
  Rect c = rt->CanvasRect();
  c.x += shift.x;
  c.y += shift.y;
  c = Grown(c, view, rt->pivot);
  Vec2 off{0, 0};
  if (horizontal) {
    float minOff = view.x - c.x;
    float maxOff = (view.x + view.width) - (c.x + c.width);
    if (minOff < -0.001f)
      off.x = minOff;
    else if (maxOff > 0.001f)
      off.x = maxOff;
  }
  if (vertical) {
    float maxOff = (view.y + view.height) - (c.y + c.height);
    float minOff = view.y - c.y;
    if (maxOff > 0.001f)
      off.y = maxOff;
    else if (minOff < -0.001f)
      off.y = minOff;
  }
  return off;
}

void ScrollRect::LateDrag(Vec2 canvasDelta) {
  RectTransform* rt = ContentRect();
  if (!rt) return;
  if (!dragging_) {
    dragging_ = true;
    dragStart_ = rt->anchoredPosition;
    dragPointer_ = {0, 0};
    prevPosition_ = rt->anchoredPosition;
    velocity = {0, 0};
  }
  dragPointer_ += canvasDelta;
  Vec2 target = dragStart_ + Vec2{horizontal ? dragPointer_.x : 0, vertical ? dragPointer_.y : 0};
  Vec2 off = OutOfBounds(target - rt->anchoredPosition);
  target += off;
  if (movementType == MovementType::Elastic && gameObject()) {
    Rect view = CanvasRectOf(*gameObject());
    if (off.x != 0) target.x -= RubberDelta(off.x, view.width);
    if (off.y != 0) target.y -= RubberDelta(off.y, view.height);
  }
  rt->anchoredPosition = target;
}

void ScrollRect::EndDrag() { dragging_ = false; }

void ScrollRect::Update() {
  RectTransform* rt = ContentRect();
  if (!rt) return;
  const float dt = Time::deltaTime();
  if (dt <= 0) return;
  Vec2 offset = OutOfBounds({0, 0});
  if (!dragging_ && (offset != Vec2{0, 0} || velocity != Vec2{0, 0})) {
    Vec2 pos = rt->anchoredPosition;
    float* posAxis[2] = {&pos.x, &pos.y};
    float* velAxis[2] = {&velocity.x, &velocity.y};
    const float offAxis[2] = {offset.x, offset.y};
    const bool allowed[2] = {horizontal, vertical};
    for (int a = 0; a < 2; ++a) {
      float& p = *posAxis[a];
      float& v = *velAxis[a];
      if (!allowed[a]) {
        v = 0;
      } else if (movementType == MovementType::Elastic && offAxis[a] != 0) {
        p = SmoothDamp(p, p + offAxis[a], v, elasticity, dt);
        if (std::abs(v) < 1) v = 0;
      } else if (inertia) {
        v *= std::pow(decelerationRate, dt);
        if (std::abs(v) < 1) v = 0;
        p += v * dt;
      } else {
        v = 0;
      }
    }
    if (movementType == MovementType::Clamped) {
      // Against the end a clamped list stops dead instead of pressing on for seconds.
      Vec2 back = OutOfBounds(pos - rt->anchoredPosition);
      pos += back;
      if (back.x != 0) velocity.x = 0;
      if (back.y != 0) velocity.y = 0;
    }
    rt->anchoredPosition = pos;
  }
  if (dragging_ && inertia) {
    // While the finger drags, the velocity follows the content's recent movement, so a
    // flick coasts and a drag that stopped before release does not.
    Vec2 moved = (rt->anchoredPosition - prevPosition_) / dt;
    velocity = Vec2::Lerp(velocity, moved, std::min(1.0f, dt * 10));
  }
  prevPosition_ = rt->anchoredPosition;
}

float ScrollRect::verticalNormalizedPosition() const {
  RectTransform* rt = ContentRect();
  if (!rt || !gameObject()) return 0;
  Rect view = CanvasRectOf(*gameObject());
  Rect c = Grown(rt->CanvasRect(), view, rt->pivot);
  if (c.height <= view.height + 0.001f) return view.y > c.y + 0.001f ? 1.0f : 0.0f;
  return (view.y - c.y) / (c.height - view.height);
}

void ScrollRect::SetVerticalNormalizedPosition(float v) {
  RectTransform* rt = ContentRect();
  if (!rt || !gameObject()) return;
  v = Clamp01(v);
  Rect view = CanvasRectOf(*gameObject());
  Rect c = Grown(rt->CanvasRect(), view, rt->pivot);
  float hidden = c.height - view.height;
  float wantedBottom = view.y - v * hidden;
  rt->anchoredPosition.y += wantedBottom - c.y;
  velocity.y = 0;
  prevPosition_ = rt->anchoredPosition;
}

}  // namespace mm
