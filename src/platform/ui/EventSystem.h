// EventSystem: gives the pointer to the interface first and to world colliders second.
// Each frame after input sampling it finds the topmost interface element under the pointer
// (canvas sort order, then drawing order); a press on a Button that is released over the
// same Button clicks it; a drag of more than kDragThreshold canvas units inside a ScrollRect
// becomes a scroll and cancels the press. Only when no interface element takes the press
// do world colliders get OnMouseDown / OnMouseUp / OnMouseUpAsButton.
// State is kept in ObjectRefs: what was pressed may be destroyed between frames.
// Relies on the layout walk (UI.h), Physics2D and the camera's screen-to-world mapping.
#pragma once
#include <cstdint>

#include "platform/math/Vec.h"
#include "platform/scene/Scene.h"

namespace mm {

class Runtime;
class Button;
class ScrollRect;
class Component;

class EventSystem {
 public:
  static constexpr float kDragThreshold = 10;  // canvas units before a drag scrolls

  explicit EventSystem(Runtime& engine) : engine_(engine) {}
  void Process();  // once per frame, after input sampling
  // True while the pointer is over an interface raycast target, and for the whole of a press
  // that began on the interface (up to and including its release frame). Worked out once
  // per frame, on the first call.
  bool IsPointerOverGameObject() const;
  // Topmost interface object with a raycast target under a screen point, or nullptr.
  GameObject* RaycastUI(Vec2 screen) const;
  void Reset();  // scene change

  // What the current press is doing (for tests and the state dump).
  GameObject* pressedButtonObject() const { return pressedButton_.get(); }
  GameObject* pressedColliderObject() const { return pressedCollider_.get(); }
  bool scrolling() const { return scrolling_; }

 private:
  void BeginPress(Vec2 screen);
  void Hold(Vec2 screen);
  void EndPress(Vec2 screen);
  void ClearPress();
  Button* PressedButton() const;
  ScrollRect* DragScroll() const;
  bool ReleaseOverButton(Vec2 screen, GameObject* buttonObject) const;
  static void Send(GameObject* object, void (Component::*hook)());

  Runtime& engine_;
  ObjectRef pressedButton_;
  ObjectRef pressedCollider_;
  ObjectRef dragScroll_;
  Vec2 pressPosition_;
  Vec2 lastDragPosition_;
  bool pressOnUI_ = false;    // the press being handled began on the interface
  bool pressActive_ = false;  // a press is down (or was released this frame)
  bool scrolling_ = false;
  mutable int64_t hoverFrame_ = -1;
  mutable bool hoverAnswer_ = false;
};

}  // namespace mm
