// The lab's command: which styles, where their saves live while they play, where reports go.
#include "cli/LabCommand.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "cli/LabReport.h"
#include "cli/LabRun.h"
#include "cli/LabStyles.h"
#include "cli/Options.h"

namespace mm::lab {

// Runs the chosen balance styles one after another and turns each finished run into a report. The
// style book and the style name are checked first, and a failure there returns 2 before anything
// is played. After that, a style that fails to run or to write its files sets the status to 1 and
// the loop goes on to the next. The scratch folder is removed once, after the last style.
int RunLabCommand(const Options& _options, const std::string& _assetsDir) {
  std::string error;
  const auto book = LoadStyles(_assetsDir + "/lab-styles.json", error);
  if (!book) {
    std::fprintf(stderr, "mergemill: --simulate: %s\n", error.c_str());
    return 2;
  }
  std::vector<const Style*> styles;
  if (_options.simulateStyle == "all") {
    // The list points into the book instead of copying, so the book has to stay alive and
    // unchanged until the loop ends.
    for (const Style& s : book->styles) styles.push_back(&s);
  } else if (const Style* s = book->Find(_options.simulateStyle)) {
    styles.push_back(s);
  } else {
    std::string names;
    for (const Style& each : book->styles) names += (names.empty() ? "" : ", ") + each.name;
    std::fprintf(stderr, "mergemill: --simulate: no style '%s' (styles: %s, or all)\n",
                 _options.simulateStyle.c_str(), names.c_str());
    return 2;
  }
  const std::string reportDir = _options.reportDir.empty() ? "." : _options.reportDir;
  // The lab's saves are its own: a scratch folder per style, never the player's save.
  const std::filesystem::path scratch =
      std::filesystem::temp_directory_path() / ("mergemill-lab-" + std::to_string(::getpid()));
  int status = 0;
  std::vector<LabRecord> records;
  for (const Style* style : styles) {
    RunSettings settings;
    settings.saveDir = (scratch / style->name).string();
    settings.assetsDir = _assetsDir;
    settings.seed = _options.seed.value_or(1);
    settings.days = _options.simulateDays;
    auto record = RunStyle(*book, *style, settings, error);
    if (!record) {
      std::fprintf(stderr, "mergemill: --simulate: %s\n", error.c_str());
      status = 1;
      continue;
    }
    if (!WriteStyleReport(*record, reportDir, error)) {
      std::fprintf(stderr, "mergemill: --report: %s\n", error.c_str());
      status = 1;
    }
    // Printed even when the report could not be written, since the run itself finished.
    std::printf("%s: %d days, %s played, %.1f s on this machine (%lld frames)\n",
                record->style.c_str(), record->days, FormatPlayed(record->playedSeconds).c_str(),
                record->wallSeconds, static_cast<long long>(record->frames));
    records.push_back(std::move(*record));
  }
  std::error_code ec;
  // With ec, filesystem errors do not throw, and a folder that stays behind leaves the exit code
  // alone.
  std::filesystem::remove_all(scratch, ec);
  return status;
}

}  // namespace mm::lab
