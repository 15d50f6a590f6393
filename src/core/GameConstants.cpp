// Material names and level titles. See GameConstants.h.
#include "core/GameConstants.h"

#include <algorithm>

namespace mm {

std::string GameConstants::ReturnMaterialName(int _index) {
  switch (_index) {
    case 0: return "Iron";
    case 1: return "Copper";
    case 2: return "Gold";
    case 3: return "Diamond";
    default: return "ERROR";
  }
}

std::string GameConstants::ReturnLevelTitle(int _level) {
  const int last = static_cast<int>(PLAYER_LEVEL_TITLES.size()) - 1;
  return std::string(PLAYER_LEVEL_TITLES[static_cast<size_t>(std::clamp(_level, 1, last))]);
}

}  // namespace mm
