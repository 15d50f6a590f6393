// UIStyle: the look of one production line's screens (the merge view, the extractor panel,
// the shop lists and the reward pop-ups tint themselves with the entry of their machine).
// Owns: nothing. Relies on: the engine's colour type.
#pragma once
#include <array>
#include <string>

#include "platform/math/Vec.h"

namespace mm {

struct UIStyle {
  std::string backgroundSprite;  // picture id of the screen's backdrop
  Color bgColor;
  Color popUpBgColor;
  Color tileColor;
  std::array<Color, 3> cogColors;
  Color otherColour;
  Color bgColorFrame;
};

}  // namespace mm
