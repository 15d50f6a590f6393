// TutorialMask: the highlight of a tutorial step, one over the world and one over the
// interface: the screen darkens around a clear window on the step's target (the start, or
// start and end together for a drag), and the dark part takes the taps, so only what the
// window frames can be used. Like the hand it finds its targets again every frame; with none
// to frame it shows nothing and blocks nothing.
// Owns: the step's targets. Relies on: TutorialTargets, four dark panels and a rim built
// under it (TutorialScene), its canvas.
#pragma once
#include <array>
#include <optional>

#include "platform/math/Vec.h"
#include "platform/scene/Component.h"
#include "tutorial/TutorialSteps.h"

namespace mm {

class Image;

class TutorialMask : public ComponentT<TutorialMask> {
 public:
  // The window around one target is this much larger than the target.
  static constexpr float SINGLE_SIZE = 1.2f;
  // Pixels of margin around the two targets of a drag.
  static constexpr float PATH_MARGIN = 0.1f;

  // The window, in screen pixels, around the resolved start and (optional) end.
  static Rect WindowFor(const Rect& _start, const std::optional<Rect>& _end);

  static constexpr float RIM = 8;  // canvas units: the width of the window's bright rim

  std::array<Image*, 4> shades{};  // above, below, left and right of the window
  std::array<Image*, 4> rims{};    // the bright rim: its top, bottom, left and right

  void SetGameobject(const TutorialTarget& _start);
  void SetTween(const TutorialTarget& _start, const TutorialTarget& _end);
  void Hide();

  std::optional<Rect> window() const { return window_; }

  void Update() override;
  const char* TypeName() const override { return "TutorialMask"; }

 private:
  TutorialTarget start_, end_;
  std::optional<Rect> window_;
};

}  // namespace mm
