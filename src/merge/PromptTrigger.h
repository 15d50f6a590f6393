// PromptTrigger: the tap target of the visitor in the world. A tap released over it reports
// the press to the scene's tap-bonus manager (found through the scene context at the tap),
// unless a tutorial step restricts the board, a menu or pop-up covers the world, or the finger
// was dragging the world.
// Owns: nothing. Relies on: the scene context (TapEventsManager, UIMain), TutorialGuide,
// ScreenScroller (drag or tap).
#pragma once
#include "platform/scene/Component.h"

namespace mm {

class PromptTrigger : public ComponentT<PromptTrigger> {
 public:
  int presses = 0;  // reported presses, for the state dump

  void OnMouseUpAsButton() override;
  const char* TypeName() const override { return "PromptTrigger"; }
};

}  // namespace mm
