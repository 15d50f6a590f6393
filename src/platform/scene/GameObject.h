// GameObject: a node of the scene tree. It holds a transform, its children and its
// components, an active flag and a layer; nothing else (drawing, input and behaviour live in
// components). Children and components are owned; the parent is a plain pointer.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/math/Vec.h"
#include "platform/scene/Component.h"

namespace mm {

class Scene;

// Local transform: position, rotation about the axis into the screen (degrees,
// counter-clockwise) and scale, relative to the parent.
struct Transform {
  Vec3 localPosition;
  float localRotation = 0;
  Vec3 localScale = Vec3::One();
};

class GameObject {
 public:
  GameObject(Scene* scene, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  std::string name;
  int layer = 0;  // bit index for layer masks of point casts
  Transform transform;

  Scene* scene() const { return scene_; }
  uint64_t id() const { return id_; }
  GameObject* parent() const { return parent_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  GameObject* GetChild(int index) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  // Moves this object under another parent (nullptr: a root of the scene). With
  // worldPositionStays the world position is kept, otherwise the local one.
  void SetParent(GameObject* newParent, bool worldPositionStays = false);

  // "A/B/C" finds a descendant by path; a plain name finds a direct child.
  GameObject* Find(std::string_view path) const;

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool destroyed() const { return destroyed_; }

  // World transform, through the parents' positions, rotations and scales.
  Vec3 position() const;
  void SetPosition(Vec3 world);
  float rotation() const;  // world rotation, degrees
  Vec3 lossyScale() const;
  Vec2 TransformPoint(Vec2 local) const;
  Vec2 InverseTransformPoint(Vec2 world) const;

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (auto* t = GetComponent<T>()) return t;
    for (auto& ch : children_)
      if (includeInactive || ch->activeSelf_)
        if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (auto& ch : children_)
      if (includeInactive || ch->activeSelf_) ch->GetComponentsInChildren<T>(out, includeInactive);
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Full path from the scene root, "Canvas/Header/Score".
  std::string Path() const;

 private:
  friend class Scene;
  void Attach(std::unique_ptr<Component> component);
  void PropagateActive(bool parentActive);

  // A fresh id, as a new object would get: an object reused in place is a new object.
  void Renumber();

  Scene* scene_;
  uint64_t id_ = 0;
  uint64_t copyOf_ = 0;  // the template's id, on the root of an Instantiate copy
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyed_ = false;
};

}  // namespace mm
