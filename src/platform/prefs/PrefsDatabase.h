// The save file under the preferences store: one SQLite database, table
// prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value). Opening it checks that it really is a
// save, sets a file that is not aside under a timestamped name, and loads every row; committing
// writes a batch of changes in one transaction through prepared statements.
// Owns: the SQLite connection and its statements. Relies on: SQLite (kept out of this header so
// that nothing outside this folder sees it), ErrorLog for reports.
#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/prefs/PrefValue.h"
#include "platform/prefs/SaveWriteProblem.h"

struct sqlite3;
struct sqlite3_stmt;

namespace mm {

using PrefMap = std::unordered_map<std::string, PrefValue>;

class PrefsDatabase {
 public:
  // One change of a batch: the key and its new value, or nullptr to delete the key.
  using Change = std::pair<const std::string*, const PrefValue*>;

  // Opens (creating if needed) the save at `_path` and fills `_values` with its rows. A file that
  // is not a save is moved aside and reported, and a fresh save takes its place. Returns nullptr
  // with `_error` and `_problem` set when the file cannot be opened or created at all; a file in
  // that state is left exactly as it was. The caller reports that failure (it knows whether it
  // is news).
  static std::unique_ptr<PrefsDatabase> Open(const std::string& _path, PrefMap& _values,
                                             std::string& _error, SaveWriteProblem& _problem);
  // Reads the save at `_path` without writing anything beside it, for a save that cannot be
  // opened for writing (read-only folder, full disk, a -wal that is not a file). False when it
  // cannot be read safely or is not a save; nothing is moved aside here.
  static bool ReadOnly(const std::string& _path, PrefMap& _values, std::string& _error);
  // Renames the file and its companions to <path>.corrupt-<stamp>; `_newPath` says where.
  static bool SetAside(const std::string& _path, std::string& _newPath, std::string& _error);
  ~PrefsDatabase();
  PrefsDatabase(const PrefsDatabase&) = delete;
  PrefsDatabase& operator=(const PrefsDatabase&) = delete;

  // Writes the batch in one transaction: all of it lands or none of it does. On failure the
  // transaction is rolled back, `_error` says why, and the file keeps its last committed state.
  bool Commit(bool _deleteAllFirst, const std::vector<Change>& _changes, std::string& _error,
              SaveWriteProblem& _problem);

 private:
  explicit PrefsDatabase(sqlite3* _db) : db_(_db) {}
  bool Prepare(std::string& _error);
  bool Step(sqlite3_stmt* _statement, std::string& _error);
  int lastRc_ = 0;  // the result code of the last failed step
  bool Write(const std::string& _key, const PrefValue& _value, std::string& _error);

  sqlite3* db_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* erase_ = nullptr;
  sqlite3_stmt* eraseAll_ = nullptr;
};

// Makes text from outside (keys, file names) safe for a one-line log message: quotes it and
// escapes control characters, so a key with a newline cannot forge log lines.
std::string QuoteForLog(const std::string& _text);

}  // namespace mm
