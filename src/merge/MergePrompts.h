// MergePrompts: the tap-bonus prompt of the merge view — a bubble with a progress ring, a
// spinner and the bonus's picture, popped in at the bonus type's place and bouncing until the
// bonus ends. The tap-bonus manager drives it; a press is reported back to it.
// Owns: the prompt's pops and bounce. Relies on: TutorialGuide, UIMain (open panels), the
// analytics service, Tweens.
#pragma once
#include <array>
#include <functional>
#include <string>

#include "platform/math/Vec.h"
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"
#include "platform/tweens/Tweens.h"

namespace mm {

class Image;

enum class PromptType { Parachute = 0, Sun = 1, Investor = 2, Influencer = 3 };

// What the view asks of the tap-bonus manager.
class TapEventSource {
 public:
  virtual ~TapEventSource() = default;
  virtual bool TapBonusRunning() const = 0;
  virtual float PromptTime() const = 0;
  virtual PromptType CurrentPromptType() const = 0;
  virtual void PromptPressed() = 0;
};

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
  TapEventSource* tapEventManager = nullptr;
  bool notifActive = false;

  void ActivateNotification(bool _flag, PromptType _type);
  void UpdatePromptStatus(float _perc);
  void PressPrompt();

  void Awake() override;
  void OnEnable() override;
  const char* TypeName() const override { return "MergePrompts"; }

 private:
  Routine HideAfterPop(GameObject* _prompt);
  Sequence pop_, bounce_;
  PromptType shown_ = PromptType::Parachute;
};

}  // namespace mm
