// RoutineRunner: owns every running routine of the engine, in start order. Routines waiting
// for a fixed step resume after each fixed step; those waiting for a frame, for seconds or for
// a condition resume in the frame's routine phase (see docs/architecture.md).
#pragma once
#include <cstdint>
#include <vector>

#include "platform/routines/Routine.h"

namespace mm {

class Component;

class RoutineRunner {
 public:
  RoutineRunner() = default;
  ~RoutineRunner();
  RoutineRunner(const RoutineRunner&) = delete;
  RoutineRunner& operator=(const RoutineRunner&) = delete;

  // Runs the routine at once up to its first wait; a routine that finishes there is never
  // stored and its handle is already dead.
  RoutineHandle Start(Component* owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAll(Component* owner);
  bool IsRunning(RoutineHandle handle) const;
  int Count() const;

  void RunFixed();                 // after a fixed step
  void RunFrame(double gameTime);  // frame phase: Frame, Seconds and Until waits
  void Clear();

 private:
  struct Entry {
    uint64_t id;
    Component* owner;
    Routine::Handle handle;
    bool dead;
  };
  void Resume(Entry& e);
  void Compact();
  std::vector<Entry> entries_;
  uint64_t nextId_ = 1;
  int depth_ = 0;  // >0 while resuming: removals are deferred
};

}  // namespace mm
