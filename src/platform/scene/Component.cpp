// Component: enabling and the routines it owns.
#include "platform/scene/Component.h"

#include "platform/routines/RoutineRunner.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace mm {

Scene* Component::scene() const { return gameObject_ ? gameObject_->scene() : nullptr; }

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (!gameObject_ || !gameObject_->activeInHierarchy() || destroyed_) return;
  Scene* s = gameObject_->scene();
  if (on) {
    s->ActivateComponent(this);
  } else if (enabledCalled_) {
    // Disabling a component keeps its routines running, as the engine the game was made
    // for does; only deactivating the object or destroying the component stops them.
    enabledCalled_ = false;
    OnDisable();
  }
}

RoutineHandle Component::StartCoroutine(Routine routine) {
  Runtime* e = Runtime::Current();
  if (!e || destroyed_ || !gameObject_ || !gameObject_->activeInHierarchy()) return {};
  return e->routines().Start(this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) {
  if (Runtime* e = Runtime::Current()) e->routines().Stop(handle);
}

void Component::StopAllCoroutines() {
  if (Runtime* e = Runtime::Current()) e->routines().StopAll(this);
}

}  // namespace mm
