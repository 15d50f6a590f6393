// SatisfyingButton: the squeeze of a pressed button. It shrinks to 0.8 while the pointer holds
// it and springs back on release; each change stops the other animation first.
// Owns: its press animation. Relies on: Button (its pressed state), Tweens.
#pragma once
#include "platform/math/Vec.h"
#include "platform/scene/Component.h"
#include "platform/tweens/Tweens.h"

namespace mm {

class Button;

class SatisfyingButton : public ComponentT<SatisfyingButton> {
 public:
  static constexpr float PRESSED_SCALE = 0.8f;

  void OnPointerDown();
  void OnPointerUp();
  // Tints the label (and its outline, if it has one) with the mean of `_topColor` and grey.
  void SetupColors(Color _topColor);

  void Update() override;
  const char* TypeName() const override { return "SatisfyingButton"; }

 private:
  TweenHandle down_, up_;
  bool wasPressed_ = false;
};

}  // namespace mm
