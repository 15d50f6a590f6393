// GameEvents: the scene's six listener lists, kept in its context. See GameEvents.h.
// The lists are touched only from the main thread, so they need no locking.
#include "core/GameEvents.h"

namespace mm {

MM_LINK_TABLE(GameEvents);

GameEvents& GameEvents::Of(Scene& _scene) { return SceneContext::Of(_scene).Links<GameEvents>(); }

GameEvents& GameEvents::Of(const Component& _component) {
  return SceneContext::Of(_component).Links<GameEvents>();
}

GameEvents* GameEvents::Active() {
  SceneContext* context = SceneContext::Active();
  return context ? &context->Links<GameEvents>() : nullptr;
}

}  // namespace mm
