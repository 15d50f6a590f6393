// A save from a JSON file (--import-save), the reverse of SaveExport. The file is untrusted:
// its size, depth and every field are checked, every key against the game's rules
// (SaveSchema), before anything is replaced; the first fault refuses the whole file, naming
// the key. A key the game does not know is kept and reported: saves gain keys with every
// feature, and the game's readers treat every stored value as untrusted anyway. On success the
// old save is copied aside under a dated name beside it and replaced in one transaction.
// Owns: the import's checks and the replacement. Relies on: SaveSchema, SaveExport's format,
// PreferencesStore (the one commit), PrefsDatabase (the read-back), nlohmann/json.
#pragma once
#include <string>
#include <vector>

#include "cli/SaveExport.h"

namespace mm {

struct SaveImport {
  static constexpr size_t MAX_FILE_BYTES = 4u << 20;  // an export of a late save is ~25 KB
  static constexpr int MAX_DEPTH = 3;                 // the file, its key list, one entry

  // Reads the file's text into entries sorted by key. False with the fault in `_error`;
  // `_warnings` lists the keys kept that the game does not know.
  static bool Parse(const std::string& _text, SaveEntries& _entries,
                    std::vector<std::string>& _warnings, std::string& _error);
  // Checks `_file` and, when it passes, replaces the save in `_saveDir`. The exit code: 0 done
  // (`_message` says where the old save went), 2 refused with nothing changed, 1 when the save
  // could not be written (nothing changed either: the commit is all or nothing).
  static int Run(const std::string& _saveDir, const std::string& _file, std::string& _message,
                 std::vector<std::string>& _warnings);
};

}  // namespace mm
