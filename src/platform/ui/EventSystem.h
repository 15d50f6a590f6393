// EventSystem: gives the pointer to the interface first and to world colliders second.
// Each frame after input sampling it finds the topmost interface element under the pointer
// (canvas sort order, then drawing order); a press on a Button that is released over the
// same Button clicks it; a drag that moves past a few pixels inside a ScrollRect becomes a
// scroll and cancels the press. Only when no interface element takes the pointer do world
// colliders get OnMouseDown / OnMouseUpAsButton / OnMouseUp.
#pragma once
#include "platform/math/Vec.h"
#include "platform/scene/Scene.h"

namespace mm {

class Engine;
class Button;
class ScrollRect;

class EventSystem {
 public:
  explicit EventSystem(Engine& engine) : engine_(engine) {}
  void Process();                       // once per frame, after input sampling
  bool IsPointerOverGameObject() const; // an interface element is under the pointer
  // Topmost interface object with a raycast target under a screen point, or nullptr.
  GameObject* RaycastUI(Vec2 screen) const;
  void Reset();                         // scene change

 private:
  Engine& engine_;
  ObjectRef pressedButton_;
  ObjectRef pressedCollider_;
  ObjectRef dragScroll_;
  Vec2 pressPosition_;
  bool overUI_ = false;
  bool pressOnUI_ = false;
};

}  // namespace mm
