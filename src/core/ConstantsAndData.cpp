// Material names and level titles. See ConstantsAndData.h.
#include "core/ConstantsAndData.h"

#include <algorithm>

namespace mm {

std::string ConstantsAndData::ReturnMaterialName(int _index) {
  switch (_index) {
    case 0: return "Iron";
    case 1: return "Copper";
    case 2: return "Gold";
    case 3: return "Diamond";
    default: return "ERROR";
  }
}

std::string ConstantsAndData::ReturnLevelTitle(int _level) {
  // The table size sets the cap, 38 entries giving 37, so appended titles need no change here.
  const int last = static_cast<int>(PLAYER_LEVEL_TITLES.size()) - 1;
  // Clamping comes before the unsigned cast: -5 becomes 1, "Newbie", instead of wrapping to a huge
  // index.
  return std::string(PLAYER_LEVEL_TITLES[static_cast<size_t>(std::clamp(_level, 1, last))]);
}

}  // namespace mm
