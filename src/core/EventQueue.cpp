// EventQueue: one popup at a time. See EventQueue.h.
#include "core/EventQueue.h"
#include "core/SceneContext.h"

#include <algorithm>

namespace mm {

void EventQueue::AddEventToQueue(Action _toAdd) {
  actions.push_back(_toAdd);
  // An action equal to the one showing finds itself at the head and shows again at once.
  auto first = std::find(actions.begin(), actions.end(), _toAdd);
  if (first == actions.begin()) {
    Action head = actions.front();  // a copy: the action may queue or finish popups itself
    head();
  }
}

void EventQueue::SignalFinish(Action _finished) {
  auto it = std::find(actions.begin(), actions.end(), _finished);
  if (it != actions.end()) actions.erase(it);
  // Runs the head even when nothing was removed: a stray finish cannot block the queue, it
  // only shows the current popup's action again.
  if (!actions.empty()) {
    Action head = actions.front();
    head();
  }
}

void EventQueue::OnDestroy() { SceneContext::Of(*this).Withdraw(this); }

EventQueue::~EventQueue() { SceneContext::Of(*this).Withdraw(this); }

}  // namespace mm
