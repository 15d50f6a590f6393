// ClockMoves: the one table of clock moves that every day-based rule is checked against (the
// daily gems, the advert daily limits, the daily quests): whether each is a new calendar day.
// Owns: nothing. Relies on: DateTime.
#pragma once
#include <vector>

#include "platform/time/DateTime.h"

namespace mm {

struct ClockMove {
  const char* what;
  DateTime from, to;
  bool newDay;
};

inline std::vector<ClockMove> ClockMoves() {
  auto at = [](int _y, int _mo, int _d, int _h, int _mi, int _s = 0) {
    return DateTime::FromCivil(_y, _mo, _d, _h, _mi, _s);
  };
  return {
      {"later the same day", at(2026, 3, 14, 8, 0), at(2026, 3, 14, 22, 0), false},
      {"forward a minute across midnight", at(2026, 3, 14, 23, 59, 30), at(2026, 3, 15, 0, 0, 30),
       true},
      {"back a minute across midnight", at(2026, 3, 15, 0, 0, 30), at(2026, 3, 14, 23, 59, 30),
       false},
      {"a month later on the same day of the month", at(2026, 3, 14, 10, 0), at(2026, 4, 14, 10, 0),
       true},
      {"back a month to the same day of the month", at(2026, 4, 14, 10, 0), at(2026, 3, 14, 10, 0),
       false},
      {"a year later on the same date", at(2026, 3, 14, 10, 0), at(2027, 3, 14, 10, 0), true},
      {"a jump to the year 9999", at(2026, 3, 14, 10, 0), at(9999, 12, 31, 10, 0), true},
  };
}

}  // namespace mm
