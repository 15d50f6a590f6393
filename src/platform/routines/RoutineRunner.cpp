// RoutineRunner: resumes routines in start order and frees their frames when they end; the
// store of freed routine frames that new routines are made in.
#include "platform/routines/RoutineRunner.h"

#include <algorithm>
#include <array>
#include <new>
#include <type_traits>

#include "platform/runtime/Runtime.h"
#include "platform/time/Time.h"

namespace mm {

namespace {
// Freed frames by size in steps of 64 bytes, each list linked through the frames themselves.
// A list keeps a few frames only: enough for the routines a busy frame starts and ends, not
// a reserve that grows with the longest scene. The store itself has no destructor, so a
// routine freed late in a thread's exit still finds it; the thread's own closer hands the
// kept frames back and sends later ones straight to the heap.
struct FrameStore {
  static constexpr std::size_t STEP = 64;
  static constexpr std::size_t SIZES = 16;  // frames up to 1 KiB; larger ones go to the heap
  static constexpr int KEPT_PER_SIZE = 32;
  struct Free {
    Free* next;
  };
  std::array<Free*, SIZES> free{};
  std::array<int, SIZES> kept{};
  bool closed = false;

  static std::size_t Slot(std::size_t _size) { return (_size + STEP - 1) / STEP - 1; }

  void* Take(std::size_t _size) {
    const std::size_t k = Slot(_size);
    if (k >= SIZES) return ::operator new(_size);
    if (Free* f = free[k]) {
      free[k] = f->next;
      --kept[k];
      return f;
    }
    return ::operator new((k + 1) * STEP);
  }

  void Give(void* _frame, std::size_t _size) noexcept {
    const std::size_t k = Slot(_size);
    if (closed || k >= SIZES || kept[k] >= KEPT_PER_SIZE) {
      ::operator delete(_frame);
      return;
    }
    free[k] = new (_frame) Free{free[k]};
    ++kept[k];
  }

  void Close() noexcept {
    closed = true;
    for (Free*& list : free)
      while (list) {
        Free* f = list;
        list = f->next;
        ::operator delete(f);
      }
    kept.fill(0);
  }
};
static_assert(std::is_trivially_destructible_v<FrameStore>);

thread_local FrameStore tFrames;

struct FrameStoreCloser {
  ~FrameStoreCloser() { tFrames.Close(); }
};

FrameStore& Frames() {
  thread_local FrameStoreCloser closer;
  (void)closer;
  return tFrames;
}
}  // namespace

void* RoutinePromise::operator new(std::size_t _size) { return Frames().Take(_size); }

void RoutinePromise::operator delete(void* _frame, std::size_t _size) noexcept {
  Frames().Give(_frame, _size);
}

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
  h.promise().wait = WaitKind::Seconds;
  Runtime* e = Runtime::Current();
  h.promise().resumeAt = (e ? e->time().time : 0) + seconds;
}

RoutineRunner::~RoutineRunner() { Clear(); }

RoutineHandle RoutineRunner::Start(Component* owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  Entry e{nextId_++, owner, h, false};
  entries_.push_back(e);
  Resume(entries_.back());
  // Resume may have started other routines and moved the vector: find ours again.
  auto it =
      std::find_if(entries_.begin(), entries_.end(), [&](const Entry& x) { return x.id == e.id; });
  if (it == entries_.end() || it->dead) {
    if (depth_ == 0) Compact();
    return {};
  }
  return {e.id};
}

void RoutineRunner::Resume(Entry& entry) {
  Routine::Handle h = entry.handle;
  uint64_t id = entry.id;
  h.promise().wait = WaitKind::None;
  ++depth_;
  h.resume();
  --depth_;
  // `entry` may be stale now (the vector can grow during resume).
  auto it =
      std::find_if(entries_.begin(), entries_.end(), [&](const Entry& x) { return x.id == id; });
  if (it != entries_.end() && !it->dead && h.done()) it->dead = true;
}

void RoutineRunner::Stop(RoutineHandle handle) {
  for (auto& e : entries_)
    if (e.id == handle.id) e.dead = true;
  if (depth_ == 0) Compact();
}

void RoutineRunner::StopAll(Component* owner) {
  bool any = false;
  for (auto& e : entries_)
    if (e.owner == owner && !e.dead) {
      e.dead = true;
      any = true;
    }
  if (any && depth_ == 0) Compact();
}

bool RoutineRunner::IsRunning(RoutineHandle handle) const {
  for (auto& e : entries_)
    if (e.id == handle.id) return !e.dead;
  return false;
}

int RoutineRunner::Count() const {
  return static_cast<int>(
      std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.dead; }));
}

void RoutineRunner::RunFixed() {
  const size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    if (entries_[i].dead) continue;
    if (entries_[i].handle.promise().wait == WaitKind::Fixed) Resume(entries_[i]);
  }
  if (depth_ == 0) Compact();
}

// Routines started during this walk are not resumed until the next frame: they already ran
// up to their first wait when they were started.
void RoutineRunner::RunFrame(double gameTime) {
  const size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    if (entries_[i].dead) continue;
    auto& p = entries_[i].handle.promise();
    bool due = false;
    switch (p.wait) {
      case WaitKind::Frame: due = true; break;
      case WaitKind::Seconds: due = gameTime >= p.resumeAt - 1e-9; break;
      case WaitKind::Until: due = !p.until || p.until(); break;
      default: break;
    }
    if (due) Resume(entries_[i]);
  }
  if (depth_ == 0) Compact();
}

void RoutineRunner::Compact() {
  auto it = std::remove_if(entries_.begin(), entries_.end(), [](Entry& e) {
    if (!e.dead) return false;
    e.handle.destroy();
    return true;
  });
  entries_.erase(it, entries_.end());
}

void RoutineRunner::Clear() {
  for (auto& e : entries_) e.dead = true;
  Compact();
}

}  // namespace mm
