// NotificationSystem: shows the short messages any part of the game raises on the event bus
// ("Not enough space", "Advert loading", ...). A message waits its delay, then plays on the
// next view of a small ring; with one view a new message replaces the one on screen.
// The pending list takes a message only while it already holds at least `notificationCap`
// entries; the game keeps the cap at 0 so that every message shows.
// Owns: the pending list, the views, the log of what was shown. Relies on: the scene context (it
// provides itself there and finds its peers there), GameEvents, NotificationAnimation, Time.
#pragma once
#include <deque>
#include <string>
#include <vector>

#include "core/Notification.h"
#include "platform/scene/Component.h"

namespace mm {

class NotificationAnimation;

class NotificationSystem : public ComponentT<NotificationSystem> {
 public:
  static constexpr size_t SHOWN_LOG_LIMIT = 200;

  int notificationCap = 0;
  GameObject* viewTemplate = nullptr;  // one view: toast + text, kept hidden
  std::vector<Notification> notificationQueue;
  std::deque<NotificationAnimation*> notifications;
  int notificationAmount = 1;
  // The messages shown this run, in order, the latest SHOWN_LOG_LIMIT (state dump, tests).
  std::vector<std::string> shownMessages;

  void AddNotification(Notification _notification);
  void DrawNotification(const std::string& _messsage);
  // Moves the display to `_height` (a share of the screen's height), or home when below 0.
  void PlaceNear(float _height);
  static constexpr float NEAR_LOWEST = 0.2f, NEAR_HIGHEST = 0.8f;
  void RemoveNotification(int _index);
  void RemoveAllNotifications();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  const char* TypeName() const override { return "NotificationSystem"; }

 private:
  float homeHeight_ = -1;  // the display's own place, read on first move
};

}  // namespace mm
