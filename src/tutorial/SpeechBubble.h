// SpeechBubble: the tutorial's speech bubble: the step's text and, on a step that waits for
// the player to read it, the next button (`Tutorial/Next`). It sits in the band of the screen
// away from what the step points at (the top half when the target is low, else the bottom),
// so it never covers the thing it talks about.
// Owns: nothing but its placing. Relies on: its text, button and picture (TutorialScene).
#pragma once
#include <optional>
#include <string>

#include "platform/math/Vec.h"
#include "platform/scene/Component.h"

namespace mm {

class Text;
class GameObject;

class SpeechBubble : public ComponentT<SpeechBubble> {
 public:
  // Canvas units between the bubble and the screen's edge: over the top bar, or above the
  // bottom bar.
  static constexpr float TOP_MARGIN = 24, BOTTOM_MARGIN = 230;
  // Where the next button's middle sits, in from the bubble's lower right corner.
  static constexpr Vec2 NEXT_INSET{150, 40};

  Text* bubbleText = nullptr;
  GameObject* nextButton = nullptr;

  // Shown exactly when `_newState` is true.
  void DisplaySpeechBubble(bool _oldState, bool _newState);
  void SetText(const std::string& _text);
  void ShowNext(bool _show);
  // Keeps clear of the step's target (screen pixels): at the top or the bottom, whichever
  // covers less of it; low when there is none.
  void PlaceAwayFrom(const std::optional<Rect>& _target);

  const std::string& text() const;
  bool shown() const;
  const char* TypeName() const override { return "SpeechBubble"; }
};

}  // namespace mm
