// PanelOpener: the open and close animations of menus and pop-ups. See PanelOpener.h.
#include "ui/PanelOpener.h"

#include "core/GameEvents.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UI.h"

namespace mm {

// Plays a panel's tweens and tracks its state in two flags. Opening sets both, and the one that
// blocks closing is cleared once the body is at rest. Closing clears the open flag at the start,
// while an animated close hides the backdrop and sends the panel event at its end. Both directions
// look up the child objects first and stop earlier tweens before starting their own.
void PanelOpener::Prepare() {
  if (prepared_) return;
  GameObject* backdrop = gameObject()->GetChild(0);
  if (!backdrop) return;  // built later: prepared on first use
  blackScreen = backdrop->GetComponent<Image>();
  panelTransform = backdrop->GetChild(0);
  if (panelTransform && !canvasGroup) canvasGroup = panelTransform->GetComponent<CanvasGroup>();
  if (panelType == PanelType::Popup) SetBackdropAlpha(0);
  backdrop->SetActive(false);
  if (canvasGroup) canvasGroup->alpha = 0;
  // Set last, so a missing backdrop is looked for again on the next call. A backdrop without a
  // body still counts as prepared, and opening and closing then do nothing.
  prepared_ = true;
}

void PanelOpener::SetBackdropAlpha(float _alpha) {
  if (blackScreen) blackScreen->color.a = _alpha;
}

void PanelOpener::KillAnimations() {
  seq_.Kill();
  groupTween_.Kill();
}

void PanelOpener::OpenPanel() {
  Prepare();
  if (!prepared_ || !panelTransform) return;
  if (opening) return;
  // A close may still be running; left alive, its last step would hide the panel that is now
  // opening.
  KillAnimations();
  panelOpen = true;
  opening = true;
  GameObject* backdrop = gameObject()->GetChild(0);
  GameObject* owner = gameObject();

  if (panelType == PanelType::Menu) {
    if (instant) {
      panelTransform->transform.localScale = {restScale, restScale, 1};
      if (canvasGroup) canvasGroup->alpha = 1;
      backdrop->SetActive(true);
      opening = false;
      return;
    }
    if (hideBG) SetBackdropAlpha(0);
    panelTransform->transform.localScale = {2 * restScale, 2 * restScale, 1};
    seq_ = Tweens::NewSequence(owner);
    // Shrinks a little too far, then settles: with restScale 1 and panelScaleTime 0.15 the body
    // goes from 2 to 0.95 in 0.10 s, then to 1 in 0.05 s.
    seq_.Append(Tweens::Scale(panelTransform, 0.95f * restScale, panelScaleTime - 0.05f))
        .Append(Tweens::Scale(panelTransform, restScale, 0.05f))
        .AppendCallback([this] { opening = false; });
    if (canvasGroup) groupTween_ = Tweens::Fade(canvasGroup, 1, 0.05f);
    backdrop->SetActive(true);
    return;
  }

  panelTransform->transform.localScale = {0, 0, 1};
  for (GameObject* part : scaleInOrder)
    if (part) part->transform.localScale = {0, 0, 1};
  SetBackdropAlpha(0);
  if (canvasGroup) canvasGroup->alpha = 1;
  backdrop->SetActive(true);
  seq_ = Tweens::NewSequence(owner);
  seq_.Append(Tweens::Fade(blackScreen, screenFadeAmount, screenFadeTime))
      .Append(Tweens::Scale(panelTransform, restScale, panelScaleTime))
      .AppendCallback([this] { opening = false; });
  // Queued after the callback, so closing is already accepted while the parts pop in, 0.30 s after
  // the start with the default times.
  for (GameObject* part : scaleInOrder)
    if (part) seq_.Append(Tweens::Scale(part, 1.0f, otherScaleTime));
}

void PanelOpener::FinishOpening() {
  if (!opening) return;
  seq_.Complete();
  groupTween_.Complete();
  opening = false;
}

void PanelOpener::ForceClose() {
  FinishOpening();
  ClosePanel();
}

void PanelOpener::ClosePanel() {
  Prepare();
  if (!prepared_ || !panelTransform) return;
  // A panel still growing in stays open; one already closed or closing is left alone, so
  // the panel-closed event goes out once per close.
  if (opening || !panelOpen) return;
  KillAnimations();
  panelOpen = false;
  GameObject* backdrop = gameObject()->GetChild(0);
  auto finish = [this, backdrop] {
    backdrop->SetActive(false);
    GameEvents::Of(*this).PanelEventTrigger();
  };

  if (panelType == PanelType::Popup) {
    seq_ = Tweens::NewSequence(gameObject());
    // Each step is 0.05 s shorter than on opening, so the times must stay above 0.05. Two parts at
    // the defaults close in 4 x 0.10 = 0.40 s.
    for (GameObject* part : scaleInOrder)
      if (part) seq_.Append(Tweens::Scale(part, 0.0f, otherScaleTime - 0.05f));
    seq_.Append(Tweens::Scale(panelTransform, 0.0f, panelScaleTime - 0.05f))
        .Append(Tweens::Fade(blackScreen, 0, screenFadeTime - 0.05f))
        .AppendCallback(finish);
    return;
  }
  if (instant) {
    GameEvents::Of(*this).PanelEventTrigger();
    backdrop->SetActive(false);
    if (canvasGroup) canvasGroup->alpha = 0;
    return;
  }
  seq_ = Tweens::NewSequence(gameObject());
  seq_.Append(Tweens::Scale(panelTransform, 0.95f * restScale, 0.05f))
      .Append(Tweens::Scale(panelTransform, 4.0f * restScale, panelScaleTime - 0.05f))
      .AppendCallback(finish);
  // Lasts as long as the two scale steps together, so the body has faded out when the backdrop
  // goes.
  if (canvasGroup) groupTween_ = Tweens::Fade(canvasGroup, 0, panelScaleTime);
}

}  // namespace mm
