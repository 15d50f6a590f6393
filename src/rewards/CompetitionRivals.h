// CompetitionRivals: the league's rival companies — name, motto, logo, start amount and growth
// per second — read from assets/rivals.json (see docs/economy.md, "The rivals league"). A file
// that cannot be read, or any rival that breaks a rule (exactly RIVAL_COUNT rivals, a name
// and a logo, a start amount and a rate of 0 or more), is reported and gives no rivals: the
// league then ranks nobody rather than rank the player against half a table.
// Owns: the parsed rivals. Relies on: DataFile.
#pragma once
#include <string>
#include <vector>

#include "rewards/Competition.h"

namespace mm {

struct CompetitionRivals {
  static constexpr int RIVAL_COUNT = 33;
  static constexpr const char* FILE = "rivals.json";
  static constexpr const char* FAIL_MESSAGE = "Rivals not loaded:";

  std::vector<Competition> rivals;

  // From the data folder; no rivals (and an error event) when the file is unusable.
  static CompetitionRivals Load();
  // From text; false with the reason in `_error` (the list is then empty).
  static bool Parse(const std::string& _text, CompetitionRivals& _out, std::string& _error);
};

}  // namespace mm
