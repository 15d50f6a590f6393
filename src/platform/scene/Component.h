// Component: the unit of behaviour attached to a GameObject. The engine calls the lifecycle
// hooks below in the frame order described in docs/architecture.md. Components are owned by
// their object (unique_ptr) and know it through a non-owning pointer.
#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/routines/Routine.h"

namespace mm {

class GameObject;
class Scene;
class Runtime;

// Maps template objects and components to their copies while Instantiate runs, so that a
// copied component can point at the copies of what the template's component pointed at.
// Original to copy, for every object and component of a copied tree: a sorted list rather
// than a hash map, so that a scene reusing it between copies allocates nothing once grown.
struct CloneMap {
  std::vector<std::pair<const void*, void*>> pairs;
  void Add(const void* _original, void* _copy) { pairs.emplace_back(_original, _copy); }
  // Puts the list in order for Remap; each original is added once.
  void Seal() {
    std::sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) {
      return std::less<const void*>()(a.first, b.first);
    });
  }
  template <class T>
  T* Remap(T* original) const {
    if (!original) return nullptr;
    const void* key = original;
    auto it = std::lower_bound(pairs.begin(), pairs.end(), key, [](const auto& p, const void* k) {
      return std::less<const void*>()(p.first, k);
    });
    return it == pairs.end() || it->first != key ? original : static_cast<T*>(it->second);
  }
};

class Component {
 public:
  Component() = default;
  // A copy is detached: it belongs to no object until Instantiate attaches it.
  Component(const Component& other) : enabled_(other.enabled_) {}
  virtual ~Component() = default;

  GameObject* gameObject() const { return gameObject_; }
  Scene* scene() const;
  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  // Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;
  uint64_t id() const { return id_; }
  bool destroyed() const { return destroyed_; }

  // Timed routines belong to the component that starts them: they stop when it is destroyed
  // and when its object is deactivated.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(RoutineHandle handle);
  void StopAllCoroutines();

  // Lifecycle, in the engine's order: Awake when created on an active object (or when the
  // object first becomes active), OnEnable, Start before its first Update, then Update every
  // frame and FixedUpdate every 0.02 s step; OnDisable and OnDestroy when it goes.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  // Pointer callbacks on objects with a collider: pressed on it, released over the collider it
  // was pressed on (a tap), released anywhere after a press on it.
  virtual void OnMouseDown() {}
  virtual void OnMouseUpAsButton() {}
  virtual void OnMouseUp() {}

  // Used by Instantiate. Components that cannot be copied return nullptr and are skipped.
  virtual std::unique_ptr<Component> Clone() const { return nullptr; }
  // After a copy, lets pointer fields move from template objects to their copies.
  virtual void OnCloned(const CloneMap& /*map*/) {}
  // A destroyed copy of a template may be made into a new copy in place (Instantiate reuses
  // its memory): only kinds that say so, whose fields are all plain values that an assignment
  // from the template's component sets as a copy would, and whose destructor frees nothing
  // but their own memory (see REUSED_IN_PLACE in ComponentT).
  virtual bool ReusedInPlace() const { return false; }
  // Sets this component's fields (and its enabled flag) from the template's, as a copy.
  virtual void AssignFrom(const Component& /*original*/) {}
  // Readable name of the component kind, for state dumps and error messages.
  virtual const char* TypeName() const { return "Component"; }

 private:
  friend class GameObject;
  friend class Scene;
  GameObject* gameObject_ = nullptr;
  uint64_t id_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable was the last of OnEnable/OnDisable called
  bool destroyed_ = false;

 protected:
  // Only the enabled flag: the object, the id and the lifecycle stay the assigned one's.
  Component& operator=(const Component& other) {
    enabled_ = other.enabled_;
    return *this;
  }
};

// Gives a component kind its copy and its name: class Foo : public ComponentT<Foo> { ... }.
// A kind whose copies may be reused in place declares `static constexpr bool
// REUSED_IN_PLACE = true;` (see Component::ReusedInPlace).
template <class T>
class ComponentT : public Component {
 public:
  std::unique_ptr<Component> Clone() const override {
    if constexpr (std::is_copy_constructible_v<T>) {
      return std::make_unique<T>(static_cast<const T&>(*this));
    } else {
      return nullptr;
    }
  }
  bool ReusedInPlace() const override { return Reusable(); }
  void AssignFrom(const Component& _original) override {
    if constexpr (Reusable()) static_cast<T&>(*this) = static_cast<const T&>(_original);
  }

 private:
  static constexpr bool Reusable() {
    if constexpr (requires { T::REUSED_IN_PLACE; })
      return T::REUSED_IN_PLACE && std::is_copy_assignable_v<T>;
    else
      return false;
  }
};

}  // namespace mm
