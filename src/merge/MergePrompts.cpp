// MergePrompts: the tap-bonus prompt. See MergePrompts.h.
#include "merge/MergePrompts.h"

#include "core/DesignEvents.h"
#include "core/SceneContext.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/UI.h"
#include "rewards/TapEventsManager.h"
#include "tutorial/TutorialGuide.h"
#include "ui/UIMain.h"

namespace mm {

// Shows the tap-bonus bubble and takes it away again: ActivateNotification starts the pops,
// UpdatePromptStatus moves the ring and spinner, and PressPrompt hands a press to the
// TapEventsManager. `notifActive` ties them together, since HideAfterPop reads it after its wait
// and UpdatePromptStatus shows the bubble again, with the type kept in `shown_`, when it is false.
void MergePrompts::Awake() {
  SceneContext::Of(*this).Provide(this);
  if (prompt) prompt->SetActive(false);
}

void MergePrompts::OnDestroy() { SceneContext::Of(*this).Withdraw(this); }

// A bonus may already be running when the view wakes, so its prompt is brought up here.
void MergePrompts::OnEnable() {
  const TapEventsManager* visitors = SceneContext::Of(*this).Find<TapEventsManager>();
  if (visitors && visitors->TapBonusActive() && visitors->mergePromptActive &&
      visitors->PromptShowCurrTime() > 0)
    ActivateNotification(true, visitors->CurrPrompt().theType);
}

void MergePrompts::ActivateNotification(bool _flag, PromptType _type) {
  if (!prompt) return;
  // Indexes arrays of TYPES entries, so a type's value must stay below 4.
  const size_t t = static_cast<size_t>(_type);
  if (_flag) {
    shown_ = _type;
    if (progressFill) progressFill->color = circleColors[t];
    if (promptImage) promptImage->picture = promptSprites[t];
    prompt->SetActive(true);
    if (auto* r = prompt->GetComponent<RectTransform>()) r->anchoredPosition = positions[t];
    prompt->transform.localScale = Vec3{0, 0, 1};
    // Old tweens on the same scale would fight the new pop.
    bounce_.Kill();
    pop_.Kill();
    pop_ = Tweens::NewSequence(prompt);
    pop_.Append(Tweens::Scale(prompt, 1.2f, 0.15f)).Append(Tweens::Scale(prompt, 1.0f, 0.1f));
    GameObject* p = prompt;
    // The bounce loops without end, so it starts only after the pop and runs until killed.
    pop_.AppendCallback([this, p] {
      bounce_ = Tweens::NewSequence(p);
      bounce_.Append(Tweens::Scale(p, 1.1f, 0.35f)).SetLoops(-1, LoopType::Yoyo);
    });
    if (promptImage) promptImage->gameObject()->transform.localScale = Vec3{0.8f, 0.8f, 1};
    if (SceneContext::Of(*this).Find<UIMain>() &&
        SceneContext::Of(*this).Find<UIMain>()->IsAnyInterfaceOpen())
      SendDesignEvent(SEEN_EVENT, 1);
    notifActive = true;
    return;
  }
  // A pop still running stops where it is; the pop out starts from there.
  pop_.Kill();
  bounce_.Kill();
  pop_ = Tweens::NewSequence(prompt);
  GameObject* p = prompt;
  // 0.1 + 0.15 s equals POP_OUT_SECONDS, the wait in HideAfterPop; change them together.
  pop_.Append(Tweens::Scale(prompt, 1.2f, 0.1f)).Append(Tweens::Scale(prompt, 0.0f, 0.15f));
  notifActive = false;
  // Asleep with the closed view: no pop to watch, it is simply hidden.
  if (!gameObject()->activeInHierarchy()) {
    pop_.Kill();
    p->SetActive(false);
    return;
  }
  StartCoroutine(HideAfterPop(p));
}

Routine MergePrompts::HideAfterPop(GameObject* _prompt) {
  co_await WaitForSeconds{POP_OUT_SECONDS};
  // Turned on again meanwhile: it stays.
  if (!notifActive) _prompt->SetActive(false);
}

void MergePrompts::UpdatePromptStatus(float _perc) {
  if (!notifActive) ActivateNotification(true, shown_);
  if (progressFill) progressFill->fillAmount = _perc;
  if (spinTransform)
    spinTransform->transform.localRotation += SPIN_DEGREES_PER_SECOND * Time::deltaTime();
}

void MergePrompts::PressPrompt() {
  if (TutorialGuide::IsTutorialComponentDisabled(*this, -1)) return;
  if (TapEventsManager* visitors = SceneContext::Of(*this).Find<TapEventsManager>())
    visitors->PromptPressed(false);
}

}  // namespace mm
