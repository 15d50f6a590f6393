// SceneContext: what one scene's game systems share. Each system (the pop-up queue, the
// panels, the machines' index, the top bar, the quests, the adverts, ...) provides itself when
// it wakes and withdraws when it goes; a peer finds it through the context at the moment it
// needs it, never through a pointer copied earlier. Calls between subsystems that may not
// include each other go through links: typed calls the calling subsystem declares in a link
// table and the scene connects in one place (src/scenes/MainSceneLinks.cpp for the main scene).
// A required link left unconnected is an error: `UnconnectedLinks` lists them for the test
// that boots the real main scene, and the player's build logs each one as an error event.
// Owns: the systems' registry (non-owning pointers) and the link tables.
// Relies on: Scene (which owns the context and outlives its components), the error events.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/scene/Scene.h"

namespace mm {

class Component;
class LinkTable;

enum class LinkNeed {
  Required,  // the scene must connect it; unconnected is a fault
  Optional,  // a part that may be absent (a small test scene, a feature still to come)
};

// The untyped half of a link: its name, whether it must be connected, and the report made
// once when a required link is called while nothing is connected.
class LinkBase {
 public:
  LinkBase(LinkTable* _table, const char* _name, LinkNeed _need);
  LinkBase(const LinkBase&) = delete;
  LinkBase& operator=(const LinkBase&) = delete;
  virtual ~LinkBase() = default;

  const char* name() const { return name_; }
  LinkNeed need() const { return need_; }
  virtual bool connected() const = 0;

 protected:
  void ReportCallWithoutTarget() const;

 private:
  const char* name_;
  LinkNeed need_;
  mutable bool reported_ = false;
};

template <class Sig>
class Link;

// A typed link. Calling it runs the connected target, or does nothing and answers R{} (with
// one error event for a required link) when nothing is connected.
template <class R, class... A>
class Link<R(A...)> final : public LinkBase {
 public:
  using Target = std::function<R(A...)>;
  Link(LinkTable* _table, const char* _name, LinkNeed _need = LinkNeed::Required)
      : LinkBase(_table, _name, _need) {}

  void Connect(Target _target) { target_ = std::move(_target); }
  void Disconnect() { target_ = nullptr; }
  bool connected() const override { return static_cast<bool>(target_); }

  R operator()(A... _args) const {
    if (target_) return target_(std::forward<A>(_args)...);
    if (need() == LinkNeed::Required) ReportCallWithoutTarget();
    if constexpr (!std::is_void_v<R>) return R{};
  }

 private:
  Target target_;
};

// A group of links one subsystem declares (its calls to parts it may not include). Each table
// type is listed once with MM_LINK_TABLE, so the link check can open every table, also one
// that no code has touched yet.
class LinkTable {
 public:
  LinkTable() = default;
  LinkTable(const LinkTable&) = delete;
  LinkTable& operator=(const LinkTable&) = delete;
  virtual ~LinkTable() = default;
  const std::vector<const LinkBase*>& links() const { return links_; }

 private:
  friend class LinkBase;
  std::vector<const LinkBase*> links_;
};

class SceneContext final : public Scene::Context {
 public:
  // The context of a scene, made on first use. A component's context is its scene's.
  static SceneContext& Of(Scene& _scene);
  static SceneContext& Of(const Component& _component);
  // The context of the running engine's active scene, for code that holds no component
  // (static helpers of the command line and the tests); null when no scene runs.
  static SceneContext* Active();
  // A system of the active scene, or null (the same rule: code with no component at hand).
  template <class T>
  static T* FindActive() {
    SceneContext* context = Active();
    return context ? context->Find<T>() : nullptr;
  }

  // Systems: one of each type. A second provider of a type replaces the first (a scene that
  // rebuilds a panel); a withdrawal only clears the slot when it still holds that system.
  template <class T>
  void Provide(T* _system) {
    Slot(SystemSlot<T>()) = _system;
  }
  template <class T>
  void Withdraw(T* _system) {
    void*& slot = Slot(SystemSlot<T>());
    if (slot == _system) slot = nullptr;
  }
  template <class T>
  T* Find() const {
    const int i = SystemSlot<T>();
    return i < static_cast<int>(systems_.size()) ? static_cast<T*>(systems_[i]) : nullptr;
  }

  // A subsystem's link table, made on first use.
  template <class T>
  T& Links() {
    const int i = TableSlot<T>();
    if (i >= static_cast<int>(tables_.size())) tables_.resize(i + 1);
    if (!tables_[i]) tables_[i] = std::make_unique<T>();
    return static_cast<T&>(*tables_[i]);
  }

  // Every required link of every listed table that nothing has connected, by name.
  std::vector<std::string> UnconnectedLinks();
  // Sends one error event for each of them (the player's build, after the scene is wired).
  void ReportUnconnectedLinks();

  // Listing of table types (MM_LINK_TABLE); each entry opens its table in a context.
  using TableOpener = void (*)(SceneContext&);
  static int ListTable(TableOpener _open);

 private:
  static int NextSystemSlot();
  static int NextTableSlot();
  template <class T>
  static int SystemSlot() {
    static const int slot = NextSystemSlot();
    return slot;
  }
  template <class T>
  static int TableSlot() {
    static const int slot = NextTableSlot();
    return slot;
  }
  void*& Slot(int _index) {
    if (_index >= static_cast<int>(systems_.size())) systems_.resize(_index + 1, nullptr);
    return systems_[_index];
  }

  std::vector<void*> systems_;
  std::vector<std::unique_ptr<LinkTable>> tables_;
};

// Lists a link table type for the link check; put it once in the table's .cpp file.
#define MM_LINK_TABLE(Type)                                \
  [[maybe_unused]] static const int mm_link_table_##Type = \
      ::mm::SceneContext::ListTable([](::mm::SceneContext& _context) { _context.Links<Type>(); })

}  // namespace mm
