// CogRotate: per-frame cog steps. See the header.
#include "factory/CogRotate.h"

#include <functional>

#include "core/SceneContext.h"
#include "platform/draw/Sprite.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UI.h"
#include "progression/PlayerStats.h"

namespace mm {

void CogRotate::RotateGog() {
  if (!gameObject()) return;
  const bool boost = PlayerStats::BatteryBoostOn(SceneContext::Of(*this));
  // With speed 1.5, direction -1 and the boost on, the step is 6 * 1.5 * -1 = -9 degrees.
  const float step = (boost ? BOOST_FACTOR * speed : speed) * direction;
  // A std::function, so that the lambda can call itself by name. Every object below the group gets
  // the same local step on top of its parent's turn.
  std::function<void(GameObject*)> turn = [&](GameObject* _o) {
    _o->transform.localRotation += step;
    for (const auto& child : _o->children()) turn(child.get());
  };
  turn(gameObject());
}

void CogRotate::SetColours(Color _shadow, Color /*_top*/) {
  if (!autoColor || !gameObject()) return;
  // Searches depth first and stops at the first picture found; the true result ends the loops of
  // all the callers above it.
  std::function<bool(GameObject*)> tint = [&](GameObject* _o) {
    if (auto* image = _o->GetComponent<Image>()) {
      image->color = _shadow;
      return true;
    }
    if (auto* sprite = _o->GetComponent<SpriteRenderer>()) {
      sprite->color = _shadow;
      return true;
    }
    for (const auto& child : _o->children())
      if (tint(child.get())) return true;
    return false;
  };
  tint(gameObject());
}

}  // namespace mm
