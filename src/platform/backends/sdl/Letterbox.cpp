// Letterbox fitting and the window-to-game point mapping (see Letterbox.h).
#include "platform/backends/sdl/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace mm::sdl {

// Turns an output size and an aspect into a centred game area, then carries window points through
// that area into game pixels. The three functions depend on their arguments alone and check for
// empty sizes before any division.
GameArea FitAspect(int outW, int outH, float aspect) {
  if (outW <= 0 || outH <= 0 || !(aspect > 0)) return {0, 0, std::max(outW, 0), std::max(outH, 0)};
  int w = outW, h = static_cast<int>(std::lround(outW / aspect));
  // Full width is tried first: 1000 x 1000 at aspect 0.5 wants a height of 2000, so the height
  // becomes 1000, the width 500 and x 250.
  if (h > outH) {
    h = outH;
    w = static_cast<int>(std::lround(outH * aspect));
  }
  // A rounding pixel is not worth a bar.
  if (std::abs(w - outW) <= 1) w = outW;
  if (std::abs(h - outH) <= 1) h = outH;
  w = std::clamp(w, 1, outW);
  h = std::clamp(h, 1, outH);
  return {(outW - w) / 2, (outH - h) / 2, w, h};
}

float PortraitAspect(int width, int height) {
  if (width <= 0 || height <= 0 || width > height) return 9.0f / 16.0f;
  return static_cast<float>(width) / static_cast<float>(height);
}

std::optional<Vec2> WindowToGame(Vec2 window, Vec2 pixelScale, const GameArea& area,
                                 OutsidePolicy outside) {
  if (area.width <= 0 || area.height <= 0) return std::nullopt;
  const float px = (window.x + 0.5f) * pixelScale.x - static_cast<float>(area.x);
  const float py = (window.y + 0.5f) * pixelScale.y - static_cast<float>(area.y);
  const float w = static_cast<float>(area.width), h = static_cast<float>(area.height);
  const bool inside = px >= 0 && px <= w && py >= 0 && py <= h;
  if (!inside && outside == OutsidePolicy::Ignore) return std::nullopt;
  const float cx = std::clamp(px, 0.0f, w), cy = std::clamp(py, 0.0f, h);
  // Flips y: with h = 100, a point 10 below the top comes out as 90.
  return Vec2{cx, h - cy};
}

}  // namespace mm::sdl
