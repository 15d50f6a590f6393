// NotificationSlot: a stack of small pulsing badges beside the machine navigation, one per
// merge machine; a shown badge says a merge is possible on that machine. Shown badges stack
// diagonally in the order they were shown.
// Owns: the badges' pulses and their order. Relies on: Tweens.
#pragma once
#include <vector>

#include "platform/scene/Component.h"
#include "platform/tweens/Tweens.h"

namespace mm {

class NotificationSlot : public ComponentT<NotificationSlot> {
 public:
  static constexpr float STEP = 10;

  std::vector<GameObject*> notifs;  // the children, one per machine, in machine order
  std::vector<Sequence> notifSeq;   // one endless pulse per badge, paused while hidden
  std::vector<GameObject*> activeNotifs;

  void ActivateNotification(int _indexToActive);
  void RemoveNotification(int _indexToRemove);
  // The machine now on screen needs no badge.
  void RefreshNotifications(int _currMachine);
  void UpdatePositions();

  void Awake() override;
  const char* TypeName() const override { return "NotificationSlot"; }

 private:
  bool IsShown(GameObject* _badge) const;
};

}  // namespace mm
