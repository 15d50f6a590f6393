// NotificationAnimation: the rise and fade of one notification. See NotificationAnimation.h.
#include "rewards/NotificationAnimation.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/UI.h"

namespace mm {

// Plays one toast by running two sequences side by side, one for scale and movement, one for
// fading. Awake finds the views and leaves the toast at zero size; FireNotification resets
// whatever the last run changed before it builds both sequences again.
void NotificationAnimation::Awake() {
  GameObject* o = gameObject();
  if (!shadowBG && o->GetChild(0)) shadowBG = o->GetChild(0)->GetComponent<Image>();
  if (!messageText && o->GetChild(1)) messageText = o->GetChild(1)->GetComponent<Text>();
  o->transform.localScale = {0, 0, 1};
  if (shadowBG) shadowBG->color.a = BACKDROP_ALPHA;
}

// A clone must point at its own text and backdrop, not the template's. The empty handles keep its
// first firing from killing the template's animations.
void NotificationAnimation::OnCloned(const CloneMap& _map) {
  messageText = _map.Remap(messageText);
  shadowBG = _map.Remap(shadowBG);
  seq = {};
  seq2 = {};
}

void NotificationAnimation::FireNotification(const std::string& _message) {
  GameObject* o = gameObject();
  // Killed first, or the old run's final callback could hide the new message.
  seq.Kill();
  seq2.Kill();
  o->SetActive(true);
  o->transform.localScale = {0, 0, 1};
  if (messageText) {
    messageText->text = _message;
    messageText->color.a = 1;
  }
  if (shadowBG) shadowBG->color.a = BACKDROP_ALPHA;
  o->SetAsLastSibling();
  o->transform.localPosition = {0, 0, 0};
  // Tweens are used up when they end, so each firing builds its two sequences afresh.
  seq = Tweens::NewSequence(o);
  seq.Append(Tweens::Scale(o, 1.0f, 0.1f))
      .Join(Tweens::LocalMove(o, {0, RISE, 0}, 2.0f).SetRelative())
      .Append(Tweens::Scale(o, 0.0f, 0.1f))
      .AppendCallback([o] { o->SetActive(false); });
  // The fade runs from 1 s to 2 s, ending as the shrink begins.
  seq2 = Tweens::NewSequence(o);
  seq2.AppendInterval(1.0f);
  if (messageText) seq2.Append(Tweens::Fade(messageText, 0, 1.0f));
  if (shadowBG) seq2.Join(Tweens::Fade(shadowBG, 0, 1.0f));
}

}  // namespace mm
