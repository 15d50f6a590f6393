// SatisfyingButton: press feedback. See SatisfyingButton.h.
#include "ui/SatisfyingButton.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/UI.h"

namespace mm {

// Polls the button and acts only when its pressed state changes, so a held button starts one
// shrink and its release one return. A missing button counts as released.
void SatisfyingButton::Update() {
  auto* button = gameObject()->GetComponent<Button>();
  const bool pressed = button && button->pressed();
  if (pressed && !wasPressed_) OnPointerDown();
  if (!pressed && wasPressed_) OnPointerUp();
  wasPressed_ = pressed;
}

void SatisfyingButton::OnPointerDown() {
  auto* button = gameObject()->GetComponent<Button>();
  // A disabled button does not shrink, though its release still eases the scale to 1.
  if (button && !button->interactable) return;
  up_.Kill();
  down_.Kill();
  down_ = Tweens::Scale(gameObject(), PRESSED_SCALE, 0.1f);
}

void SatisfyingButton::OnPointerUp() {
  down_.Kill();
  up_.Kill();
  up_ = Tweens::Scale(gameObject(), 1.0f, 0.05f);
}

void SatisfyingButton::SetupColors(Color _topColor) {
  auto* label = gameObject()->GetComponentInChildren<Text>(true);
  if (!label) return;
  const Color grey{0.5f, 0.5f, 0.5f, 1};
  const Color mean = Color::Lerp(_topColor, grey, 0.5f);
  // A red of 1 becomes 0.75 and 0 becomes 0.25; label and outline each keep their own alpha.
  label->color = Color{mean.r, mean.g, mean.b, label->color.a};
  if (label->outline) label->outlineColor = Color{mean.r, mean.g, mean.b, label->outlineColor.a};
}

}  // namespace mm
