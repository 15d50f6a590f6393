// Two-dimensional colliders for taps and point casts in the world.
#pragma once
#include "platform/math/Vec.h"
#include "platform/scene/Component.h"

namespace mm {

class Collider2D : public ComponentT<Collider2D> {
 public:
  enum class Shape { Box, Circle };
  Shape shape = Shape::Box;
  Vec2 size{1, 1};      // box, world units before the object's scale
  float radius = 0.5f;  // circle
  Vec2 offset{0, 0};
  int order = 0;        // among overlapping colliders the highest order wins, then the newest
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
  // The collider under a world point whose object's layer is in the mask (bit per layer).
  static RaycastHit2D Raycast(Vec2 worldPoint, int layerMask = kAllLayers);
  static Collider2D* OverlapPoint(Vec2 worldPoint, int layerMask = kAllLayers);
};

}  // namespace mm
