// EventQueue: full-screen popups wait their turn here, so two never overlap and they show in
// the order they were asked for. A popup queues its show action; the first action of the
// list is the popup on screen; when it closes it signals its finish with an equal action
// (same target and method, built anew) and the next one runs.
// Owns: the list of queued actions. Relies on: the scene context (it provides itself there and
// finds its peers there), Listener (Action).
#pragma once
#include <vector>

#include "core/Listener.h"
#include "core/SceneContext.h"
#include "platform/scene/Component.h"

namespace mm {

class EventQueue : public ComponentT<EventQueue> {
 public:
  std::vector<Action> actions;

  // Appends the action; runs it at once when its first equal entry is the head of the list.
  void AddEventToQueue(Action _toAdd);
  // Removes the first entry equal to `_finished` (if any), then runs the head of the list.
  void SignalFinish(Action _finished);
  int CurrentSize() const { return static_cast<int>(actions.size()); }

  void Awake() override { SceneContext::Of(*this).Provide(this); }
  void OnDestroy() override;
  ~EventQueue() override;
  const char* TypeName() const override { return "EventQueue"; }
};

}  // namespace mm
