// MergeCashText: rising cash texts. See MergeCashText.h.
#include "merge/MergeCashText.h"

#include "core/Currency.h"
#include "core/SceneContext.h"
#include "merge/MergeUI.h"
#include "platform/camera/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/tweens/Tweens.h"
#include "platform/ui/UI.h"

namespace mm {

void MergeCashText::Awake() {
  SceneContext::Of(*this).Provide(this);
  // Emptied first so that waking again cannot queue a text twice. Only direct children with a Text
  // are taken, and they stay hidden until their turn.
  queue.clear();
  for (const auto& child : gameObject()->children())
    if (auto* t = child->GetComponent<Text>()) {
      queue.push_back(t);
      child->SetActive(false);
    }
}

void MergeCashText::OnDestroy() { SceneContext::Of(*this).Withdraw(this); }

// Without a canvas, or with a scale of zero, the text appears at the holder's centre.
void MergeCashText::TriggerCashText(double _amount, Vec3 _position) {
  auto* rect = gameObject()->GetComponent<RectTransform>();
  Canvas* canvas = rect ? rect->canvas() : nullptr;
  Vec2 at{0, 0};
  if (canvas && canvas->UnitsToPixels() > 0) {
    // Screen pixels (lower-left origin) to canvas units, then into the holder's rectangle.
    const Vec2 screen = Camera::WorldToScreenPoint({_position.x, _position.y});
    const float k = 1.0f / canvas->UnitsToPixels();
    const Rect holder = rect->CanvasRect();
    // The result is measured from the holder's centre. At 2 pixels per unit, pixel 600 is unit
    // 300; a holder starting at 100 and 200 wide has its centre at 200, so x is 100.
    at = {screen.x * k - holder.x - holder.width * 0.5f,
          screen.y * k - holder.y - holder.height * 0.5f};
  }
  ShowAt(_amount, at);
}

Text* MergeCashText::ShowAt(double _amount, Vec2 _canvasPosition) {
  if (queue.empty()) return nullptr;
  Text* text = queue.front();
  queue.pop_front();
  queue.push_back(text);
  GameObject* o = text->gameObject();
  // A reused text may still be rising. Its old sequence has to go, or its closing callback would
  // hide the text halfway through the new rise.
  Tweens::Kill(o);
  o->SetActive(true);
  if (auto* r = o->GetComponent<RectTransform>()) r->anchoredPosition = _canvasPosition;
  o->transform.localPosition = Vec3{0, 0, 0};
  SetShownText(text, "+" + Currency::ReturnCurrencySuffix(_amount));
  text->color = text->color.WithAlpha(1);
  Image* icon = o->childCount() > 0 ? o->GetChild(0)->GetComponent<Image>() : nullptr;
  if (icon) {
    // The icon's colour is faded separately from the text's, so it is stopped and made opaque
    // separately too.
    Tweens::Kill(icon->gameObject());
    icon->color = icon->color.WithAlpha(1);
  }
  // The rise lasts one second and the fades run from 0.5 to 1.0, so both end together before the
  // callback hides the object.
  Sequence s = Tweens::NewSequence(o);
  s.Append(Tweens::LocalMove(o, Vec3{0, RISE, 0}, RISE_SECONDS))
      .Insert(FADE_AFTER, Tweens::Fade(text, 0, FADE_SECONDS));
  if (icon) s.Insert(FADE_AFTER, Tweens::Fade(icon, 0, FADE_SECONDS));
  s.AppendCallback([o] { o->SetActive(false); });
  return text;
}

}  // namespace mm
