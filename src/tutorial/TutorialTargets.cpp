// TutorialTargets: a step's target on this frame's screen. See TutorialTargets.h.
#include "tutorial/TutorialTargets.h"

#include <algorithm>
#include <cmath>

#include "platform/camera/Camera.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UI.h"

namespace mm {

namespace {
// A world spot, or a world object without a collider, is framed by a square this wide.
constexpr float WORLD_SPOT_UNITS = 1.2f;

// The position goes through the camera but the size is only multiplied by its scale: 1.2 units at
// 100 pixels per unit make a square of 120 pixels.
Rect AroundWorld(Vec2 _world, Vec2 _units) {
  const Vec2 c = Camera::WorldToScreenPoint(_world);
  const float ppu = Camera::PixelsPerUnit();
  const float w = _units.x * ppu, h = _units.y * ppu;
  return {c.x - w / 2, c.y - h / 2, w, h};
}

// A partly visible rectangle counts; one that merely touches an edge, or has no area, does not.
bool OnScreen(const Rect& _r) {
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  return _r.width > 0 && _r.height > 0 && _r.x < w && _r.y < h && _r.x + _r.width > 0 &&
         _r.y + _r.height > 0;
}
}  // namespace

std::optional<Rect> ResolveTutorialTarget(const Scene& _scene, const TutorialTarget& _target) {
  std::optional<Rect> r;
  // A name takes precedence over a world spot: if the named object cannot be used, the spot is not
  // tried.
  if (!_target.object.empty()) {
    const GameObject* o = _scene.Find(_target.object);
    if (!o || o->destroyed() || !o->activeInHierarchy()) return std::nullopt;
    if (const auto* rt = o->GetComponent<RectTransform>()) {
      r = rt->ScreenRect();
    } else {
      const Vec3 scale = o->lossyScale();
      Vec2 at = o->position().xy();
      Vec2 units{WORLD_SPOT_UNITS, WORLD_SPOT_UNITS};
      if (const auto* c = o->GetComponent<Collider2D>(); c && c->enabled()) {
        // The offset keeps the scale's sign, so it flips with a mirrored object, while the sizes
        // below use absolute values because OnScreen rejects a negative width. A circle takes the
        // larger scale: radius 0.5 at scale (2, -3) gives a square of 3 units.
        at = at + Vec2{c->offset.x * scale.x, c->offset.y * scale.y};
        units =
            c->shape == Collider2D::Shape::Box
                ? Vec2{c->size.x * std::fabs(scale.x), c->size.y * std::fabs(scale.y)}
                : Vec2{1, 1} * (2 * c->radius * std::max(std::fabs(scale.x), std::fabs(scale.y)));
      }
      r = AroundWorld(at, units);
    }
  } else if (_target.world) {
    r = AroundWorld(*_target.world, {WORLD_SPOT_UNITS, WORLD_SPOT_UNITS});
  }
  if (!r || !OnScreen(*r)) return std::nullopt;
  return r;
}

}  // namespace mm
