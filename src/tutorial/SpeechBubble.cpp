// SpeechBubble: showing, filling and placing the bubble. See SpeechBubble.h.
#include "tutorial/SpeechBubble.h"

#include <algorithm>

#include "platform/camera/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UI.h"

namespace mm {

// Switches the bubble on and off, fills in its text and moves it to the end of the screen where it
// hides less of the target. DisplaySpeechBubble has to come before ShowNext, because the next
// button only appears on an active bubble. Placing carries the button along, since the button has
// a position of its own.
void SpeechBubble::DisplaySpeechBubble(bool, bool _newState) {
  gameObject()->SetActive(_newState);
  // Showing the bubble leaves the button as it is; a later ShowNext call decides.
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
  Canvas* canvas = rt->canvas();
  const float ppu = canvas ? canvas->UnitsToPixels() : 1;
  const float half = rt->sizeDelta.y / 2;
  const float screenW = static_cast<float>(Screen::width());
  const float screenH = static_cast<float>(Screen::height());
  // How much of the target a place would cover (a point target counts as a line).
  auto covered = [&](float _low, float _high) {
    // Without a target both bands score 0, and the strict comparison below then picks the bottom,
    // as it does for every tie.
    if (!_target) return 0.0f;
    const float w = rt->sizeDelta.x * ppu, x0 = (screenW - w) / 2;
    const float dx = std::min(x0 + w, _target->x + _target->width) - std::max(x0, _target->x);
    const float dy = std::min(_high, _target->y + _target->height) - std::max(_low, _target->y);
    // The extra pixel makes a point inside the band count as 1 * 1 instead of 0. Clamping each
    // factor stops two negative overlaps from multiplying into a positive area.
    return std::max(0.0f, dx + 1) * std::max(0.0f, dy + 1);
  };
  // Bands are in screen pixels counted from the bottom. With ppu 1, a screen 1000 high and a
  // bubble 200 high, the top band is 776 to 976 and the bottom one 230 to 430.
  const float topHigh = screenH - TOP_MARGIN * ppu, topLow = topHigh - 2 * half * ppu;
  const float bottomLow = BOTTOM_MARGIN * ppu, bottomHigh = bottomLow + 2 * half * ppu;
  if (covered(topLow, topHigh) < covered(bottomLow, bottomHigh)) {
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
  // Static, because the function returns a reference that must outlive the call.
  static const std::string NONE;
  return bubbleText ? bubbleText->text : NONE;
}

bool SpeechBubble::shown() const { return gameObject()->activeInHierarchy(); }

}  // namespace mm
