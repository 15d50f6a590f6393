// MergePrompts: the tap-bonus prompt of the merge view — a bubble with a progress ring, a
// spinner and the bonus's picture, popped in at the bonus type's place and bouncing until the
// bonus ends. The tap-bonus manager drives it (through its links); a press is reported back to
// the manager, found through the scene context when pressed.
// Owns: the prompt's pops and bounce. Relies on: the scene context (it provides itself there;
// finds TapEventsManager and UIMain), TutorialGuide, the analytics service, Tweens.
#pragma once
#include <array>
#include <functional>
#include <string>

#include "platform/math/Vec.h"
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"
#include "platform/tweens/Tweens.h"
#include "rewards/TapEventsPrompt.h"

namespace mm {

class Image;

class MergePrompts : public ComponentT<MergePrompts> {
 public:
  static constexpr int TYPES = 4;
  static constexpr float SPIN_DEGREES_PER_SECOND = 50.0f;
  static constexpr float POP_OUT_SECONDS = 0.25f;
  static constexpr const char* SEEN_EVENT = "Monetisation: Merge Machine Notification Seen";

  GameObject* prompt = nullptr;
  Image* progressFill = nullptr;
  GameObject* spinTransform = nullptr;
  Image* promptImage = nullptr;
  std::array<std::string, TYPES> promptSprites{};
  std::array<Vec2, TYPES> positions{};
  std::array<Color, TYPES> circleColors{};
  bool notifActive = false;

  void ActivateNotification(bool _flag, PromptType _type);
  void UpdatePromptStatus(float _perc);
  void PressPrompt();

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  const char* TypeName() const override { return "MergePrompts"; }

 private:
  Routine HideAfterPop(GameObject* _prompt);
  Sequence pop_, bounce_;
  PromptType shown_ = PromptType::Parachute;
};

}  // namespace mm
