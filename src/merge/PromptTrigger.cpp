// PromptTrigger: the prompt's tap target. See PromptTrigger.h.
#include "merge/PromptTrigger.h"

#include "core/SceneContext.h"
#include "rewards/TapEventsManager.h"
#include "tutorial/TutorialGuide.h"
#include "ui/ScreenScroller.h"
#include "ui/UIMain.h"

namespace mm {

void PromptTrigger::OnMouseUpAsButton() {
  // The checks that can refuse a tap come before the manager is looked up, so a refused tap
  // changes nothing.
  if (TutorialGuide::IsTutorialComponentDisabled(*this, -1)) return;
  if (SceneContext::Of(*this).Find<UIMain>() &&
      SceneContext::Of(*this).Find<UIMain>()->IsAnyInterfaceOpen())
    return;
  if (ScreenScroller::IsWorldScrolling()) return;
  TapEventsManager* visitors = SceneContext::Of(*this).Find<TapEventsManager>();
  if (!visitors) return;
  // Counted only once a manager is there to receive the press, so the number matches the calls to
  // PromptPressed made here.
  ++presses;
  visitors->PromptPressed(true);
}

}  // namespace mm
