// The save as readable JSON (--export-save): the schema version, then every key in byte order
// with its kind and its value, strings exactly as stored (packed boards and queues included)
// and numbers in the shortest text that reads back to the same bits. The same save always
// gives the same bytes, so an export of an import is the file that was imported.
// Owns: the export format. Relies on: PrefsDatabase (read without writing), nlohmann/json.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/prefs/PrefValue.h"

namespace mm {

using SaveEntries = std::vector<std::pair<std::string, PrefValue>>;  // sorted by key

struct SaveExport {
  static constexpr const char* FORMAT = "mergemill save";
  static constexpr int FORMAT_VERSION = 1;

  // The text of the file; false with the key named in `_error` when a value cannot be written
  // as JSON (a number that is not finite, a string that is not UTF-8).
  static bool ToJson(const SaveEntries& _entries, std::string& _text, std::string& _error);
  // Reads the save in `_saveDir` without writing anything there and writes `_file`. The exit
  // code: 0 done, 2 no save or one that cannot be exported (said in `_message`), 1 when the
  // file cannot be written.
  static int Run(const std::string& _saveDir, const std::string& _file, std::string& _message);
};

}  // namespace mm
