// RawBGScroller: an endlessly drifting pattern behind a screen. It moves the texture window
// of its background sprite a little every frame, keeping the window 3.1 x 6.21 pattern tiles
// large, so the pattern slides without a seam.
// Owns: nothing. Relies on: game time, the sprite's texture window.
#pragma once
#include "platform/math/Vec.h"
#include "platform/scene/Component.h"

namespace mm {

class SpriteRenderer;

class RawBGScroller : public ComponentT<RawBGScroller> {
 public:
  static constexpr Vec2 WINDOW_SIZE{3.1f, 6.21f};
  float xScrollSpeed = -0.05f;  // tiles per second
  float yScrollSpeed = 0.05f;
  SpriteRenderer* background = nullptr;  // the object's own sprite when not set

  void Awake() override;
  void Update() override;
  const char* TypeName() const override { return "RawBGScroller"; }
};

}  // namespace mm
