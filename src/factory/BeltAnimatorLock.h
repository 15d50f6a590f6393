// BeltAnimatorLock: the slat animations of one line's belts. They stand still while the line
// is locked; from the player level that opens the line's machine they run, at the belt speed
// of the moment.
// Owns: nothing (the animations belong to the belt pieces). Relies on: PlayerStats (level,
// belt rate), the production-line directory, Balancing (the unlock level without a machine).
#pragma once
#include <vector>

#include "platform/scene/Component.h"

namespace mm {

class Animator;

class BeltAnimatorLock : public ComponentT<BeltAnimatorLock> {
 public:
  int machine = 0;  // the line's material index
  std::vector<Animator*> animators;
  bool animating = false;

  // Keeps an animation, stopped until the line opens.
  void Add(Animator* _animator);
  int LevelRequirement() const;

  void Update() override;
  void OnCloned(const CloneMap& _map) override;
  const char* TypeName() const override { return "BeltAnimatorLock"; }
};

}  // namespace mm
