// TutorialTargets: where a step's hand or mask points, on the screen of this frame. An object
// named by its script name is found again each time (so a button that moved, a cell that
// scrolled or a screen of another shape is met where it is now); an interface object gives
// its rectangle, a world object its collider's box or a small square around its position,
// through the camera. A target that is missing, hidden or off every screen gives nothing,
// and the hand or mask then hides: it never stands in the way of its step.
// Owns: nothing. Relies on: the active scene (Find), RectTransform, Collider2D, the camera.
#pragma once
#include <optional>

#include "platform/math/Vec.h"
#include "tutorial/TutorialSteps.h"

namespace mm {

class Scene;

// The target's rectangle in screen pixels (lower-left origin) in `_scene`, or nothing.
std::optional<Rect> ResolveTutorialTarget(const Scene& _scene, const TutorialTarget& _target);

}  // namespace mm
