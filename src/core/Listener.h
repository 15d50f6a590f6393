// Listener and Event: the game's multicast callbacks. A Listener is a target object plus one
// of its methods (or a free function), and two listeners are equal when both match, so a
// component unsubscribes by building the same listener again instead of keeping a handle:
//   GameEvents::Of(*this).AddPanelEvent(Listener<>::Of(this, &TopBar::OnPanel));
//   GameEvents::Of(*this).RemovePanelEvent(Listener<>::Of(this, &TopBar::OnPanel));
// An Event calls its listeners in the order they subscribed.
// Owns: the listener lists. Relies on: the standard library only.
// Listeners do not keep their target alive: a component removes itself before it goes.
#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <functional>
#include <type_traits>
#include <vector>

namespace mm {

template <class... Args>
class Listener {
 public:
  Listener() = default;

  // A method of an object: Listener<int>::Of(this, &Shop::OnBuy).
  template <class T, class M>
  requires std::is_member_function_pointer_v<M> && std::is_invocable_v<M, T*, Args...>
  static Listener Of(T* _target, M _method) {
    Listener listener;
    listener.target_ = const_cast<void*>(static_cast<const void*>(_target));
    listener.Store(_method);
    listener.call_ = [](void* _object, const unsigned char* _bytes, Args... _args) {
      M method;
      std::memcpy(&method, _bytes, sizeof(M));
      std::invoke(method, static_cast<T*>(_object), _args...);
    };
    return listener;
  }

  // A free or static function: its address is its identity.
  static Listener Of(void (*_function)(Args...)) {
    Listener listener;
    listener.Store(_function);
    listener.call_ = [](void*, const unsigned char* _bytes, Args... _args) {
      void (*function)(Args...);
      std::memcpy(&function, _bytes, sizeof(function));
      function(_args...);
    };
    return listener;
  }

  explicit operator bool() const { return call_ != nullptr; }
  void operator()(Args... _args) const {
    if (call_) call_(target_, method_, _args...);
  }
  // Same target and same method. The calling stub is left out on purpose: it differs when
  // the same method is named through a derived and through a base type.
  bool operator==(const Listener& _other) const {
    return target_ == _other.target_ && std::memcmp(method_, _other.method_, sizeof(method_)) == 0;
  }
  const void* target() const { return target_; }

 private:
  // Member-function pointers are two words on our compilers; room for four to be safe.
  static constexpr std::size_t METHOD_BYTES = 4 * sizeof(void*);

  template <class M>
  void Store(M _method) {
    static_assert(sizeof(M) <= METHOD_BYTES, "method pointer too large for a Listener");
    std::memcpy(method_, &_method, sizeof(M));  // the rest stays zero, so bytes compare
  }

  void* target_ = nullptr;
  alignas(std::max_align_t) unsigned char method_[METHOD_BYTES] = {};
  void (*call_)(void*, const unsigned char*, Args...) = nullptr;
};

// A parameterless action (popups in the event queue, panel and tutorial events).
using Action = Listener<>;

template <class... Args>
class Event {
 public:
  void Add(const Listener<Args...>& _listener) {
    if (_listener) listeners_.push_back(_listener);
  }
  // Removes the most recent equal subscription, as a multicast delegate does; a listener
  // that is not subscribed is ignored.
  void Remove(const Listener<Args...>& _listener) {
    auto it = std::find(listeners_.rbegin(), listeners_.rend(), _listener);
    if (it != listeners_.rend()) listeners_.erase(std::next(it).base());
  }
  // Calls a snapshot of the list, so listeners may subscribe or unsubscribe while it runs;
  // those changes count from the next call.
  // A short list is copied on the stack: events fire on every sale and every item made.
  void Invoke(Args... _args) const {
    if (listeners_.empty()) return;
    if (listeners_.size() <= STACK_SNAPSHOT) {
      std::array<Listener<Args...>, STACK_SNAPSHOT> snapshot;
      const std::size_t n = listeners_.size();
      std::copy(listeners_.begin(), listeners_.end(), snapshot.begin());
      for (std::size_t i = 0; i < n; ++i) snapshot[i](_args...);
      return;
    }
    std::vector<Listener<Args...>> snapshot = listeners_;
    for (const auto& listener : snapshot) listener(_args...);
  }
  bool Contains(const Listener<Args...>& _listener) const {
    return std::find(listeners_.begin(), listeners_.end(), _listener) != listeners_.end();
  }
  bool Empty() const { return listeners_.empty(); }
  std::size_t Count() const { return listeners_.size(); }
  void Clear() { listeners_.clear(); }

 private:
  static constexpr std::size_t STACK_SNAPSHOT = 8;
  std::vector<Listener<Args...>> listeners_;
};

}  // namespace mm
