// Scene: a tree of GameObjects built by a scene builder. It owns its root objects and keeps
// every live component in creation order, which is the order the engine calls them in.
// Destruction is deferred to the end of the frame so that iteration never meets a freed
// object; objects created during a frame take part from the next phase that reaches them.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/scene/GameObject.h"

namespace mm {

class Runtime;

class Scene {
 public:
  // What the game keeps per scene (its systems and the links between them). The engine only
  // owns it: it is made on first use by the game's own code and outlives every component of
  // the scene, so a component may still withdraw itself from it in OnDestroy.
  class Context {
   public:
    virtual ~Context() = default;
  };

  Scene(Runtime* runtime, int buildIndex, std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Runtime* runtime() const { return engine_; }
  int buildIndex() const { return buildIndex_; }
  const std::string& name() const { return name_; }

  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  // Copies a template object (which may belong to this scene, active or not) with its
  // children and copyable components; pointer fields that point inside the template are
  // moved to the copy (Component::OnCloned). A destroyed copy of the same template whose
  // components are all reused in place (Component::ReusedInPlace) lends its memory: the
  // copy is a new object all the same (new ids, the same order, the same callbacks).
  GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);
  // Deferred to the end of the frame (or after `delay` seconds of game time).
  void Destroy(GameObject* object, float delay = 0);
  void Destroy(Component* component);

  // Finds by path from a root ("Canvas/TopBar") or, failing that, the first active object
  // with that name anywhere, in creation order.
  GameObject* Find(std::string_view pathOrName) const;
  GameObject* FindById(uint64_t id) const;
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

  // Engine phases.
  void RunStarts();
  void RunUpdate();
  void RunFixedUpdate();
  void BroadcastPause(bool paused);
  void BroadcastQuit();
  void ForEachComponent(const std::function<void(Component&)>& fn);
  void ProcessDestroyQueue(double gameTime);
  void DestroyAll();  // scene unload: every component gets OnDisable/OnDestroy

  Context* context() const { return context_.get(); }
  void SetContext(std::unique_ptr<Context> context) { context_ = std::move(context); }

  int objectCount() const { return static_cast<int>(objectsById_.size()); }
  int componentCount() const { return static_cast<int>(components_.size()); }

  // Called by GameObject.
  void RegisterComponent(Component* c);
  void ActivateComponent(Component* c);    // Awake/OnEnable when it becomes live
  void DeactivateComponent(Component* c);  // OnDisable, routines stopped
  void MoveToRoot(std::unique_ptr<GameObject> object);
  // Background loads build a scene whose components wake only when it becomes active.
  void SetStaging(bool staging) { staging_ = staging; }
  void ActivateStaged();
  std::unique_ptr<GameObject> TakeRoot(GameObject* object);

 private:
  friend class GameObject;
  void DestroyNow(GameObject* object);
  void ActivateTree(GameObject* root);
  GameObject* CopyTree(const GameObject& src, GameObject* parent, CloneMap& map,
                       std::vector<Component*>& copied);
  // Destroyed copies kept whole for the next copy of the same template (see Instantiate).
  void ListObject(GameObject* object);
  void UnlistObject(uint64_t id);
  void Release(std::unique_ptr<GameObject> object);
  std::unique_ptr<GameObject> TakeReleased(const GameObject& original);
  void RefillTree(const GameObject& src, GameObject& dst, GameObject* parent, CloneMap& map,
                  std::vector<Component*>& copied);

  // Declared first so that it is destroyed last, after every component has gone.
  std::unique_ptr<Context> context_;
  Runtime* engine_;
  int buildIndex_;
  std::string name_;
  std::vector<std::unique_ptr<GameObject>> roots_;
  std::vector<Component*> components_;  // creation order
  std::vector<Component*> pendingStart_;
  std::unordered_map<uint64_t, GameObject*> objectsById_;
  static constexpr size_t KEPT_ENTRIES = 256;
  std::vector<std::unordered_map<uint64_t, GameObject*>::node_type> spareEntries_;
  struct PendingDestroy {
    uint64_t id;
    double at;
  };
  std::vector<PendingDestroy> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  std::vector<GameObject*> doomed_;
  std::vector<Component*> doomedComponents_;
  // Scratch lists of the destroy pass, kept between frames so that it allocates nothing once
  // they have grown: the components being destroyed, the destroys that are due, a subtree.
  std::vector<Component*> destroyingComponents_;
  std::vector<PendingDestroy> dueDestroys_;
  std::vector<GameObject*> subtreeScratch_;
  std::vector<Component*> startBatch_;
  CloneMap cloneScratch_;  // Instantiate's, kept for the same reason
  // Freed copies of templates, whose memory the next copy of the same template reuses: the
  // factory makes and sells a good every few frames, each a small tree of objects.
  static constexpr size_t KEPT_COPIES = 64;
  std::vector<std::unique_ptr<GameObject>> released_;
  std::vector<Component*> copiedScratch_;  // RunStarts' batch, kept for the same reason
  uint64_t componentIds_ = 0;
  int suppressActivation_ = 0;
  bool staging_ = false;
};

// Non-owning handle that resolves to nullptr once the object is gone.
// Object ids are unique for the whole run, across scenes.
class ObjectRef {
 public:
  ObjectRef() = default;
  ObjectRef(GameObject* o) : id_(o ? o->id() : 0) {}  // NOLINT: implicit by design
  GameObject* get() const;
  explicit operator bool() const { return get() != nullptr; }
  uint64_t id() const { return id_; }

 private:
  uint64_t id_ = 0;
};

}  // namespace mm
