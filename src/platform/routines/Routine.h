// Timed routines as C++20 coroutines. A routine is a function returning `Routine` that uses
//   co_await WaitForSeconds{0.5f};   // game time
//   co_await WaitFrame{};            // the next frame's routine phase
//   co_await WaitFixed{};            // after the next fixed step
//   co_await WaitUntil{[&]{ return done; }};  // checked once per frame
// It is started with Component::StartCoroutine, runs at once up to its first wait and is
// owned by the engine's RoutineRunner, which resumes it in the frame order and destroys it
// when it finishes, when it is stopped, or when its owner goes away.
#pragma once
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace mm {

enum class WaitKind : uint8_t { None, Frame, Fixed, Seconds, Until };

struct RoutinePromise;

class Routine {
 public:
  using promise_type = RoutinePromise;
  using Handle = std::coroutine_handle<RoutinePromise>;
  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }
  Handle Release() { return std::exchange(handle_, {}); }
  explicit operator bool() const { return static_cast<bool>(handle_); }

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_{};
};

struct RoutinePromise {
  WaitKind wait = WaitKind::None;
  double resumeAt = 0;          // game time, for Seconds
  std::function<bool()> until;  // for Until
  Routine get_return_object() { return Routine{Routine::Handle::from_promise(*this)}; }
  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  void return_void() {}
  void unhandled_exception() { throw; }
  // Frames come from a small per-thread store of freed frames of the same size: the factory
  // starts a routine for every good it makes, and the heap would see each one come and go.
  static void* operator new(std::size_t _size);
  static void operator delete(void* _frame, std::size_t _size) noexcept;
};

// Awaitables. They record what the routine waits for; the runner decides when to resume.
struct WaitForSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};
struct WaitFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = WaitKind::Frame; }
  void await_resume() const noexcept {}
};
struct WaitFixed {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = WaitKind::Fixed; }
  void await_resume() const noexcept {}
};
struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const { return condition(); }
  void await_suspend(Routine::Handle h) {
    h.promise().wait = WaitKind::Until;
    h.promise().until = std::move(condition);
  }
  void await_resume() const noexcept {}
};

// Identifies a started routine; stays safe to use after the routine has ended.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

}  // namespace mm
