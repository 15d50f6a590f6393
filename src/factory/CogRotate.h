// CogRotate: a group of cog pictures in the merge view that the view turns a step each frame
// while its slot produces (a step per frame, not per second: a slower device turns its cogs
// slower, as designed). The battery boost makes the steps six times larger.
// Owns: nothing. Relies on: the battery boost's hook.
#pragma once
#include "platform/math/Vec.h"
#include "platform/scene/Component.h"

namespace mm {

class CogRotate : public ComponentT<CogRotate> {
 public:
  static constexpr float BOOST_FACTOR = 6.0f;
  float speed = 1;      // degrees per call
  float direction = 1;  // +1 about the view axis, -1 the other way
  bool autoColor = false;

  void RotateGog();
  // Tints the group's first picture with `_shadow` when autoColor is set; `_top` is the
  // colour of the face, which keeps its own picture.
  void SetColours(Color _shadow, Color _top);
  const char* TypeName() const override { return "CogRotate"; }
};

}  // namespace mm
