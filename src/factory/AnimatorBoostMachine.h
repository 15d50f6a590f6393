// AnimatorBoostMachine: the battery machine's scenery. At rest it shows the flat battery and
// keeps still; while the battery boost runs it shows the charged battery, runs its
// animations, shows its two extra animated parts and shakes gently.
// Owns: the shake (built paused, kept). Relies on: the battery boost's hook, tweens.
#pragma once
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/tweens/Tweens.h"

namespace mm {

class Animator;
class GameObject;
class SpriteRenderer;

class AnimatorBoostMachine : public ComponentT<AnimatorBoostMachine> {
 public:
  static constexpr float SHAKE_STRENGTH = 4.0f;
  static constexpr float SHAKE_SECONDS = 50.0f;
  static constexpr int SHAKE_VIBRATO = 30;
  static constexpr float SHAKE_RANDOMNESS = 30.0f;

  std::vector<Animator*> animators;  // the first always shown; the second and third only boosted
  GameObject* ps = nullptr;          // only ever hidden
  SpriteRenderer* mainSprite = nullptr;
  std::vector<std::string> sprites;  // resting and boosted pictures
  Sequence shakeSeq;

  bool boosted() const { return boosted_; }
  void Awake() override;
  void Update() override;
  const char* TypeName() const override { return "AnimatorBoostMachine"; }

 private:
  void Show(bool _boosted);
  bool boosted_ = false;
};

}  // namespace mm
