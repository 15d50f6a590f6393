// The command line of mergemill, parsed and checked before anything is written.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/backends/Backend.h"
#include "platform/time/DateTime.h"

namespace mm {

struct Options {
  bool help = false;
  bool version = false;
  std::string
      saveDir;  // resolved: --save-dir, $XDG_DATA_HOME/mergemill or ~/.local/share/mergemill
  bool headless = false;
  std::optional<double> seconds;  // run this much game time, then quit
  std::optional<DateTime> now;    // scripted clock start (local time)
  int utcOffsetMinutes = 0;
  bool utcOffsetGiven = false;
  std::optional<uint64_t> seed;
  std::string scriptPath;
  std::string dumpStatePath;
  int width = 540, height = 960;
  bool sizeGiven = false;
  std::string screenshotPath;
  std::string frameTimesPath;
  std::string artSheetPath;
  RendererRequest renderer = RendererRequest::Auto;
  // Recording (Recorder.h): the run written down as a script that replays it.
  std::string recordPath;
  // The balance lab: play a style for some days and write its report (LabCommand).
  std::string simulateStyle;
  int simulateDays = 7;
  std::string reportDir;
  // Save transfer: each does its one job on the save folder and exits, without running the game.
  std::string exportSavePath;
  std::string importSavePath;
  // The tutorial: write a save just past the intro into this folder and exit.
  std::string newSavePastIntroDir;
};

// Parses argv; on error returns nullopt and sets `error` to a message naming the bad flag.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
std::string UsageText();
std::string DefaultSaveDir();

}  // namespace mm
