// EventSystem: the pointer's way through the interface to the world. One press at a time:
// on press the topmost interface raycast target takes it (its nearest Button is pressed,
// its nearest ScrollRect may be dragged); if the interface takes nothing, the world collider
// under the pointer gets OnMouseDown. Release ends the press: a click, the end of a scroll,
// or OnMouseUp (and OnMouseUpAsButton over the same collider) in the world.
// Relies on the interface walk (UI.h), Physics2D, the camera and the sampled input.
#include "platform/ui/EventSystem.h"

#include "platform/camera/Camera.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics2D.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/UI.h"

namespace mm {
namespace {

template <class T>
T* EnabledComponent(const GameObject& o) {
  for (const auto& owned : o.components())
    if (!owned->destroyed() && owned->enabled())
      if (auto* t = dynamic_cast<T*>(owned.get())) return t;
  return nullptr;
}

// No CanvasGroup on the object or above it turns interaction off.
bool GroupsAllowInteraction(const GameObject& o) {
  for (const GameObject* a = &o; a; a = a->parent())
    if (auto* g = EnabledComponent<CanvasGroup>(*a))
      if (!g->interactable) return false;
  return true;
}

bool IsAtOrBelow(const GameObject* o, const GameObject* ancestor) {
  for (; o; o = o->parent())
    if (o == ancestor) return true;
  return false;
}

float UnitsToPixelsAt(const GameObject& o) {
  Canvas* outer = nullptr;
  for (const GameObject* a = &o; a; a = a->parent())
    if (Canvas* c = EnabledComponent<Canvas>(*a)) outer = c;
  if (outer) return outer->UnitsToPixels();
  Runtime* e = Runtime::Current();
  return e && e->screen().width > 0 ? e->screen().width / 1080.0f : 1.0f;
}

Collider2D* WorldColliderAt(Vec2 screen) {
  return Physics2D::OverlapPoint(Camera::ScreenToWorldPoint(screen));
}

}  // namespace

GameObject* EventSystem::RaycastUI(Vec2 screen) const {
  Scene* scene = engine_.activeScene();
  if (!scene) return nullptr;
  GameObject* hit = nullptr;
  // The walk goes bottom first, so the last target containing the point is the topmost.
  WalkInterface(*scene, [&](const InterfaceNode& n) {
    if (n.TakesRaycastAt(screen)) hit = n.object;
  });
  return hit;
}

bool EventSystem::IsPointerOverGameObject() const {
  if (pressOnUI_) return true;
  const int64_t frame = engine_.time().frameCount;
  if (hoverFrame_ != frame) {
    hoverFrame_ = frame;
    hoverAnswer_ = RaycastUI(engine_.input().pointerPosition) != nullptr;
  }
  return hoverAnswer_;
}

void EventSystem::Process() {
  const InputState& in = engine_.input();
  if (!engine_.activeScene()) {
    ClearPress();
    return;
  }
  // A press is remembered through its release frame, so that the frame's components can
  // still ask whether the release belongs to the interface; it is forgotten the frame after.
  if (pressActive_ && !in.pointerHeld && !in.pointerUp) ClearPress();
  if (in.pointerDown)
    BeginPress(in.pointerPosition);
  else if (in.pointerHeld && pressActive_)
    Hold(in.pointerPosition);
  if (in.pointerUp && pressActive_) EndPress(in.pointerPosition);
}

void EventSystem::BeginPress(Vec2 screen) {
  ClearPress();
  pressActive_ = true;
  pressPosition_ = lastDragPosition_ = screen;
  if (GameObject* hit = RaycastUI(screen)) {
    pressOnUI_ = true;
    bool buttonFound = false, scrollFound = false;
    for (GameObject* o = hit; o && !(buttonFound && scrollFound); o = o->parent()) {
      if (!buttonFound)
        if (Button* b = EnabledComponent<Button>(*o)) {
          // The nearest button decides; a disabled one swallows the press without acting.
          buttonFound = true;
          if (b->interactable && GroupsAllowInteraction(*o)) {
            pressedButton_ = o;
            b->pressed_ = true;
          }
        }
      if (!scrollFound)
        if (EnabledComponent<ScrollRect>(*o)) {
          scrollFound = true;
          dragScroll_ = o;
        }
    }
    return;
  }
  if (Collider2D* c = WorldColliderAt(screen)) {
    pressedCollider_ = c->gameObject();
    Send(c->gameObject(), &Component::OnMouseDown);
  }
}

void EventSystem::Hold(Vec2 screen) {
  if (!pressOnUI_) return;
  if (ScrollRect* s = DragScroll()) {
    const float u2p = UnitsToPixelsAt(*s->gameObject());
    if (!scrolling_) {
      if (Vec2::Distance(screen, pressPosition_) / u2p > kDragThreshold) {
        // The finger is moving the list, not pressing what is in it.
        scrolling_ = true;
        if (Button* b = PressedButton()) b->pressed_ = false;
        pressedButton_ = {};
        s->LateDrag((screen - pressPosition_) / u2p);
        lastDragPosition_ = screen;
      }
    } else if (screen != lastDragPosition_) {
      s->LateDrag((screen - lastDragPosition_) / u2p);
      lastDragPosition_ = screen;
    }
  }
  if (Button* b = PressedButton()) b->pressed_ = ReleaseOverButton(screen, b->gameObject());
}

void EventSystem::EndPress(Vec2 screen) {
  if (pressOnUI_) {
    if (scrolling_) {
      if (ScrollRect* s = DragScroll()) s->EndDrag();
    } else if (Button* b = PressedButton()) {
      b->pressed_ = false;
      GameObject* o = b->gameObject();
      pressedButton_ = {};
      if (ReleaseOverButton(screen, o) && b->interactable && b->isActiveAndEnabled() &&
          GroupsAllowInteraction(*o))
        b->Click();
    }
    pressedButton_ = {};
    dragScroll_ = {};
    scrolling_ = false;
    return;  // pressOnUI_ stays up for the rest of this frame
  }
  GameObject* o = pressedCollider_.get();
  pressedCollider_ = {};
  if (!o) return;  // destroyed since the press: nothing to tell
  // The interface lies above the world: a release over it is not over the collider.
  bool overSame = false;
  if (!RaycastUI(screen))
    if (Collider2D* c = WorldColliderAt(screen)) overSame = c->gameObject() == o;
  Send(o, &Component::OnMouseUp);
  if (overSame && !o->destroyed()) Send(o, &Component::OnMouseUpAsButton);
}

void EventSystem::ClearPress() {
  if (Button* b = PressedButton()) b->pressed_ = false;
  if (scrolling_)
    if (ScrollRect* s = DragScroll()) s->EndDrag();
  pressedButton_ = {};
  pressedCollider_ = {};
  dragScroll_ = {};
  pressOnUI_ = false;
  pressActive_ = false;
  scrolling_ = false;
}

void EventSystem::Reset() {
  ClearPress();
  hoverFrame_ = -1;
  hoverAnswer_ = false;
}

Button* EventSystem::PressedButton() const {
  GameObject* o = pressedButton_.get();
  return o ? EnabledComponent<Button>(*o) : nullptr;
}

ScrollRect* EventSystem::DragScroll() const {
  GameObject* o = dragScroll_.get();
  return o ? EnabledComponent<ScrollRect>(*o) : nullptr;
}

bool EventSystem::ReleaseOverButton(Vec2 screen, GameObject* buttonObject) const {
  return buttonObject && IsAtOrBelow(RaycastUI(screen), buttonObject);
}

// Calls a pointer hook on the object's live components. Handlers may add components (only
// those present at the start are called) or destroy things (deferred to the frame's end).
void EventSystem::Send(GameObject* object, void (Component::*hook)()) {
  const size_t count = object->components().size();
  for (size_t i = 0; i < count && i < object->components().size(); ++i) {
    Component* c = object->components()[i].get();
    if (c->isActiveAndEnabled()) (c->*hook)();
  }
}

}  // namespace mm
