// Where the game sits inside the window, and where a mouse point lands in the game. The game
// keeps its portrait aspect whatever shape the window takes: it fills the largest rectangle of
// that aspect that fits the renderer's output, centred, with bars around it. These are pure
// functions (no SDL) so the mapping can be tested by table.
#pragma once
#include <optional>

#include "platform/math/Vec.h"

namespace mm::sdl {

// The game area inside the renderer's output, in output pixels, origin top-left (SDL's).
struct GameArea {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const GameArea&) const = default;
};

// The largest rectangle of `aspect` (width / height) inside outW x outH, centred. A window
// that is already of that aspect (to a pixel) is used whole.
GameArea FitAspect(int outW, int outH, float aspect);

// The aspect the game keeps for a requested window size: its own when it is portrait (or
// square), 9:16 when someone asks for a landscape window.
float PortraitAspect(int width, int height);

enum class OutsidePolicy { Ignore, Clamp };

// A point in window coordinates (SDL's logical units, y down) to game pixels (lower-left
// origin, y up). `pixelScale` is output pixels per window unit (2 on a high-density screen).
// The point is taken at the centre of the pixel it names. Outside the game area: nothing
// with Ignore, the nearest edge with Clamp.
std::optional<Vec2> WindowToGame(Vec2 window, Vec2 pixelScale, const GameArea& area,
                                 OutsidePolicy outside);

}  // namespace mm::sdl
