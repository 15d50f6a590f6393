// Two-dimensional colliders for taps and point casts in the world. Every collider is kept
// in a live list (scene/LiveList.h), so a cast scans colliders only, not the whole scene:
// a linear scan, which is plenty for a few hundred colliders.
// Relies on the scene tree's world transform and the running engine's active scene.
#pragma once
#include "platform/math/Vec.h"
#include "platform/scene/Component.h"
#include "platform/scene/LiveList.h"

namespace mm {

class Collider2D : public ComponentT<Collider2D>, public LiveList<Collider2D> {
 public:
  enum class Shape { Box, Circle };
  Shape shape = Shape::Box;
  Vec2 size{1, 1};      // box, world units before the object's scale
  float radius = 0.5f;  // circle, before the object's largest scale
  Vec2 offset{0, 0};    // centre relative to the object, before its scale and rotation
  int order = 0;        // among overlapping colliders the highest order wins, then the newest
  // Geometry only: whether the point is inside, with the object's world position, lossy
  // scale and rotation (a circle takes the larger of the two scales as its radius scale).
  bool OverlapPoint(Vec2 world) const;
  const char* TypeName() const override { return "Collider2D"; }
};

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vec2 point;
  explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
 public:
  static constexpr int kAllLayers = ~0;
  // The collider under a world point among the active scene's active, enabled colliders
  // whose object's layer is in the mask (bit `1 << layer`). A ray of no length is a point.
  static RaycastHit2D Raycast(Vec2 worldPoint, int layerMask = kAllLayers);
  static Collider2D* OverlapPoint(Vec2 worldPoint, int layerMask = kAllLayers);
};

}  // namespace mm
