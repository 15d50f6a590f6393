// PromptTrigger: the tap target of the tap-bonus prompt in the world. A tap released over it
// reports the press to the tap-bonus manager of its parent, unless a tutorial step restricts
// the board or a menu or pop-up covers the world.
// Owns: nothing. Relies on: MergePrompts (TapEventSource), TutorialGuide, UIMain.
#pragma once
#include "platform/scene/Component.h"

namespace mm {

class TapEventSource;

class PromptTrigger : public ComponentT<PromptTrigger> {
 public:
  TapEventSource* tapEventManager = nullptr;  // empty: the parent's MergePrompts' source
  int presses = 0;                            // reported presses, for the state dump

  void OnMouseUpAsButton() override;
  const char* TypeName() const override { return "PromptTrigger"; }
};

}  // namespace mm
