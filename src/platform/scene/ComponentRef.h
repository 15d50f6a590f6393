// ComponentRef<T>: a typed handle to a component that resolves to null once the component is
// destroyed or its object is gone, for links that can outlive their target (a callback that
// fires after a board was rebuilt, an arm holding a good someone else may destroy). It keeps
// ids, never the pointer: the object's id (unique for the whole run, as ObjectRef's) and the
// component's id on it. T may be a component kind or an interface that components implement
// (BeltGood); an interface reaches its component by a cross-cast.
// Owns: nothing. Relies on: ObjectRef's resolution through the running engine, component ids
// and the destroyed() flag.
#pragma once
#include <cstdint>
#include <type_traits>

#include "platform/scene/Component.h"

namespace mm {

// The live, not destroyed component with this id on the live object with this id, or null.
Component* ResolveComponent(uint64_t _objectId, uint64_t _componentId);
// The object id of a component's object (0 for a detached component).
uint64_t ObjectIdOf(const Component* _component);

template <class T>
class ComponentRef {
  static constexpr bool IS_COMPONENT = std::is_base_of_v<Component, T>;
  static_assert(IS_COMPONENT || std::is_polymorphic_v<T>,
                "an interface reaches its component by a cross-cast");

 public:
  ComponentRef() = default;
  ComponentRef(T* _target) {  // NOLINT: implicit by design, as ObjectRef
    const Component* c = nullptr;
    if constexpr (IS_COMPONENT)
      c = _target;
    else
      c = dynamic_cast<const Component*>(_target);
    if (!c) return;
    objectId_ = ObjectIdOf(c);
    componentId_ = objectId_ ? c->id() : 0;
  }

  T* get() const {
    if (!componentId_) return nullptr;
    Component* c = ResolveComponent(objectId_, componentId_);
    if constexpr (IS_COMPONENT)
      return static_cast<T*>(c);
    else
      return dynamic_cast<T*>(c);
  }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  // Set to nothing (as against set to something that has gone since).
  bool empty() const { return componentId_ == 0; }
  void reset() { objectId_ = componentId_ = 0; }
  uint64_t objectId() const { return objectId_; }
  uint64_t componentId() const { return componentId_; }
  bool operator==(const ComponentRef&) const = default;

 private:
  uint64_t objectId_ = 0;
  uint64_t componentId_ = 0;
};

}  // namespace mm
