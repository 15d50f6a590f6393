// LabReport: what a lab run shows. The pacing figures the bands are judged on, a Markdown
// report (milestones, the bands, the days, what the bot did, the run's timing), the same
// figures as JSON for tests and tools, and a PNG of cash, income, gems and level over time,
// drawn with the art kit.
// Owns: nothing. Relies on: LabRun's record, the art kit (cairo).
#pragma once
#include <string>
#include <vector>

#include "cli/LabRun.h"

namespace mm::lab {

// The figures the pacing bands are about; -1 where the run never got there.
struct Pacing {
  double firstMergePlayed = -1;
  double copperPlayed = -1, goldPlayed = -1;
  double diamondPlayed = -1, diamondCalendar = -1;
  double firstPrestigePlayed = -1, firstPrestigeCalendar = -1;
  // The longest stretch of play between two unlocks (a player level, or a machine level: a new
  // tier, its cells and shop cards), within the first ten hours played, and where it ended.
  double longestWaitPlayed = 0;
  std::string longestWaitEnd;
  // The highest share the offline pay of a return was of what the same seconds of play earn at
  // the income the player left with (0 with no return).
  double offlineShareMax = 0;
  double offlineShareMedian = 0;
  // The longest stretch between two player levels alone, in the first ten hours.
  double longestLevelWaitPlayed = 0;
  // The cheapest prestige, in hours of the newest line's income (-1 with no prestige).
  double cheapestPrestigeHours = -1;
  // The least play between two prestiges of one line (-1 when none was prestiged twice).
  double shortestClimbBackPlayed = -1;
  // The rivals league: the player's first place on the board, and where it stands at the end
  // of each day (0 where the run has no league or no play that day).
  int rivalRankStart = 0;
  std::vector<int> rivalRankByDay;
};
Pacing Evaluate(const LabRecord& _record);

// "0 min 39 s", "1 h 49 min".
std::string FormatPlayed(double _seconds);
// "day 4, 10:34".
std::string FormatCalendar(double _seconds);

// Writes DIR/<style>.md, DIR/<style>.json and DIR/<style>.png; false with the reason.
bool WriteStyleReport(const LabRecord& _record, const std::string& _dir, std::string& _error);

}  // namespace mm::lab
