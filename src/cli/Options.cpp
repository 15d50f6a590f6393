// Command-line parsing: every flag checked, nothing touched on disk.
#include "cli/Options.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include <unistd.h>

#include "cli/TextNumbers.h"

namespace mm {
namespace {
// The longest side of a window or screenshot: past this a frame costs seconds and a gigabyte.
constexpr int MAX_SIZE = 4096;

// from_chars stops at the first character it can't use and still reports success, so the end
// pointer must also reach the end of the text: "12x" is refused. So are "-1", "+5", an empty text
// and a number too big for 64 bits.
bool ParseUint64(const std::string& s, uint64_t& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size() && !s.empty();
}
// Works as ParseUint64 does but takes a leading minus, so callers check the range themselves.
// `out` may be written even when the result is false, as with "12x".
bool ParseInt(const std::string& s, int& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size() && !s.empty();
}
// Exactly two digits: no sign, no space.
bool ParseTwoDigits(const std::string& s, int& out) {
  if (s.size() != 2 || s[0] < '0' || s[0] > '9' || s[1] < '0' || s[1] > '9') return false;
  out = (s[0] - '0') * 10 + (s[1] - '0');
  return true;
}
// ±HH:MM, within the offsets real time zones use.
bool ParseOffset(const std::string& s, int& minutes) {
  // The length test comes first, so the indexes and substr calls below stay within the text. The
  // sign is required: "02:00" has five characters and is refused.
  if (s.size() != 6 || (s[0] != '+' && s[0] != '-') || s[3] != ':') return false;
  int h, m;
  if (!ParseTwoDigits(s.substr(1, 2), h) || !ParseTwoDigits(s.substr(4, 2), m) || h > 14 || m > 59)
    return false;
  // "-05:30" gives (5 * 60 + 30) * -1 = -330. The sign covers the minutes as well as the hours.
  minutes = (h * 60 + m) * (s[0] == '-' ? -1 : 1);
  // The hour test alone would let +14:30 through. Its 870 minutes exceed 840, so it is refused
  // here, while +14:00 passes.
  return std::abs(minutes) <= 14 * 60;
}
// An output file the run can write: not a folder, in a folder that exists and takes files, and
// writable itself if it is already there. Checked up front, so a run that could not write its
// result fails before it writes anything else. Empty when it will do, else what is wrong.
std::string OutputProblem(const std::string& path) {
  namespace fs = std::filesystem;
  // The error_code overloads report trouble as false instead of throwing, so a path that can't be
  // looked at ends in a message or passes on to the next test.
  std::error_code ec;
  if (fs::is_directory(path, ec)) return "'" + path + "' is a folder";
  // A bare name such as "out.png" has an empty parent, which means the working folder. Without the
  // "." the folder test below would refuse it.
  fs::path parent = fs::path(path).parent_path();
  if (parent.empty()) parent = ".";
  if (!fs::is_directory(parent, ec)) return "the folder of '" + path + "' does not exist";
  if (access(parent.c_str(), W_OK) != 0) return "the folder of '" + path + "' cannot be written";
  // A file that does not exist yet is fine, because the folder was just found writable.
  if (fs::exists(path, ec) && access(path.c_str(), W_OK) != 0)
    return "'" + path + "' cannot be written";
  return {};
}
}  // namespace

// A variable that is set but empty counts as unset, otherwise the save would land in "/mergemill"
// at the root. With neither variable, the result is relative to the working folder. Nothing is
// created here.
std::string DefaultSaveDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::string(xdg) + "/mergemill";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::string(home) + "/.local/share/mergemill";
  return "mergemill-save";
}

// The limits and defaults in this text are typed by hand: 4096x4096 repeats MAX_SIZE, 540x960 and
// 7 repeat the defaults in Options, and 1 to 60 repeats the test under --days. Change them
// together.
std::string UsageText() {
  return "Usage: mergemill [options]\n"
         "  --help                   show this help and exit\n"
         "  --version                show the version and exit\n"
         "  --save-dir DIR           where save.db, error.log and analytics.jsonl live\n"
         "                           (default $XDG_DATA_HOME/mergemill or "
         "~/.local/share/mergemill)\n"
         "  --headless               no window, no sound; game time runs as fast as the CPU "
         "allows\n"
         "  --seconds N              run N seconds of game time, then quit the normal way\n"
         "  --now YYYY-MM-DDTHH:MM:SS  start the clock at this local time (scripted clock)\n"
         "  --utc-offset +HH:MM      the clock's offset from UTC (default +00:00 with --now)\n"
         "  --seed N                 seed of the game's randomness\n"
         "  --script FILE            play timed input lines (see README)\n"
         "  --dump-state FILE        write a JSON snapshot of the game at exit\n"
         "  --size WxH               window size (default 540x960, at most 4096x4096)\n"
         "  --screenshot FILE        write the last frame as PNG (works without a display)\n"
         "  --frame-times FILE       write how long each frame took to make, in ms, one a line\n"
         "  --art-sheet FILE         write every picture of the game to one PNG and exit\n"
         "  --renderer software|accelerated\n"
         "                           draw with SDL's software or accelerated renderer (default:\n"
         "                           accelerated where the graphics driver is hardware)\n"
         "  --record FILE            write every input, pause and absence of the run as a\n"
         "                           script that replays it (see docs/bug-reports.md)\n"
         "  --simulate STYLE         the balance lab: bots play STYLE (assets/lab-styles.json,\n"
         "                           or 'all') headless and write a report\n"
         "  --days N                 calendar days the lab plays (default 7, 1 to 60)\n"
         "  --report DIR             where the lab writes its tables and plots (default .)\n"
         "  --export-save FILE       write the save as JSON to FILE and exit\n"
         "  --import-save FILE       check FILE (an export) and make it the save, keeping the\n"
         "                           old one beside it; refused with exit 2 if anything is wrong\n"
         "  --new-save-past-intro DIR  write the save a player has just after the intro into\n"
         "                           DIR (which must hold no save yet) and exit\n";
}

// `args` must not hold the program's name, since the loop starts at the first element and refuses
// any word it doesn't know. Parsing stops at the first bad flag. A flag given twice keeps its last
// value: "--seed 1 --seed 2" leaves 2. Rules that involve several flags wait until after the loop,
// so the order on the command line doesn't matter to them.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  // Kept apart from o.saveDir so that empty can mean "not given" until the default is filled in
  // after the loop.
  std::string saveDir;
  bool daysGiven = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      // A word starting with "--" is taken as the next flag, so "--seed --headless" reports that
      // --seed needs a value. A single dash is allowed, which lets "-05:30" through as an offset.
      if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
        error = a + " needs a value";
        return false;
      }
      // Moves the loop's own index, so the value is not read again as a flag. `a` stays bound to
      // the flag's element, so later messages still name the flag.
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h")
      o.help = true;
    else if (a == "--version")
      o.version = true;
    else if (a == "--headless")
      o.headless = true;
    else if (a == "--save-dir") {
      if (!value(saveDir)) return std::nullopt;
      // An empty path would later read as "not given" and silently select the default folder, so
      // it is refused here.
      if (saveDir.empty()) {
        error = "--save-dir: empty path";
        return std::nullopt;
      }
    } else if (a == "--seconds") {
      if (!value(v)) return std::nullopt;
      double s;
      // `s` has no initial value. It is compared only once the parse has succeeded, so the order
      // of the two tests matters. Zero is accepted.
      if (!ParseFiniteDouble(v, s) || s < 0) {
        error = "--seconds: '" + v + "' is not a number of seconds >= 0";
        return std::nullopt;
      }
      o.seconds = s;
    } else if (a == "--now") {
      if (!value(v)) return std::nullopt;
      o.now = DateTime::Parse(v);
      if (!o.now) {
        error = "--now: '" + v + "' is not a date-time YYYY-MM-DDTHH:MM:SS";
        return std::nullopt;
      }
    } else if (a == "--utc-offset") {
      if (!value(v)) return std::nullopt;
      if (!ParseOffset(v, o.utcOffsetMinutes)) {
        error = "--utc-offset: '" + v + "' is not an offset like +02:00 or -05:30";
        return std::nullopt;
      }
      // An offset of 0 may be the default or a typed "+00:00"; this flag tells them apart.
      o.utcOffsetGiven = true;
    } else if (a == "--seed") {
      if (!value(v)) return std::nullopt;
      uint64_t s;
      if (!ParseUint64(v, s)) {
        error = "--seed: '" + v + "' is not a non-negative integer";
        return std::nullopt;
      }
      o.seed = s;
    } else if (a == "--script") {
      if (!value(o.scriptPath)) return std::nullopt;
      std::error_code ec;
      // Refuses only what exists and is not a regular file, such as a folder. A path that does not
      // exist passes this check.
      if (std::filesystem::exists(o.scriptPath, ec) &&
          !std::filesystem::is_regular_file(o.scriptPath, ec)) {
        error = "--script: '" + o.scriptPath + "' is not a file";
        return std::nullopt;
      }
    } else if (a == "--dump-state") {
      if (!value(o.dumpStatePath)) return std::nullopt;
      if (std::string problem = OutputProblem(o.dumpStatePath); !problem.empty()) {
        error = "--dump-state: " + problem;
        return std::nullopt;
      }
    } else if (a == "--size") {
      if (!value(v)) return std::nullopt;
      auto x = v.find('x');
      int w = 0, h = 0;
      // The text is split at the first "x": "540x960" gives 540 and 960, while "1x2x3" leaves
      // "2x3" for the height, which ParseInt refuses. The npos test must come first, because
      // substr and the number checks rely on a real position.
      if (x == std::string::npos || !ParseInt(v.substr(0, x), w) || !ParseInt(v.substr(x + 1), h) ||
          w < 90 || h < 160 || w > MAX_SIZE || h > MAX_SIZE) {
        error = "--size: '" + v + "' is not a size like 540x960 (90x160 to 4096x4096)";
        return std::nullopt;
      }
      o.width = w;
      o.height = h;
      o.sizeGiven = true;
    } else if (a == "--screenshot") {
      if (!value(o.screenshotPath)) return std::nullopt;
      if (std::string problem = OutputProblem(o.screenshotPath); !problem.empty()) {
        error = "--screenshot: " + problem;
        return std::nullopt;
      }
    } else if (a == "--frame-times") {
      if (!value(o.frameTimesPath)) return std::nullopt;
      if (std::string problem = OutputProblem(o.frameTimesPath); !problem.empty()) {
        error = "--frame-times: " + problem;
        return std::nullopt;
      }
    } else if (a == "--art-sheet") {
      if (!value(o.artSheetPath)) return std::nullopt;
      if (std::string problem = OutputProblem(o.artSheetPath); !problem.empty()) {
        error = "--art-sheet: " + problem;
        return std::nullopt;
      }
    } else if (a == "--renderer") {
      if (!value(v)) return std::nullopt;
      if (v == "software")
        o.renderer = RendererRequest::Software;
      else if (v == "accelerated")
        o.renderer = RendererRequest::Accelerated;
      else {
        error = "--renderer: '" + v + "' is not software or accelerated";
        return std::nullopt;
      }
    } else if (a == "--record") {
      if (!value(o.recordPath)) return std::nullopt;
      if (std::string problem = OutputProblem(o.recordPath); !problem.empty()) {
        error = "--record: " + problem;
        return std::nullopt;
      }
    } else if (a == "--simulate") {
      // The name is not looked up here, as the styles file is not read while parsing.
      if (!value(o.simulateStyle)) return std::nullopt;
    } else if (a == "--days") {
      if (!value(v)) return std::nullopt;
      if (!ParseInt(v, o.simulateDays) || o.simulateDays < 1 || o.simulateDays > 60) {
        error = "--days: '" + v + "' is not a number of days from 1 to 60";
        return std::nullopt;
      }
      // simulateDays already holds 7, so its value can't show whether --days was typed. The check
      // after the loop needs to know.
      daysGiven = true;
    } else if (a == "--report") {
      if (!value(o.reportDir)) return std::nullopt;
      std::error_code ec;
      // The folder must already exist. An empty path fails this test too, so an empty reportDir
      // after the loop always means the flag was not given.
      if (!std::filesystem::is_directory(o.reportDir, ec)) {
        error = "--report: '" + o.reportDir + "' is not a folder";
        return std::nullopt;
      }
    } else if (a == "--export-save") {
      if (!value(o.exportSavePath)) return std::nullopt;
      if (std::string problem = OutputProblem(o.exportSavePath); !problem.empty()) {
        error = "--export-save: " + problem;
        return std::nullopt;
      }
    } else if (a == "--import-save") {
      if (!value(o.importSavePath)) return std::nullopt;
      std::error_code ec;
      // Unlike --script, this demands that the file exists. Its contents are not looked at here.
      if (!std::filesystem::is_regular_file(o.importSavePath, ec)) {
        error = "--import-save: '" + o.importSavePath + "' is not a file";
        return std::nullopt;
      }
    } else if (a == "--new-save-past-intro") {
      if (!value(o.newSavePastIntroDir)) return std::nullopt;
      if (o.newSavePastIntroDir.empty()) {
        error = "--new-save-past-intro: empty path";
        return std::nullopt;
      }
      std::error_code ec;
      // Only a save.db in the folder is refused. The folder may hold other files or not exist yet.
      if (std::filesystem::exists(o.newSavePastIntroDir + "/save.db", ec)) {
        error = "--new-save-past-intro: '" + o.newSavePastIntroDir + "' already holds a save";
        return std::nullopt;
      }
    } else {
      error = "unknown option '" + a + "' (see --help)";
      return std::nullopt;
    }
  }
  // Tested after the loop so that --days may come before --simulate on the command line.
  if (o.simulateStyle.empty() && (daysGiven || !o.reportDir.empty())) {
    error = "--days and --report go with --simulate";
    return std::nullopt;
  }
  o.saveDir = saveDir.empty() ? DefaultSaveDir() : saveDir;
  if (!o.exportSavePath.empty() && !o.importSavePath.empty()) {
    error = "--export-save and --import-save: one at a time";
    return std::nullopt;
  }
  // The save past the intro is made headless, in its own folder, in the second it takes the
  // game to reach its factory.
  if (!o.newSavePastIntroDir.empty()) {
    // Done last so that these values win over --save-dir and --seconds wherever they stood: with
    // "--seconds 30" also given, the run still lasts 1 second. Clearing the script and screenshot
    // paths makes those two flags count as not given.
    o.saveDir = o.newSavePastIntroDir;
    o.headless = true;
    o.seconds = 1.0;
    o.scriptPath.clear();
    o.screenshotPath.clear();
  }
  return o;
}

}  // namespace mm
