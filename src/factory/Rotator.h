// Rotator: turns its object steadily about the view axis (windmills, fans, signs), and pops it
// in from nothing whenever it is shown.
// Owns: nothing. Relies on: game time, tweens.
#pragma once
#include "platform/scene/Component.h"

namespace mm {

class Rotator : public ComponentT<Rotator> {
 public:
  static constexpr float POP_SECONDS = 0.35f;
  float rotSpeed = 30;  // degrees per second
  void OnEnable() override;
  void Update() override;
  const char* TypeName() const override { return "Rotator"; }
};

}  // namespace mm
