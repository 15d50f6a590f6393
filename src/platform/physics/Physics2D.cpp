// Collider geometry and point casts over the active scene's colliders.
// Relies on the collider live list, the world transform and Runtime::Current().
#include "platform/physics/Physics2D.h"

#include <cmath>
#include <numbers>

#include "platform/runtime/Runtime.h"
#include "platform/scene/GameObject.h"

namespace mm {
namespace {

Vec2 Rotate(Vec2 v, float degrees) {
  if (degrees == 0) return v;
  float r = degrees * std::numbers::pi_v<float> / 180.0f;
  float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

bool InMask(int layer, int mask) {
  if (layer < 0 || layer > 31) return false;
  return (static_cast<unsigned>(mask) >> layer) & 1u;
}

}  // namespace

bool Collider2D::OverlapPoint(Vec2 world) const {
  const GameObject* o = gameObject();
  if (!o) return false;
  const Vec3 scale = o->lossyScale();
  const Vec2 centre = o->position().xy();
  // Into the collider's own frame: undo the rotation, then the scale.
  Vec2 local = Rotate(world - centre, -o->rotation());
  if (shape == Shape::Circle) {
    float s = std::max(std::abs(scale.x), std::abs(scale.y));
    Vec2 c{offset.x * scale.x, offset.y * scale.y};
    return Vec2::Distance(local, c) <= radius * s;
  }
  if (scale.x == 0 || scale.y == 0) return false;
  Vec2 p{local.x / scale.x - offset.x, local.y / scale.y - offset.y};
  return std::abs(p.x) <= size.x / 2 && std::abs(p.y) <= size.y / 2;
}

Collider2D* Physics2D::OverlapPoint(Vec2 worldPoint, int layerMask) {
  Runtime* e = Runtime::Current();
  Scene* scene = e ? e->activeScene() : nullptr;
  if (!scene) return nullptr;
  Collider2D* best = nullptr;
  for (Collider2D* c : Collider2D::All()) {
    if (!c->gameObject() || c->scene() != scene || !c->isActiveAndEnabled()) continue;
    if (!InMask(c->gameObject()->layer, layerMask)) continue;
    // Cheap checks first; the geometry walks the parents.
    if (best && (c->order < best->order || (c->order == best->order && c->id() < best->id())))
      continue;
    if (c->OverlapPoint(worldPoint)) best = c;
  }
  return best;
}

RaycastHit2D Physics2D::Raycast(Vec2 worldPoint, int layerMask) {
  RaycastHit2D hit;
  hit.collider = OverlapPoint(worldPoint, layerMask);
  if (hit.collider) hit.point = worldPoint;
  return hit;
}

}  // namespace mm
