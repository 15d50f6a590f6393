// PromptTrigger: the prompt's tap target. See PromptTrigger.h.
#include "merge/PromptTrigger.h"

#include "core/SceneContext.h"
#include "merge/MergePrompts.h"
#include "platform/scene/GameObject.h"
#include "tutorial/TutorialGuide.h"
#include "ui/UIMain.h"

namespace mm {

void PromptTrigger::OnMouseUpAsButton() {
  if (TutorialGuide::IsTutorialComponentDisabled(*this, -1)) return;
  if (SceneContext::Of(*this).Find<UIMain>() &&
      SceneContext::Of(*this).Find<UIMain>()->IsAnyInterfaceOpen())
    return;
  TapEventSource* source = tapEventManager;
  if (!source)
    if (GameObject* parent = gameObject()->parent())
      if (auto* prompts = parent->GetComponent<MergePrompts>()) source = prompts->tapEventManager;
  if (!source) return;
  ++presses;
  source->PromptPressed();
}

}  // namespace mm
