// NotchSupport: anchors from the safe area. See NotchSupport.h.
#include "ui/NotchSupport.h"

#include "platform/camera/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UI.h"

namespace mm {

// Turns the safe area from pixels into anchor fractions: an area starting at x 100 on a 1000-wide
// screen gives 0.1.
void NotchSupport::ApplySafeArea() {
  const Rect area = Screen::safeArea();
  if (area == lastSafeArea) return;
  auto* rect = gameObject()->GetComponent<RectTransform>();
  const float w = static_cast<float>(Screen::width());
  const float h = static_cast<float>(Screen::height());
  if (!rect || w <= 0 || h <= 0) return;
  rect->anchorMin = {area.x / w, area.y / h};
  rect->anchorMax = {(area.x + area.width) / w, (area.y + area.height) / h};
  // Stored only once the anchors are set, so a try without a rectangle or screen size is repeated.
  lastSafeArea = area;
}

}  // namespace mm
