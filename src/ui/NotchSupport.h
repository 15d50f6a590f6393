// NotchSupport: keeps the top-level interface rectangle inside the screen's safe area (clear
// of notches and rounded corners), checked every frame because the area changes when the
// device turns or a window is resized.
// Owns: the last area applied. Relies on: Screen, RectTransform.
#pragma once
#include "platform/math/Vec.h"
#include "platform/scene/Component.h"

namespace mm {

class NotchSupport : public ComponentT<NotchSupport> {
 public:
  Rect lastSafeArea{0, 0, 0, 0};

  void ApplySafeArea();
  void Awake() override { ApplySafeArea(); }
  void Update() override { ApplySafeArea(); }
  const char* TypeName() const override { return "NotchSupport"; }
};

}  // namespace mm
