// MergeCashText: the "+amount" texts that rise over a production slot when it earns. Its child
// texts are reused in turn: each one shown goes to the back of the queue at once, so a burst
// of earnings with more texts than it owns restarts the oldest.
// Owns: the queue of its child texts. Relies on: Currency (short form), Tweens, the scene
// context (it provides itself; the scene connects the controller's cash-text link to it).
#pragma once
#include <deque>

#include "platform/math/Vec.h"
#include "platform/scene/Component.h"

namespace mm {

class Text;

class MergeCashText : public ComponentT<MergeCashText> {
 public:
  static constexpr float RISE = 150.0f;
  static constexpr float RISE_SECONDS = 1.0f;
  static constexpr float FADE_AFTER = 0.5f;
  static constexpr float FADE_SECONDS = 0.5f;

  std::deque<Text*> queue;

  // `_position` is a world position; it is shown where the camera sees it.
  void TriggerCashText(double _amount, Vec3 _position);
  // The same at a place on the text holder's canvas (canvas units).
  Text* ShowAt(double _amount, Vec2 _canvasPosition);

  void Awake() override;
  void OnDestroy() override;
  const char* TypeName() const override { return "MergeCashText"; }
};

}  // namespace mm
