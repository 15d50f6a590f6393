// Competition: one entry of the rivals league, a rival company or the player's own factory.
// Plain data: the scene sets every field but `earnings`, which the league works out each time
// the board is shown.
// Owns: nothing. Relies on: nothing.
#pragma once
#include <string>

namespace mm {

struct Competition {
  std::string name;   // a rival's company name; the player's card shows "player_name"
  std::string motto;  // a rival's motto; the player's card has none
  double earnings = 0;
  double earningsPerSecond = 0;  // a rival's growth per second since the founding time
  double startCash = 0;          // a rival's figure at the founding time
  std::string logo;              // picture id
  bool isPlayer = false;
};

}  // namespace mm
