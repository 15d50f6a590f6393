// LabCommand: `mergemill --simulate STYLE --days N --report DIR`, the balance lab's command.
// Plays the style (or every style, for 'all') on a scratch save and writes its report into DIR.
// Owns: nothing. Relies on: LabStyles, LabRun, LabReport.
#pragma once
#include <string>

namespace mm {
struct Options;
}

namespace mm::lab {

// The exit code: 0 done, 2 a bad style name or styles file, 1 a report that could not be written.
int RunLabCommand(const Options& _options, const std::string& _assetsDir);

}  // namespace mm::lab
