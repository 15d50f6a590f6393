// NotificationAnimation: one on-screen notification view, a dark toast with a message. Fired,
// it pops up while rising 30 units over two seconds, fades from the first second on and
// shrinks away at 2.1 s, then hides. Firing it again restarts it with the new message.
// The view's first child is the toast (its backdrop), the second the message text.
// Owns: its two animations. Relies on: Tweens.
#pragma once
#include <string>

#include "platform/scene/Component.h"
#include "platform/tweens/Tweens.h"

namespace mm {

class Text;
class Image;

class NotificationAnimation : public ComponentT<NotificationAnimation> {
 public:
  static constexpr float BACKDROP_ALPHA = 0.9f;  // deep enough for white text on any floor
  static constexpr float RISE = 30;

  Text* messageText = nullptr;
  Image* shadowBG = nullptr;
  Sequence seq;   // grow, rise, shrink
  Sequence seq2;  // wait, fade

  void FireNotification(const std::string& _message);

  void Awake() override;
  void OnCloned(const CloneMap& _map) override;
  const char* TypeName() const override { return "NotificationAnimation"; }
};

}  // namespace mm
