// Scene: creation, copies, deferred destruction and the per-phase component walks.
#include "platform/scene/Scene.h"

#include <algorithm>
#include <typeinfo>

#include "platform/routines/RoutineRunner.h"
#include "platform/runtime/Runtime.h"
#include "platform/time/Time.h"

namespace mm {

// Runs the life of objects and their components. A registered component goes into components_, is
// woken through ActivateComponent once its object is active and nothing holds activation back,
// waits in pendingStart_ for RunStarts, and only then gets updates. Destroy merely queues;
// ProcessDestroyQueue runs the callbacks, erases the raw pointers and releases the memory last.
// Between those steps the destroyed_ flag keeps dead entries out of walks and lookups, so code
// that calls into components must test it.
Scene::Scene(Runtime* engine, int buildIndex, std::string name)
    : engine_(engine), buildIndex_(buildIndex), name_(std::move(name)) {}

// Unloads in the destructor body, while engine_ and the containers that the callbacks reach still
// exist. After an earlier DestroyAll there are no roots left and this does nothing.
Scene::~Scene() { DestroyAll(); }

GameObject* Scene::CreateObject(std::string name, GameObject* parent) {
  auto obj = std::make_unique<GameObject>(this, std::move(name));
  GameObject* raw = obj.get();
  ListObject(raw);
  raw->parent_ = parent;
  raw->activeInHierarchy_ = parent ? parent->activeInHierarchy_ : true;
  if (parent)
    parent->children_.push_back(std::move(obj));
  else
    roots_.push_back(std::move(obj));
  return raw;
}

// The index's entries are kept when an object goes and given to the next one: every object
// made in play would otherwise take one from the heap and every destroyed one give it back.
void Scene::ListObject(GameObject* object) {
  if (spareEntries_.empty()) {
    objectsById_[object->id()] = object;
    return;
  }
  auto entry = std::move(spareEntries_.back());
  spareEntries_.pop_back();
  entry.key() = object->id();
  entry.mapped() = object;
  objectsById_.insert(std::move(entry));
}

void Scene::UnlistObject(uint64_t id) {
  auto entry = objectsById_.extract(id);
  if (entry && spareEntries_.size() < KEPT_ENTRIES) {
    if (spareEntries_.capacity() < KEPT_ENTRIES) spareEntries_.reserve(KEPT_ENTRIES);
    spareEntries_.push_back(std::move(entry));
  }
}

// Copies the tree without telling any component yet; records old -> new in the map.
GameObject* Scene::CopyTree(const GameObject& src, GameObject* parent, CloneMap& map,
                            std::vector<Component*>& copied) {
  GameObject* dst = CreateObject(src.name, parent);
  dst->layer = src.layer;
  dst->transform = src.transform;
  map.Add(&src, dst);
  if (!src.activeSelf()) dst->SetActive(false);  // no components yet: no callbacks
  // Sized once: grown one by one, the lists reallocate as they fill.
  dst->components_.reserve(src.components_.size());
  dst->children_.reserve(src.children_.size());
  for (auto& c : src.components()) {
    if (c->destroyed_) continue;
    std::unique_ptr<Component> clone = c->Clone();
    if (!clone) continue;
    map.Add(c.get(), clone.get());
    copied.push_back(clone.get());
    dst->Attach(std::move(clone));
  }
  for (auto& child : src.children())
    if (!child->destroyed()) CopyTree(*child, dst, map, copied);
  return dst;
}

namespace {
// The copy has the template's live objects and components, kind for kind, in order.
bool SameShape(const GameObject& _src, const GameObject& _copy) {
  size_t k = 0;
  for (auto& c : _src.components()) {
    if (c->destroyed()) continue;
    if (k >= _copy.components().size()) return false;
    const Component& mine = *_copy.components()[k++];
    if (typeid(*c) != typeid(mine)) return false;
  }
  if (k != _copy.components().size()) return false;
  k = 0;
  for (auto& child : _src.children()) {
    if (child->destroyed()) continue;
    if (k >= _copy.children().size() || !SameShape(*child, *_copy.children()[k++])) return false;
  }
  return k == _copy.children().size();
}

bool AllReusedInPlace(const GameObject& _object) {
  for (auto& c : _object.components())
    if (!c->ReusedInPlace()) return false;
  for (auto& child : _object.children())
    if (!AllReusedInPlace(*child)) return false;
  return true;
}
}  // namespace

void Scene::Release(std::unique_ptr<GameObject> object) {
  if (!object->copyOf_ || released_.size() >= KEPT_COPIES) return;
  const GameObject* original = FindById(object->copyOf_);
  if (!original || !AllReusedInPlace(*object) || !SameShape(*original, *object)) return;
  if (released_.capacity() < KEPT_COPIES) released_.reserve(KEPT_COPIES);
  released_.push_back(std::move(object));
}

std::unique_ptr<GameObject> Scene::TakeReleased(const GameObject& original) {
  // The most recently freed first: its memory is the likeliest to be in the cache.
  for (size_t i = released_.size(); i-- > 0;) {
    if (released_[i]->copyOf_ != original.id()) continue;
    if (!SameShape(original, *released_[i])) continue;  // the template changed since
    std::unique_ptr<GameObject> taken = std::move(released_[i]);
    released_.erase(released_.begin() + static_cast<std::ptrdiff_t>(i));
    return taken;
  }
  return nullptr;
}

// CopyTree's steps on a freed copy: ids, names, states and component fields are set in the
// order CopyTree makes them, so a reused copy cannot be told from a new one.
void Scene::RefillTree(const GameObject& src, GameObject& dst, GameObject* parent, CloneMap& map,
                       std::vector<Component*>& copied) {
  dst.Renumber();
  ListObject(&dst);
  dst.parent_ = parent;
  dst.destroyed_ = false;
  dst.copyOf_ = 0;
  dst.name = src.name;
  dst.layer = src.layer;
  dst.transform = src.transform;
  dst.activeSelf_ = src.activeSelf_;
  dst.activeInHierarchy_ = (parent ? parent->activeInHierarchy_ : true) && src.activeSelf_;
  map.Add(&src, &dst);
  size_t k = 0;
  for (auto& c : src.components()) {
    if (c->destroyed_) continue;
    Component* mine = dst.components_[k++].get();
    mine->AssignFrom(*c);
    mine->id_ = 0;
    mine->awoken_ = false;
    mine->started_ = false;
    mine->enabledCalled_ = false;
    mine->destroyed_ = false;
    map.Add(c.get(), mine);
    copied.push_back(mine);
    RegisterComponent(mine);
  }
  k = 0;
  for (auto& child : src.children())
    if (!child->destroyed()) RefillTree(*child, *dst.children_[k++], &dst, map, copied);
}

GameObject* Scene::Instantiate(const GameObject& original, GameObject* parent) {
  // The map and the list are taken from the scene's scratch and given back, so copies made
  // in play allocate only the new tree; a copy made from a callback below gets its own.
  CloneMap map;
  std::vector<Component*> copied;
  std::swap(map, cloneScratch_);
  copied.swap(copiedScratch_);
  map.pairs.clear();
  copied.clear();
  ++suppressActivation_;
  GameObject* root = nullptr;
  if (std::unique_ptr<GameObject> freed = TakeReleased(original)) {
    root = freed.get();
    if (parent)
      parent->children_.push_back(std::move(freed));
    else
      roots_.push_back(std::move(freed));
    RefillTree(original, *root, parent, map, copied);
  } else {
    root = CopyTree(original, parent, map, copied);
  }
  root->copyOf_ = original.id();
  --suppressActivation_;
  map.Seal();
  for (Component* c : copied) c->OnCloned(map);
  if (!staging_) ActivateTree(root);
  map.pairs.clear();
  copied.clear();
  std::swap(map, cloneScratch_);
  copied.swap(copiedScratch_);
  return root;
}

void Scene::ActivateTree(GameObject* root) {
  if (!root->activeInHierarchy_) return;
  for (auto& c : root->components_) ActivateComponent(c.get());
  // The size is read again on each turn, so children added by a callback are reached too. A second
  // visit is harmless: awoken_ and enabledCalled_ stop repeated callbacks.
  for (size_t i = 0; i < root->children_.size(); ++i) ActivateTree(root->children_[i].get());
}

void Scene::ActivateStaged() {
  staging_ = false;
  for (size_t i = 0; i < roots_.size(); ++i) ActivateTree(roots_[i].get());
}

void Scene::RegisterComponent(Component* c) {
  c->id_ = ++componentIds_;
  components_.push_back(c);
  // A component held back here is still listed and numbered; ActivateTree wakes it later.
  if (!staging_ && suppressActivation_ == 0 && c->gameObject_->activeInHierarchy_)
    ActivateComponent(c);
}

void Scene::ActivateComponent(Component* c) {
  if (c->destroyed_ || staging_ || suppressActivation_ > 0) return;
  if (!c->awoken_) {
    // Set before the call, so an Awake that leads back here does not run twice.
    c->awoken_ = true;
    c->Awake();
    // Awake may have switched its own object off; OnEnable must then wait for the next activation.
    if (c->destroyed_ || !c->gameObject_->activeInHierarchy_) return;
  }
  if (c->enabled_ && !c->enabledCalled_) {
    c->enabledCalled_ = true;
    c->OnEnable();
  }
  // The same component may be queued twice if it is toggled before its Start; RunStarts skips the
  // second entry through started_.
  if (c->enabled_ && !c->started_) pendingStart_.push_back(c);
}

void Scene::DeactivateComponent(Component* c) {
  // Pairs each OnDisable with an earlier OnEnable; routines are stopped even where OnEnable never
  // ran.
  if (c->enabledCalled_) {
    c->enabledCalled_ = false;
    c->OnDisable();
  }
  engine_->routines().StopAll(c);
}

void Scene::MoveToRoot(std::unique_ptr<GameObject> object) { roots_.push_back(std::move(object)); }

// Hands ownership to the caller, or null if the object is not a root. Dropping the result frees
// the object and its subtree.
std::unique_ptr<GameObject> Scene::TakeRoot(GameObject* object) {
  auto it =
      std::find_if(roots_.begin(), roots_.end(), [object](auto& r) { return r.get() == object; });
  if (it == roots_.end()) return nullptr;
  auto owned = std::move(*it);
  roots_.erase(it);
  return owned;
}

void Scene::Destroy(GameObject* object, float delay) {
  if (!object || object->destroyed_) return;
  // Stores the id rather than the pointer, so an entry whose object has gone by then simply finds
  // nothing.
  destroyQueue_.push_back({object->id(), engine_->time().time + std::max(0.0f, delay)});
}

void Scene::Destroy(Component* component) {
  if (component && !component->destroyed_) componentDestroyQueue_.push_back(component);
}

namespace {
GameObject* FindByNameDepthFirst(const std::vector<std::unique_ptr<GameObject>>& list,
                                 std::string_view first, std::string_view rest) {
  for (auto& o : list) {
    if (o->destroyed()) continue;
    if (o->name == first && o->activeInHierarchy()) {
      GameObject* hit = rest.empty() ? o.get() : o->Find(rest);
      if (hit) return hit;
    }
    if (GameObject* hit = FindByNameDepthFirst(o->children(), first, rest)) return hit;
  }
  return nullptr;
}
}  // namespace

GameObject* Scene::Find(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  // "A/B/C" splits into "A" and "B/C"; a plain name leaves rest empty. The root pass below accepts
  // inactive roots, while the fallback needs an active match for the first name.
  std::string_view rest =
      slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  for (auto& r : roots_)
    if (!r->destroyed() && r->name == first) {
      GameObject* hit = rest.empty() ? r.get() : r->Find(rest);
      if (hit) return hit;
    }
  return FindByNameDepthFirst(roots_, first, rest);
}

GameObject* Scene::FindById(uint64_t id) const {
  auto it = objectsById_.find(id);
  return it == objectsById_.end() || it->second->destroyed_ ? nullptr : it->second;
}

void Scene::RunStarts() {
  // The batch and the pending list trade buffers, so new components allocate nothing once
  // both have grown; the batch is taken, not shared, in case a Start runs the starts again.
  std::vector<Component*> batch;
  batch.swap(startBatch_);
  while (!pendingStart_.empty()) {
    batch.clear();
    batch.swap(pendingStart_);
    for (Component* c : batch) {
      if (c->started_ || !c->isActiveAndEnabled()) continue;
      c->started_ = true;
      c->Start();
    }
  }
  batch.clear();
  startBatch_.swap(batch);
}

// Walks by index over the components that existed when the phase began: components added
// during the walk wait for their Start, and destroyed ones stay in memory until the end of
// the frame, flagged, so the walk never touches freed memory.
void Scene::RunUpdate() {
  const size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c->started_ && c->enabled_ && !c->destroyed_ && c->gameObject_->activeInHierarchy_)
      c->Update();
  }
}

void Scene::RunFixedUpdate() {
  const size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c->started_ && c->enabled_ && !c->destroyed_ && c->gameObject_->activeInHierarchy_)
      c->FixedUpdate();
  }
}

void Scene::BroadcastPause(bool paused) {
  const size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    // Needs awoken_ but not started_, so a component still waiting for its Start is told as well.
    if (c->awoken_ && !c->destroyed_ && c->isActiveAndEnabled()) c->OnApplicationPause(paused);
  }
}

void Scene::BroadcastQuit() {
  const size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c->awoken_ && !c->destroyed_ && c->isActiveAndEnabled()) c->OnApplicationQuit();
  }
}

void Scene::ForEachComponent(const std::function<void(Component&)>& fn) {
  const size_t n = components_.size();
  // Inactive, disabled and not yet woken components are visited too.
  for (size_t i = 0; i < n; ++i)
    if (!components_[i]->destroyed_) fn(*components_[i]);
}

namespace {
void CollectSubtree(GameObject* o, std::vector<GameObject*>& out) {
  out.push_back(o);
  for (auto& c : o->children()) CollectSubtree(c.get(), out);
}
}  // namespace

// Marks a subtree destroyed and runs its callbacks (children's OnDisable before parents',
// then OnDestroy); the memory is released by ProcessDestroyQueue after the walk.
void Scene::DestroyNow(GameObject* object) {
  // The scratch list is taken, not shared: a callback below that destroys at once gets a
  // list of its own.
  std::vector<GameObject*> subtree;
  subtree.swap(subtreeScratch_);
  subtree.clear();
  CollectSubtree(object, subtree);
  for (GameObject* o : subtree) o->destroyed_ = true;
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it)
    for (auto& c : (*it)->components_) {
      if (c->destroyed_) continue;
      if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
      }
    }
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it)
    for (auto& c : (*it)->components_) {
      if (c->destroyed_) continue;
      c->destroyed_ = true;
      if (c->awoken_) c->OnDestroy();
      engine_->routines().StopAll(c.get());
    }
  for (GameObject* o : subtree) {
    engine_->OnObjectDestroyed(o);
    UnlistObject(o->id());
  }
  doomed_.push_back(object);
  subtree.clear();
  subtreeScratch_.swap(subtree);
}

void Scene::ProcessDestroyQueue(double gameTime) {
  // Callbacks may destroy more: loop until nothing due is left.
  for (int guard = 0; guard < 64; ++guard) {
    bool any = false;
    std::vector<Component*>& comps = destroyingComponents_;
    comps.clear();
    comps.swap(componentDestroyQueue_);
    for (Component* c : comps) {
      if (c->destroyed_) continue;
      any = true;
      if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
      }
      c->destroyed_ = true;
      if (c->awoken_) c->OnDestroy();
      engine_->routines().StopAll(c);
      doomedComponents_.push_back(c);
    }
    comps.clear();
    // The due ones move out; the rest close up in their order.
    std::vector<PendingDestroy>& due = dueDestroys_;
    due.clear();
    size_t kept = 0;
    for (size_t i = 0; i < destroyQueue_.size(); ++i) {
      const PendingDestroy p = destroyQueue_[i];
      if (p.at <= gameTime)
        due.push_back(p);
      else
        destroyQueue_[kept++] = p;
    }
    destroyQueue_.resize(kept);
    for (size_t i = 0; i < due.size(); ++i) {
      const PendingDestroy p = due[i];
      auto it = objectsById_.find(p.id);
      if (it == objectsById_.end() || it->second->destroyed_) continue;
      any = true;
      DestroyNow(it->second);
    }
    if (!any) break;
  }
  if (doomed_.empty() && doomedComponents_.empty()) return;
  // Forget the pointers before the memory goes.
  auto gone = [](Component* c) { return c->destroyed_; };
  components_.erase(std::remove_if(components_.begin(), components_.end(), gone),
                    components_.end());
  pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(), gone),
                      pendingStart_.end());
  for (Component* c : doomedComponents_) {
    auto& list = c->gameObject_->components_;
    if (c->gameObject_->destroyed_) continue;  // freed with its object below
    list.erase(std::remove_if(list.begin(), list.end(), [c](auto& u) { return u.get() == c; }),
               list.end());
  }
  doomedComponents_.clear();
  for (GameObject* o : doomed_) {
    // A doomed object whose ancestor is doomed too is freed with the ancestor.
    bool ancestorDoomed = false;
    for (GameObject* a = o->parent_; a; a = a->parent_)
      if (a->destroyed_) {
        ancestorDoomed = true;
        break;
      }
    if (ancestorDoomed) continue;
    std::unique_ptr<GameObject> owned;
    if (o->parent_) {
      auto& list = o->parent_->children_;
      auto it = std::find_if(list.begin(), list.end(), [o](auto& u) { return u.get() == o; });
      if (it != list.end()) {
        owned = std::move(*it);
        list.erase(it);
      }
    } else {
      owned = TakeRoot(o);
    }
    if (owned) Release(std::move(owned));
  }
  doomed_.clear();
}

void Scene::DestroyAll() {
  while (!roots_.empty()) {
    for (auto& r : roots_)
      if (!r->destroyed_) DestroyNow(r.get());
    destroyQueue_.clear();
    ProcessDestroyQueue(1e300);
  }
  released_.clear();
}

}  // namespace mm
