// ButtonAlert: the red badge that calls attention to a button (a quest ready, a new card).
// While shown it sways sideways, bobs up and rocks its icon, without end.
// Owns: the badge's animations. Relies on: Tweens.
#pragma once
#include "platform/scene/Component.h"
#include "platform/tweens/Tweens.h"

namespace mm {

class ButtonAlert : public ComponentT<ButtonAlert> {
 public:
  static constexpr float SWAY = 8;
  static constexpr float BOB = 6;
  static constexpr float ROCK_DEGREES = 20;

  GameObject* badge = nullptr;  // default: the first child
  GameObject* icon = nullptr;   // default: the badge's first child, or the badge
  bool forceOn = false;         // shown from the start
  bool isOn = false;

  void Toggle(bool _flag);

  void Awake() override;
  void Start() override;
  const char* TypeName() const override { return "ButtonAlert"; }

 private:
  void StartMotion();
  void StopMotion();
  TweenHandle sway_, bob_, rock_;
  Vec3 rest_;
  bool restKnown_ = false;
};

}  // namespace mm
