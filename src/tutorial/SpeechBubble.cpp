// SpeechBubble: showing, filling and placing the bubble. See SpeechBubble.h.
#include "tutorial/SpeechBubble.h"

#include "platform/camera/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UI.h"

namespace mm {

void SpeechBubble::DisplaySpeechBubble(bool, bool _newState) {
  gameObject()->SetActive(_newState);
  if (!_newState) ShowNext(false);
}

void SpeechBubble::SetText(const std::string& _text) {
  if (bubbleText) bubbleText->text = _text;
}

void SpeechBubble::ShowNext(bool _show) {
  if (nextButton) nextButton->SetActive(_show && gameObject()->activeSelf());
}

void SpeechBubble::PlaceAwayFrom(const std::optional<Rect>& _target) {
  auto* rt = gameObject()->GetComponent<RectTransform>();
  if (!rt) return;
  const bool targetLow =
      _target && _target->Center().y < static_cast<float>(Screen::height()) * 0.5f;
  // The bubble's own height decides how far in from the edge its middle sits.
  const float half = rt->sizeDelta.y / 2;
  if (targetLow) {
    rt->anchorMin = rt->anchorMax = {0.5f, 1.0f};
    rt->anchoredPosition = {0, -TOP_MARGIN - half};
  } else {
    rt->anchorMin = rt->anchorMax = {0.5f, 0.0f};
    rt->anchoredPosition = {0, BOTTOM_MARGIN + half};
  }
  // The next button sits on the bubble's lower right corner, wherever the bubble went.
  if (auto* next = nextButton ? nextButton->GetComponent<RectTransform>() : nullptr) {
    next->anchorMin = next->anchorMax = rt->anchorMin;
    next->anchoredPosition =
        rt->anchoredPosition + Vec2{rt->sizeDelta.x / 2 - NEXT_INSET.x, -half + NEXT_INSET.y};
  }
}

const std::string& SpeechBubble::text() const {
  static const std::string NONE;
  return bubbleText ? bubbleText->text : NONE;
}

bool SpeechBubble::shown() const { return gameObject()->activeInHierarchy(); }

}  // namespace mm
