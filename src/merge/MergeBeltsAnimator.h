// MergeBeltsAnimator: keeps the merge view's belt animations at the factory's belt speed, so
// the lane over the production row runs as fast as the belts on the floor.
// Owns: nothing. Relies on: Animator, PlayerStats (belt rate).
#pragma once
#include <vector>

#include "platform/scene/Component.h"

namespace mm {

class Animator;

class MergeBeltsAnimator : public ComponentT<MergeBeltsAnimator> {
 public:
  std::vector<Animator*> belts;  // empty: the animators of this object's children

  void Start() override;
  void Update() override;
  const char* TypeName() const override { return "MergeBeltsAnimator"; }
};

}  // namespace mm
