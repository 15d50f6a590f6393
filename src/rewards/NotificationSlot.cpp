// NotificationSlot: the machine badges. See NotificationSlot.h.
#include "rewards/NotificationSlot.h"

#include <algorithm>

#include "platform/scene/GameObject.h"

namespace mm {

// Keeps one badge and one pulse per child, under the same index in both lists, while a third list
// holds the shown badges in display order. Showing or removing a badge updates that list first and
// then lays out the stack from it.
void NotificationSlot::Awake() {
  notifs.clear();
  notifSeq.clear();
  for (const auto& child : gameObject()->children()) {
    GameObject* badge = child.get();
    notifs.push_back(badge);
    Sequence pulse = Tweens::NewSequence(badge);
    // One round lasts 0.1 + 0.1 + 5 = 5.2 s: a quick squash, the return, then a long rest.
    pulse.Append(Tweens::Scale(badge, Vec3{0.75f, 1.25f, 1}, 0.1f))
        .Append(Tweens::Scale(badge, 1.0f, 0.1f))
        .AppendInterval(5.0f)
        .SetLoops(-1);
    pulse.Pause();
    notifSeq.push_back(pulse);
    badge->SetActive(false);
  }
}

bool NotificationSlot::IsShown(GameObject* _badge) const {
  return std::find(activeNotifs.begin(), activeNotifs.end(), _badge) != activeNotifs.end();
}

// A badge already shown keeps its place in the stack; only its pulse starts over.
void NotificationSlot::ActivateNotification(int _indexToActive) {
  if (_indexToActive < 0 || _indexToActive >= static_cast<int>(notifs.size())) return;
  GameObject* badge = notifs[size_t(_indexToActive)];
  if (!IsShown(badge)) {
    badge->SetActive(true);
    activeNotifs.push_back(badge);
  }
  UpdatePositions();
  notifSeq[size_t(_indexToActive)].Restart();
}

void NotificationSlot::RemoveNotification(int _indexToRemove) {
  if (_indexToRemove < 0 || _indexToRemove >= static_cast<int>(notifs.size())) return;
  GameObject* badge = notifs[size_t(_indexToRemove)];
  if (IsShown(badge)) {
    badge->SetActive(false);
    std::erase(activeNotifs, badge);
  }
  UpdatePositions();
  notifSeq[size_t(_indexToRemove)].Pause();
  // The pause can catch the badge mid-squash, so its normal size is restored.
  badge->transform.localScale = Vec3::One();
}

void NotificationSlot::RefreshNotifications(int _currMachine) { RemoveNotification(_currMachine); }

// The third badge, k = 2, sits at (20, -20). Removing an earlier one moves it up to (10, -10).
void NotificationSlot::UpdatePositions() {
  for (size_t k = 0; k < activeNotifs.size(); ++k) {
    const float step = STEP * static_cast<float>(k);
    activeNotifs[k]->transform.localPosition = {step, -step, 0};
  }
}

}  // namespace mm
