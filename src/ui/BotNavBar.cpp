// BotNavBar: the navigation bar's highlight. See BotNavBar.h.
#include "ui/BotNavBar.h"

#include "core/SceneContext.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UI.h"
#include "ui/UIMain.h"

namespace mm {

void BotNavBar::Awake() {
  // A highlight or button list that is already set is kept; the children are only the fallback.
  if (!highlight) highlight = gameObject()->GetChild(1);
  if (buttons.empty())
    if (GameObject* row = gameObject()->GetChild(3))
      for (const auto& child : row->children()) buttons.push_back(child.get());
}

void BotNavBar::SwitchButton(int _index) {
  // Asking for the current button again must not restart the animation.
  if (_index == currSelection) return;
  if (_index < 0 || _index >= static_cast<int>(buttons.size()) || !highlight) return;
  currSelection = _index;
  auto* target = buttons[size_t(_index)]->GetComponent<RectTransform>();
  auto* rect = highlight->GetComponent<RectTransform>();
  // The earlier sequence is dropped first, or two would scale the same highlight at once.
  seq_.Kill();
  seq_ = Tweens::NewSequence(highlight);
  seq_.Append(Tweens::Scale(highlight, 0.0f, 0.1f))
      .AppendCallback([rect, target] {
        // The jump happens at scale zero, so the bubble is never seen sliding; only x changes.
        if (rect && target) rect->anchoredPosition.x = target->anchoredPosition.x;
      })
      .Append(Tweens::Scale(highlight, 1.0f, 0.1f));
}

void BotNavBar::Update() {
  const UIMain* ui = SceneContext::Of(*this).Find<UIMain>();
  if (!ui) return;
  if (ui->IsMenuOpen(static_cast<int>(MenuIndex::SlotMachine))) {
    // NO_BUTTON also marks the shrink as started, so it runs once and not every frame.
    if (currSelection == NO_BUTTON || !highlight) return;
    currSelection = NO_BUTTON;
    seq_.Kill();
    seq_ = Tweens::NewSequence(highlight);
    seq_.Append(Tweens::Scale(highlight, 0.0f, 0.1f));
    return;
  }
  // Nothing selected yet (-1) is left alone. NO_BUTTON (-2) passes, so once no menu is open the
  // highlight grows back at the home button.
  if (currSelection == -1 || currSelection == HOME_BUTTON) return;
  if (ui->OpenMenuCount() == 0) SwitchButton(HOME_BUTTON);
}

}  // namespace mm
