// FloorCameraStart: puts the world camera where a new session first looks — the shop and the
// Iron line — once the scene starts. The world scroller takes the camera over from there.
// Owns: nothing. Relies on: the engine's camera.
#pragma once
#include "platform/camera/Camera.h"
#include "platform/scene/Component.h"

namespace mm {

class FloorCameraStart : public ComponentT<FloorCameraStart> {
 public:
  float startY = 0;
  void Start() override {
    const Vec3 p = Camera::position();
    Camera::SetPosition({p.x, startY, p.z});
  }
  const char* TypeName() const override { return "FloorCameraStart"; }
};

}  // namespace mm
