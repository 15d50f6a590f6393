// ButtonAlert: the attention badge. See ButtonAlert.h.
#include "ui/ButtonAlert.h"

#include "platform/scene/GameObject.h"

namespace mm {

// Shows or hides a badge and keeps it swaying, bobbing and rocking while it is shown. Start
// applies the initial state and Toggle each change; StopMotion returns the badge to the rest
// position StartMotion recorded.
void ButtonAlert::Awake() {
  if (!badge) badge = gameObject()->GetChild(0);
  if (!icon && badge) icon = badge->GetChild(0) ? badge->GetChild(0) : badge;
}

void ButtonAlert::Start() {
  if (!badge) return;
  if (forceOn) {
    Toggle(true);
  } else if (!isOn) {
    badge->SetActive(false);
  }
}

void ButtonAlert::Toggle(bool _flag) {
  isOn = _flag;
  if (!badge) return;
  badge->SetActive(_flag);
  if (_flag) {
    StartMotion();
  } else {
    StopMotion();
  }
}

void ButtonAlert::StartMotion() {
  StopMotion();
  // The rest position is taken once, before the tweens move the badge, so repeated starts cannot
  // make it drift.
  if (!restKnown_) {
    rest_ = badge->transform.localPosition;
    restKnown_ = true;
  }
  GameObject* b = badge;
  b->transform.localPosition = rest_;
  // Two tweens on x and y apart, so the sway and the bob add up instead of fighting.
  sway_ = Tweens::To(
              b, [b] { return b->transform.localPosition.x; },
              [b](float _x) { b->transform.localPosition.x = _x; }, rest_.x + SWAY, 0.4f)
              .SetEase(Ease::Linear)
              .SetLoops(-1, LoopType::Yoyo);
  bob_ = Tweens::To(
             b, [b] { return b->transform.localPosition.y; },
             [b](float _y) { b->transform.localPosition.y = _y; }, rest_.y + BOB, 0.2f)
             .SetLoops(-1, LoopType::Yoyo);
  if (icon) {
    // Starting at the negative end lets the yoyo rock evenly to both sides of upright.
    icon->transform.localRotation = -ROCK_DEGREES;
    rock_ = Tweens::LocalRotate(icon, ROCK_DEGREES, 0.4f).SetLoops(-1, LoopType::Yoyo);
  }
}

void ButtonAlert::StopMotion() {
  sway_.Kill();
  bob_.Kill();
  rock_.Kill();
  if (restKnown_ && badge) badge->transform.localPosition = rest_;
  if (icon) icon->transform.localRotation = 0;
}

}  // namespace mm
