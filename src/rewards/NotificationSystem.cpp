// NotificationSystem: pending messages and the ring of views. See NotificationSystem.h.
#include "rewards/NotificationSystem.h"

#include <algorithm>

#include "core/GameEvents.h"
#include "core/SceneContext.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/ui/UI.h"
#include "rewards/NotificationAnimation.h"

namespace mm {

// Takes messages from the game's notification event, holds each for its delay and plays it on a
// view from a small ring. Awake builds the ring from the template and subscribes; AddNotification
// fills notificationQueue; Update ages the entries, takes out the due ones, moves the display and
// hands each text to DrawNotification. The queue is shared between the event handler and Update,
// so Update finishes with it before it draws anything.
void NotificationSystem::Awake() {
  SceneContext::Of(*this).Provide(this);
  if (viewTemplate && notifications.empty()) {
    for (int i = 0; i < notificationAmount; ++i) {
      GameObject* view = scene()->Instantiate(*viewTemplate, gameObject());
      view->name = "Notification " + std::to_string(i);
      auto* anim = view->GetComponent<NotificationAnimation>();
      if (!anim) anim = view->AddComponent<NotificationAnimation>();
      view->SetActive(false);
      notifications.push_back(anim);
    }
  }
  GameEvents::Of(*this).AddNotificationEvent(
      GameEvents::NotificationEvent::Of(this, &NotificationSystem::AddNotification));
}

// The handler is built from the same object and method as in Awake, so that the bus can match and
// drop it before this component goes away.
void NotificationSystem::OnDestroy() {
  GameEvents::Of(*this).RemoveNotificationEvent(
      GameEvents::NotificationEvent::Of(this, &NotificationSystem::AddNotification));
  SceneContext::Of(*this).Withdraw(this);
}

void NotificationSystem::AddNotification(Notification _notification) {
  if (static_cast<int>(notificationQueue.size()) >= notificationCap)
    notificationQueue.push_back(std::move(_notification));
}

void NotificationSystem::Update() {
  const float dt = Time::deltaTime();
  // By index: drawing may raise more notifications, which wait for the next frame.
  const size_t pending = notificationQueue.size();
  // Due texts are copied out first and drawn after the queue is tidied. Drawing inside the loop
  // could add to the vector and leave the reference to the current entry dangling.
  std::vector<std::string> due;
  float nearHeight = -1;
  size_t kept = 0;
  for (size_t i = 0; i < pending; ++i) {
    Notification& n = notificationQueue[i];
    n.counter += dt;
    if (n.counter > n.delay) {
      due.push_back(n.message);
      // All messages due in one frame share one place, that of the last due entry in the list.
      nearHeight = n.nearHeight;
    } else {
      // Closes the gaps in place and keeps the order. With A and C due out of A, B, C, D, B moves
      // to slot 0 and D to slot 1, then slots 2 and 3 are erased.
      if (kept != i) notificationQueue[kept] = std::move(n);
      ++kept;
    }
  }
  notificationQueue.erase(notificationQueue.begin() + static_cast<std::ptrdiff_t>(kept),
                          notificationQueue.begin() + static_cast<std::ptrdiff_t>(pending));
  if (!due.empty()) PlaceNear(nearHeight);
  for (const std::string& message : due) DrawNotification(message);
}

void NotificationSystem::PlaceNear(float _height) {
  auto* rect = gameObject()->GetComponent<RectTransform>();
  if (!rect) return;
  // The home height is read once, before the first write to the anchor; a later read would return
  // a moved position.
  if (homeHeight_ < 0) homeHeight_ = rect->anchorMin.y;
  // Kept clear of the top bar and the bottom bar.
  const float at = _height < 0 ? homeHeight_ : std::clamp(_height, NEAR_LOWEST, NEAR_HIGHEST);
  // Both anchors get the same value, so the display moves without stretching. A request of 0.05
  // lands at 0.2, and one of 0.95 at 0.8.
  rect->anchorMin.y = rect->anchorMax.y = at;
}

void NotificationSystem::DrawNotification(const std::string& _messsage) {
  // The game may stay open for days: keep the most recent messages only.
  if (shownMessages.size() >= SHOWN_LOG_LIMIT) shownMessages.erase(shownMessages.begin());
  shownMessages.push_back(_messsage);
  if (notifications.empty()) return;
  // The front view plays and goes to the back, so the view reused next is the one fired longest
  // ago.
  NotificationAnimation* view = notifications.front();
  notifications.pop_front();
  view->FireNotification(_messsage);
  notifications.push_back(view);
}

void NotificationSystem::RemoveNotification(int _index) {
  if (_index < 0 || _index >= static_cast<int>(notificationQueue.size())) return;
  notificationQueue.erase(notificationQueue.begin() + _index);
}

void NotificationSystem::RemoveAllNotifications() { notificationQueue.clear(); }

}  // namespace mm
