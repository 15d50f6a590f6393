// RoutineRunner: resumes routines in start order and frees their frames when they end.
#include "platform/routines/RoutineRunner.h"

#include <algorithm>

#include "platform/runtime/Runtime.h"
#include "platform/time/Time.h"

namespace mm {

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
