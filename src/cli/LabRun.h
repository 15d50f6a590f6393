// LabRun: one play style played through the real game. Each visit is a launch of the game on
// the style's save (the loading screen, the main scene, the bot at the controls for the visit's
// minutes) and ends the way a player leaves: the game quits. The time away passes on the
// game's own clock: the next launch starts that much later, and the game pays for the absence
// as it pays any player. Between two launches the process forgets everything a launch keeps in
// memory, as a new process would, so only the save carries over.
// Owns: the run's record. Relies on: LabBot, the engine, the headless backend and services.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cli/LabBot.h"
#include "cli/LabStyles.h"

namespace mm::lab {

// A moment of the run: seconds played since the start, and seconds of calendar since the
// midnight of day 1.
struct Moment {
  double played = 0;
  double calendar = 0;
  int Day() const { return static_cast<int>(calendar / 86400) + 1; }
};

struct Milestone {
  std::string what;  // "level 5", "Copper machine", "Iron prestige 1"
  Moment at;
};

struct Sample {
  Moment at;
  double cash = 0, income = 0, gems = 0;
  int level = 1;
  int rivalRank = 0;  // the player's place in the rivals league (1 is first; 0 without it)
  double earned = 0;  // cash earned over all time, the league's measure
};

struct LabRecord {
  std::string style, title;
  int days = 0;
  std::vector<Milestone> levels, machines, prestiges;
  // Each new machine level ("Iron level 7"): a new tier found, board cells and shop cards opened.
  std::vector<Milestone> machineLevels;
  std::vector<Sample> samples;  // every 2 minutes of play and at the end of each visit
  Journal journal;
  int visits = 0;
  int64_t frames = 0;
  double playedSeconds = 0;
  double wallSeconds = 0;  // how long the run took on this machine
};

struct RunSettings {
  std::string saveDir;    // made empty first
  std::string assetsDir;  // the game's data folder
  uint64_t seed = 1;
  int days = 7;
};

// Plays `_style` for the settings' days; nullopt with the reason when the game cannot start.
std::optional<LabRecord> RunStyle(const StyleBook& _book, const Style& _style,
                                  const RunSettings& _settings, std::string& _error);

}  // namespace mm::lab
