// MoveObject: drives a car along its road: every frame it moves by its axis times its speed.
// Owns: nothing. Relies on: game time.
#pragma once
#include "platform/math/Vec.h"
#include "platform/scene/Component.h"

namespace mm {

class MoveObject : public ComponentT<MoveObject> {
 public:
  Vec3 moveAxis{1, 0, 0};
  float speed = 1;
  static constexpr bool REUSED_IN_PLACE = true;  // plain values only
  void Update() override;
  const char* TypeName() const override { return "MoveObject"; }
};

}  // namespace mm
