// GameObject: tree edits, activation and the world transform.
#include "platform/scene/GameObject.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>

#include "platform/runtime/Runtime.h"
#include "platform/scene/Scene.h"

namespace mm {
namespace {
// One counter serves every GameObject regardless of its scene. It is incremented before use, so
// the first id is 1 and 0 stays free to mean no object in ObjectRef.
std::atomic<uint64_t> gNextObjectId{0};

// Counter-clockwise with y up: (1, 0) turned by 90 degrees gives about (0, 1). Zero degrees
// returns early, keeping unrotated points exact.
Vec2 Rotate(Vec2 v, float degrees) {
  if (degrees == 0) return v;
  float r = degrees * std::numbers::pi_v<float> / 180.0f;
  float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

GameObject::GameObject(Scene* scene, std::string n)
    : name(std::move(n)), scene_(scene), id_(++gNextObjectId) {}

GameObject::~GameObject() = default;

// Scene::RefillTree calls this before listing a reused object, so the index files it under the new
// id and handles with the old id do not reach it.
void GameObject::Renumber() { id_ = ++gNextObjectId; }

GameObject* GameObject::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[index].get();
}

int GameObject::GetSiblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : scene_->roots_;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return -1;
}

void GameObject::SetSiblingIndex(int index) {
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  int from = GetSiblingIndex();
  if (from < 0) return;
  index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  auto self = std::move(list[from]);
  // The index counts positions after removal: in A, B, C, D, moving A to 2 leaves B, C, D and then
  // gives B, C, A, D.
  list.erase(list.begin() + from);
  list.insert(list.begin() + index, std::move(self));
}

void GameObject::SetAsLastSibling() {
  const auto& list = parent_ ? parent_->children_ : scene_->roots_;
  SetSiblingIndex(static_cast<int>(list.size()) - 1);
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  for (GameObject* p = newParent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  // Both values are read before the relink, because they are computed through parent_.
  Vec3 world = position();
  float worldRot = rotation();
  // Holds ownership between the two lists; erasing the entry without it would delete this object.
  std::unique_ptr<GameObject> self;
  if (parent_) {
    auto& list = parent_->children_;
    auto it = std::find_if(list.begin(), list.end(), [this](auto& c) { return c.get() == this; });
    self = std::move(*it);
    list.erase(it);
  } else {
    self = scene_->TakeRoot(this);
  }
  parent_ = newParent;
  if (newParent)
    newParent->children_.push_back(std::move(self));
  else
    scene_->MoveToRoot(std::move(self));
  if (worldPositionStays) {
    SetPosition(world);
    // Rotations add up along the chain, so a world rotation of 90 under a parent at 30 becomes a
    // local 60. The local scale is left alone.
    transform.localRotation = worldRot - (parent_ ? parent_->rotation() : 0);
  }
  // The new parent may be in another state than the old one; a root counts as having an active
  // parent.
  PropagateActive(parent_ ? parent_->activeInHierarchy_ : true);
}

// An empty path returns this object. Only the first live child with a matching name is followed,
// with no return to a later namesake if the rest of the path fails there. Inactive children match
// too.
GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* node = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (auto& c : node->children_)
      if (!c->destroyed_ && c->name == part) {
        next = c.get();
        break;
      }
    if (!next) return nullptr;
    node = next;
    // Without this break, npos + 1 would wrap to 0, leaving the path unchanged and seeking the
    // same name one level deeper.
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<GameObject*>(node);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  PropagateActive(parent_ ? parent_->activeInHierarchy_ : true);
}

// Recomputes activeInHierarchy below this object and tells the components that changed.
// Deactivation runs children first (deepest last-enabled first off), activation parents first.
void GameObject::PropagateActive(bool parentActive) {
  bool now = parentActive && activeSelf_;
  if (now == activeInHierarchy_) {
    // Still worth walking down: a child may have been moved here with another state.
    for (auto& c : children_) c->PropagateActive(now);
    return;
  }
  // Set before the callbacks, since Scene::ActivateComponent reads this flag again after Awake.
  activeInHierarchy_ = now;
  if (now) {
    for (auto& c : components_) scene_->ActivateComponent(c.get());
    // Walked by index because a callback may add children and reallocate the list.
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->PropagateActive(true);
  } else {
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->PropagateActive(false);
    for (auto& c : components_) scene_->DeactivateComponent(c.get());
  }
}

// Each ancestor scales, rotates, then shifts the point. Local (1, 0) under a parent at (5, 0) with
// scale 2 and rotation 90 becomes (2, 0), then (0, 2), then (5, 2).
Vec3 GameObject::position() const {
  Vec3 p = transform.localPosition;
  for (const GameObject* a = parent_; a; a = a->parent_) {
    Vec2 scaled{p.x * a->transform.localScale.x, p.y * a->transform.localScale.y};
    Vec2 r = Rotate(scaled, a->transform.localRotation);
    p = Vec3{r.x, r.y, p.z * a->transform.localScale.z} + a->transform.localPosition;
  }
  return p;
}

void GameObject::SetPosition(Vec3 world) {
  if (!parent_) {
    transform.localPosition = world;
    return;
  }
  Vec2 local = parent_->InverseTransformPoint(world.xy());
  transform.localPosition = {local.x, local.y, world.z - parent_->position().z};
}

// The sum is not wrapped: 350 under 20 gives 370.
float GameObject::rotation() const {
  float r = transform.localRotation;
  for (const GameObject* a = parent_; a; a = a->parent_) r += a->transform.localRotation;
  return r;
}

Vec3 GameObject::lossyScale() const {
  Vec3 s = transform.localScale;
  for (const GameObject* a = parent_; a; a = a->parent_)
    s = {s.x * a->transform.localScale.x, s.y * a->transform.localScale.y,
         s.z * a->transform.localScale.z};
  return s;
}

Vec2 GameObject::TransformPoint(Vec2 local) const {
  Vec2 p{local.x * transform.localScale.x, local.y * transform.localScale.y};
  p = Rotate(p, transform.localRotation) + transform.localPosition.xy();
  return parent_ ? parent_->TransformPoint(p) : p;
}

// Undoes TransformPoint in reverse, outermost ancestor first: shift, rotation, then scale.
Vec2 GameObject::InverseTransformPoint(Vec2 world) const {
  Vec2 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  p = Rotate(p - transform.localPosition.xy(), -transform.localRotation);
  // A zero scale has no inverse, so that axis yields 0 rather than a division by zero.
  float sx = transform.localScale.x == 0 ? 0 : 1 / transform.localScale.x;
  float sy = transform.localScale.y == 0 ? 0 : 1 / transform.localScale.y;
  return {p.x * sx, p.y * sy};
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->gameObject_ = this;
  components_.push_back(std::move(component));
  // Comes last because registering reads gameObject_ and may run Awake and OnEnable at once, which
  // must find the component attached.
  scene_->RegisterComponent(raw);
}

std::string GameObject::Path() const {
  std::string path = name;
  for (const GameObject* a = parent_; a; a = a->parent_) path = a->name + "/" + path;
  return path;
}

// The id is looked up on each call, so the handle stores no pointer that could dangle.
GameObject* ObjectRef::get() const {
  if (!id_) return nullptr;
  Runtime* e = Runtime::Current();
  return e ? e->FindObject(id_) : nullptr;
}

}  // namespace mm
