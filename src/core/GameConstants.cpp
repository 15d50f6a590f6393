// Material names and level titles. See GameConstants.h.
#include "core/GameConstants.h"
#include "core/Material.h"

#include <algorithm>

namespace mm {

std::string GameConstants::ReturnMaterialName(int _index) {
  return IsMaterialIndex(_index) ? std::string(MaterialName(MaterialAt(_index))) : "ERROR";
}

// Takes its upper bound from the table: 38 titles give last = 37, so level 50 reads entry 37 and
// level -5 reads entry 1.
std::string GameConstants::ReturnLevelTitle(int _level) {
  const int last = static_cast<int>(PLAYER_LEVEL_TITLES.size()) - 1;
  return std::string(PLAYER_LEVEL_TITLES[static_cast<size_t>(std::clamp(_level, 1, last))]);
}

}  // namespace mm
