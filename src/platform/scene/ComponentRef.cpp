// Resolution of component handles (see ComponentRef.h).
#include "platform/scene/ComponentRef.h"

#include "platform/runtime/Runtime.h"
#include "platform/scene/GameObject.h"

namespace mm {

// Found the way ObjectRef finds its object, so that both go null at the same moment: when
// the object's destruction runs, at the end of the frame it was asked for.
Component* ResolveComponent(uint64_t _objectId, uint64_t _componentId) {
  if (!_objectId || !_componentId) return nullptr;
  Runtime* runtime = Runtime::Current();
  GameObject* object = runtime ? runtime->FindObject(_objectId) : nullptr;
  if (!object) return nullptr;
  for (const auto& c : object->components())
    if (c->id() == _componentId) return c->destroyed() ? nullptr : c.get();
  return nullptr;
}

uint64_t ObjectIdOf(const Component* _component) {
  const GameObject* object = _component ? _component->gameObject() : nullptr;
  return object ? object->id() : 0;
}

}  // namespace mm
