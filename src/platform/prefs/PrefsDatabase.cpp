// The save file: opening with its checks and the move-aside of files that are not saves,
// loading, and the batched commit. See PrefsDatabase.h.
#include "platform/prefs/PrefsDatabase.h"

#include <sqlite3.h>

#include <bit>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <system_error>
#include <type_traits>
#include <variant>

#include "platform/services/ErrorLog.h"

namespace mm {
namespace {

namespace fs = std::filesystem;

// Stamped into every save we create, so a database of some other program that happens to have
// a table called prefs is still told apart from ours. Files with no stamp at all (made by hand
// or by a tool) are judged by their table alone.
constexpr int MM_APPLICATION_ID = 0x4D4D4C31;  // "MML1"

// How long a commit waits for a lock held by another copy of the game before giving up and
// retrying at the next commit; short, because we are on the frame's time.
constexpr int BUSY_TIMEOUT_MS = 200;

// The files SQLite may keep beside a database; they travel with it when it is moved aside.
constexpr const char* SIBLING_SUFFIXES[] = {"-wal", "-shm", "-journal"};

constexpr const char* CREATE_TABLE_SQL =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value)";
// The index SQLite makes for the primary key: with the table, all a save's schema may hold.
constexpr const char* PREFS_INDEX_NAME = "sqlite_autoindex_prefs_1";
// The first bytes of every SQLite file, and the smallest page it can have.
constexpr char SQLITE_MAGIC[] = "SQLite format 3";
constexpr std::uintmax_t SMALLEST_DATABASE_BYTES = 512;

enum class Verdict {
  Save,       // a save: rows loaded
  EmptyFile,  // a database with nothing in it (new, or a file created but never written)
  NotASave,   // garbage, truncated or damaged, or someone else's database
  Unreadable  // could not be read for reasons that say nothing about its content (I/O, locks)
};

struct Inspection {
  Verdict verdict;
  std::string why;
  SaveWriteProblem problem = SaveWriteProblem::None;  // for Unreadable: what kind of trouble
};

// Sorts a failure into what the player can be told. The system's errno says more than SQLite's
// code for I/O errors (a full disk and a read-only folder both come back as SQLITE_IOERR or
// SQLITE_CANTOPEN).
SaveWriteProblem ProblemFor(int _rc, int _errno) {
  switch (_errno) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return SaveWriteProblem::DiskFull;
    case EROFS:
    case EACCES:
    case EPERM: return SaveWriteProblem::ReadOnly;
    default: break;
  }
  switch (_rc & 0xff) {
    case SQLITE_READONLY: return SaveWriteProblem::ReadOnly;
    case SQLITE_FULL: return SaveWriteProblem::DiskFull;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return SaveWriteProblem::InUse;
    default: return SaveWriteProblem::Unavailable;
  }
}

SaveWriteProblem ProblemFor(sqlite3* _db, int _rc) {
  return ProblemFor(_rc, _db ? sqlite3_system_errno(_db) : 0);
}

Inspection Unreadable(sqlite3* _db, int _rc) {
  return {Verdict::Unreadable, sqlite3_errmsg(_db), ProblemFor(_db, _rc)};
}

// Damage and foreign formats mean "not a save"; anything else (a lock, an I/O error, no memory)
// says nothing about the content, and such a file must be left alone.
Verdict VerdictForError(int _rc) {
  int primary = _rc & 0xff;
  return (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) ? Verdict::NotASave
                                                                 : Verdict::Unreadable;
}

// A prepared statement that finalizes itself; only used while opening.
struct Query {
  Query(sqlite3* _db, const char* _sql) {
    rc = sqlite3_prepare_v2(_db, _sql, -1, &statement, nullptr);
  }
  ~Query() { sqlite3_finalize(statement); }
  Query(const Query&) = delete;
  Query& operator=(const Query&) = delete;
  sqlite3_stmt* statement = nullptr;
  int rc;
};

std::string ColumnText(sqlite3_stmt* _statement, int _column) {
  const unsigned char* text = sqlite3_column_text(_statement, _column);
  int bytes = sqlite3_column_bytes(_statement, _column);
  return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(bytes))
              : std::string();
}

bool EqualsNoCase(const std::string& _a, const char* _b) {
  return sqlite3_stricmp(_a.c_str(), _b) == 0;
}

// Reads one row's value as the kind its `type` column names. Floats and doubles are REAL; the
// NaNs that SQLite cannot hold as REAL are written as their raw bytes, so they are read back
// from a blob of the type's size. Whole numbers are accepted for the real kinds because a value
// typed in by hand with a tool is stored that way.
std::optional<PrefValue> ReadValue(sqlite3_stmt* _row, int _column, PrefKind _kind) {
  int storage = sqlite3_column_type(_row, _column);
  switch (_kind) {
    case PrefKind::Int: {
      if (storage != SQLITE_INTEGER) return std::nullopt;
      sqlite3_int64 v = sqlite3_column_int64(_row, _column);
      if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        return std::nullopt;
      return PrefValue(static_cast<int>(v));
    }
    case PrefKind::Float:
      if (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)
        return PrefValue(static_cast<float>(sqlite3_column_double(_row, _column)));
      if (storage == SQLITE_BLOB && sqlite3_column_bytes(_row, _column) == sizeof(float)) {
        uint32_t bits;
        std::memcpy(&bits, sqlite3_column_blob(_row, _column), sizeof bits);
        return PrefValue(std::bit_cast<float>(bits));
      }
      return std::nullopt;
    case PrefKind::Double:
      if (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)
        return PrefValue(sqlite3_column_double(_row, _column));
      if (storage == SQLITE_BLOB && sqlite3_column_bytes(_row, _column) == sizeof(double)) {
        uint64_t bits;
        std::memcpy(&bits, sqlite3_column_blob(_row, _column), sizeof bits);
        return PrefValue(std::bit_cast<double>(bits));
      }
      return std::nullopt;
    case PrefKind::String:
      if (storage != SQLITE_TEXT) return std::nullopt;
      return PrefValue(ColumnText(_row, _column));
  }
  return std::nullopt;
}

Inspection Failed(sqlite3* _db, int _rc) {
  if (VerdictForError(_rc) == Verdict::NotASave) return {Verdict::NotASave, sqlite3_errmsg(_db)};
  return Unreadable(_db, _rc);
}

// Decides what the file is and, for a save, loads its rows. Only reads: a file that turns out
// not to be a save must reach its new name byte for byte as we found it.
Inspection Inspect(sqlite3* _db, const std::string& _path, PrefMap& _values) {
  _values.clear();
  int appId = 0;
  {
    Query q(_db, "PRAGMA application_id");  // the first read of the header
    int rc = q.rc == SQLITE_OK ? sqlite3_step(q.statement) : q.rc;
    if (rc != SQLITE_ROW) return Failed(_db, rc);
    appId = sqlite3_column_int(q.statement, 0);
  }
  if (appId != 0 && appId != MM_APPLICATION_ID)
    return {Verdict::NotASave, "a database of another program"};

  bool hasAnything = false, hasPrefsTable = false, hasMore = false;
  {
    Query q(_db, "SELECT type, name FROM sqlite_master");
    int rc = q.rc;
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
      rc = sqlite3_step(q.statement);
      if (rc != SQLITE_ROW) break;
      hasAnything = true;
      const std::string type = ColumnText(q.statement, 0), name = ColumnText(q.statement, 1);
      if (type == "table" && name == "prefs")
        hasPrefsTable = true;
      else if (!(type == "index" && name == PREFS_INDEX_NAME))
        hasMore = true;
    }
    if (rc != SQLITE_DONE) return Failed(_db, rc);
  }
  if (!hasAnything) return {Verdict::EmptyFile, ""};
  if (!hasPrefsTable) return {Verdict::NotASave, "a database without a prefs table"};
  // A trigger or a view would run on our own writes: a file that carries one (or anything
  // else we never create) is someone else's, however much it looks like a save.
  if (hasMore) return {Verdict::NotASave, "a database with more in it than a save"};

  {
    // Exactly our three columns, key as the primary key, value without a declared type (a
    // declared type would make SQLite convert what we store in it).
    struct Column {
      const char* name;
      const char* type;
      int pk;
    };
    const Column expected[] = {{"key", "TEXT", 1}, {"type", "TEXT", 0}, {"value", "", 0}};
    Query q(_db, "PRAGMA table_info(prefs)");
    int rc = q.rc, n = 0;
    bool same = true;
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
      rc = sqlite3_step(q.statement);
      if (rc != SQLITE_ROW) break;
      if (n >= 3 || !EqualsNoCase(ColumnText(q.statement, 1), expected[n].name) ||
          !EqualsNoCase(ColumnText(q.statement, 2), expected[n].type) ||
          (sqlite3_column_int(q.statement, 5) != 0) != (expected[n].pk != 0)) {
        same = false;
      }
      ++n;
    }
    if (rc != SQLITE_DONE) return Failed(_db, rc);
    if (!same || n != 3) return {Verdict::NotASave, "a database whose prefs table is not ours"};
  }

  {
    // Cheap at our size (well under a millisecond for hundreds of keys) and it catches the
    // damage a plain read of the rows can miss, such as a cut-off file whose lost pages happen
    // not to hold rows.
    Query q(_db, "PRAGMA quick_check");
    int rc = q.rc == SQLITE_OK ? sqlite3_step(q.statement) : q.rc;
    if (rc != SQLITE_ROW) return Failed(_db, rc);
    std::string result = ColumnText(q.statement, 0);
    if (result != "ok") return {Verdict::NotASave, "damaged: " + result};
  }

  int skipped = 0;
  std::string firstSkipped;
  {
    Query q(_db, "SELECT key, type, value FROM prefs");
    int rc = q.rc;
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
      rc = sqlite3_step(q.statement);
      if (rc != SQLITE_ROW) break;
      std::optional<PrefKind> kind = PrefKindFromName(ColumnText(q.statement, 1));
      std::optional<PrefValue> value;
      if (kind && sqlite3_column_type(q.statement, 0) == SQLITE_TEXT)
        value = ReadValue(q.statement, 2, *kind);
      if (!value) {
        if (skipped++ == 0) firstSkipped = ColumnText(q.statement, 0);
        continue;
      }
      _values.insert_or_assign(ColumnText(q.statement, 0), std::move(*value));
    }
    if (rc != SQLITE_DONE) {
      _values.clear();
      return Failed(_db, rc);
    }
  }
  // One odd row (edited by hand, say) is no reason to set a whole save aside: skip it, say so,
  // and keep the rest. The row stays in the file until its key is written again.
  if (skipped > 0) {
    ErrorLog::Write("save store: skipped " + std::to_string(skipped) + " unreadable row(s) in " +
                    QuoteForLog(_path) + ", the first under the key " + QuoteForLog(firstSkipped));
  }
  return {Verdict::Save, ""};
}

// Opens a connection that does not touch the file until asked: checkpoint-on-close is off so
// that closing after a failed inspection leaves a database in WAL mode exactly as it was.
sqlite3* Connect(const std::string& _path, std::string& _error, SaveWriteProblem& _problem,
                 int _flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(_path.c_str(), &db, _flags | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    _error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    _problem = ProblemFor(db, rc);
    sqlite3_close_v2(db);
    return nullptr;
  }
  sqlite3_extended_result_codes(db, 1);
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  // The file is data, not code: no triggers or views calling functions on our behalf, and no
  // writes that could damage the file's structure.
  sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);
  return db;
}

std::string LocalStamp() {
  std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  return stamp;
}

bool AnyExists(const std::string& _base) {
  std::error_code ec;
  if (fs::exists(_base, ec)) return true;
  for (const char* suffix : SIBLING_SUFFIXES) {
    if (fs::exists(_base + suffix, ec)) return true;
  }
  return false;
}

// Renames the file (and whatever SQLite keeps beside it) to save.db.corrupt-<stamp>, with -2,
// -3, ... when that name is taken, so an earlier one is never overwritten. Nothing is deleted.
bool MoveAside(const std::string& _path, std::string& _newPath, std::string& _error) {
  std::string base = _path + ".corrupt-" + LocalStamp();
  _newPath = base;
  for (int n = 2; AnyExists(_newPath); ++n) _newPath = base + "-" + std::to_string(n);
  std::error_code ec;
  fs::rename(_path, _newPath, ec);
  if (ec) {
    _error = ec.message();
    return false;
  }
  // A journal left beside the new save would be replayed into it, so these must move too.
  for (const char* suffix : SIBLING_SUFFIXES) {
    if (!fs::exists(_path + suffix, ec)) continue;
    fs::rename(_path + suffix, _newPath + suffix, ec);
    if (ec) {
      _error = "could not move " + _path + suffix + ": " + ec.message();
      return false;
    }
  }
  return true;
}

bool Exec(sqlite3* _db, const char* _sql, std::string& _error,
          SaveWriteProblem* _problem = nullptr) {
  char* message = nullptr;
  int rc = sqlite3_exec(_db, _sql, nullptr, nullptr, &message);
  if (rc == SQLITE_OK) return true;
  _error = message ? message : sqlite3_errmsg(_db);
  if (_problem) *_problem = ProblemFor(_db, rc);
  sqlite3_free(message);
  return false;
}

// A file SQLite reads as an empty database although it holds bytes: anything shorter than
// one page, or without SQLite's own first bytes, is damage (a save cut to a few bytes), not a
// new file. A file SQLite itself created and never wrote a table into passes.
bool HoldsBytesButNoDatabase(const std::string& _path) {
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(_path, ec);
  if (ec || size == 0) return false;
  if (size < SMALLEST_DATABASE_BYTES) return true;
  char head[sizeof SQLITE_MAGIC] = {};
  std::ifstream in(_path, std::ios::binary);
  in.read(head, sizeof head);
  return !in || std::memcmp(head, SQLITE_MAGIC, sizeof head) != 0;
}

// The file and its companions as a file: URI, so that query parameters can be added. Every
// byte that could mean something in a URI is escaped.
std::string FileUri(const std::string& _path) {
  std::string uri = "file:";
  for (unsigned char c : _path) {
    if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_') {
      uri += static_cast<char>(c);
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      uri += hex;
    }
  }
  return uri;
}

// A companion that holds data the main file does not have yet (a WAL or a hot journal).
// A save is a plain file. Anything else under its name (a named pipe, a socket, a device)
// would block the first read, or worse, so it is never opened; a folder fails to open on its
// own and is reported as it is.
bool IsSpecialFile(const std::string& _path) {
  std::error_code ec;
  const fs::file_status st = fs::status(_path, ec);  // what SQLite would open, links followed
  return !ec && fs::exists(st) && !fs::is_regular_file(st) && !fs::is_directory(st);
}

bool HasJournalData(const std::string& _path) {
  std::error_code ec;
  for (const char* suffix : {"-wal", "-journal"}) {
    const std::string p = _path + suffix;
    if (fs::is_regular_file(p, ec) && fs::file_size(p, ec) > 0 && !ec) return true;
  }
  return false;
}

}  // namespace

std::string QuoteForLog(const std::string& _text) {
  std::string out = "\"";
  for (unsigned char c : _text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c == 0x7f) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

std::unique_ptr<PrefsDatabase> PrefsDatabase::Open(const std::string& _path, PrefMap& _values,
                                                   std::string& _error,
                                                   SaveWriteProblem& _problem) {
  auto fail = [&](const std::string& what) {
    _error = what;
    _values.clear();
    return nullptr;
  };
  std::string error;
  _problem = SaveWriteProblem::None;
  if (IsSpecialFile(_path)) {
    std::string movedTo;
    if (!MoveAside(_path, movedTo, error))
      return fail(QuoteForLog(_path) + " is not a save (not a regular file) and could not be " +
                  "moved aside (" + error + ")");
    ErrorLog::Write("save store: " + QuoteForLog(_path) +
                    " is not a save (not a regular file); moved it to " + QuoteForLog(movedTo) +
                    " and started a new save");
  }
  sqlite3* db = Connect(_path, error, _problem);
  if (!db) return fail("cannot open " + QuoteForLog(_path) + " (" + error + ")");

  Inspection found = Inspect(db, _path, _values);
  if (found.verdict == Verdict::EmptyFile && HoldsBytesButNoDatabase(_path))
    found = {Verdict::NotASave, "too short to be a save"};
  if (found.verdict == Verdict::NotASave) {
    sqlite3_close_v2(db);
    _values.clear();
    std::string movedTo;
    if (!MoveAside(_path, movedTo, error)) {
      return fail(QuoteForLog(_path) + " is not a save (" + found.why +
                  ") and could not be moved aside (" + error + ")");
    }
    ErrorLog::Write("save store: " + QuoteForLog(_path) + " is not a save (" + found.why +
                    "); moved it to " + QuoteForLog(movedTo) + " and started a new save");
    db = Connect(_path, error, _problem);
    if (!db) return fail("cannot create " + QuoteForLog(_path) + " (" + error + ")");
    found = Inspect(db, _path, _values);
  }
  if (found.verdict != Verdict::Save && found.verdict != Verdict::EmptyFile) {
    sqlite3_close_v2(db);
    _problem = found.problem;
    return fail("cannot open " + QuoteForLog(_path) + " (" + found.why + ")");
  }
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

  // Journal: WAL with synchronous=NORMAL. A commit is then one append to save.db-wal with no
  // fsync, which is what lets us commit every couple of seconds without stalling frames on slow
  // phone flash. A killed process loses nothing it committed (the bytes are already with the
  // OS); a power cut can at worst roll back the last commits, never damage the file, because
  // WAL frames are checksummed and a torn tail is ignored. A rollback journal would need
  // synchronous=FULL and several fsyncs per commit for the same guarantee. If WAL cannot be had
  // (a folder where the -wal file cannot be created) SQLite stays with its rollback journal,
  // which is just as safe, only slower.
  if (!Exec(db, "PRAGMA journal_mode=WAL", error, &_problem) ||
      !Exec(db, "PRAGMA synchronous=NORMAL", error, &_problem)) {
    sqlite3_close_v2(db);
    return fail("cannot set up " + QuoteForLog(_path) + " (" + error + ")");
  }
  if (found.verdict == Verdict::EmptyFile) {
    std::string create = std::string("BEGIN IMMEDIATE; ") + CREATE_TABLE_SQL +
                         "; PRAGMA application_id=" + std::to_string(MM_APPLICATION_ID) +
                         "; COMMIT";
    if (!Exec(db, create.c_str(), error, &_problem)) {
      std::string ignored;
      if (!sqlite3_get_autocommit(db)) Exec(db, "ROLLBACK", ignored);
      sqlite3_close_v2(db);
      return fail("cannot create the table in " + QuoteForLog(_path) + " (" + error + ")");
    }
  }
  std::unique_ptr<PrefsDatabase> store(new PrefsDatabase(db));
  if (!store->Prepare(error)) {
    _problem = SaveWriteProblem::Unavailable;
    return fail("cannot prepare " + QuoteForLog(_path) + " (" + error + ")");
  }
  return store;
}

bool PrefsDatabase::ReadOnly(const std::string& _path, PrefMap& _values, std::string& _error) {
  _values.clear();
  if (IsSpecialFile(_path)) {
    _error = "not a save (not a regular file)";
    return false;
  }
  SaveWriteProblem ignored;
  Inspection found{Verdict::Unreadable, "", SaveWriteProblem::None};
  std::string error;
  // First as SQLite would read it with every lock and the WAL honoured; then, when that cannot
  // be done from here (no -shm can be made), the main file alone, which is the whole save as
  // long as no WAL or journal holds newer pages.
  if (sqlite3* db = Connect(_path, error, ignored, SQLITE_OPEN_READONLY)) {
    found = Inspect(db, _path, _values);
    if (found.verdict == Verdict::Unreadable) error = found.why;
    sqlite3_close_v2(db);
  }
  if (found.verdict == Verdict::Unreadable && !HasJournalData(_path)) {
    if (sqlite3* db = Connect(FileUri(_path) + "?immutable=1", error, ignored,
                              SQLITE_OPEN_READONLY | SQLITE_OPEN_URI)) {
      found = Inspect(db, _path, _values);
      if (found.verdict == Verdict::Unreadable) error = found.why;
      sqlite3_close_v2(db);
    }
  }
  if (found.verdict == Verdict::EmptyFile && HoldsBytesButNoDatabase(_path))
    found = {Verdict::NotASave, "too short to be a save"};
  if (found.verdict == Verdict::Save || found.verdict == Verdict::EmptyFile) return true;
  _values.clear();
  _error = found.verdict == Verdict::NotASave ? "not a save (" + found.why + ")" : error;
  return false;
}

bool PrefsDatabase::SetAside(const std::string& _path, std::string& _newPath, std::string& _error) {
  return MoveAside(_path, _newPath, _error);
}

PrefsDatabase::~PrefsDatabase() {
  for (sqlite3_stmt* s : {begin_, commit_, rollback_, upsert_, erase_, eraseAll_})
    sqlite3_finalize(s);
  // The last connection to close folds the WAL back into save.db and removes it.
  sqlite3_close_v2(db_);
}

bool PrefsDatabase::Prepare(std::string& _error) {
  struct Entry {
    sqlite3_stmt** slot;
    const char* sql;
  };
  const Entry entries[] = {
      {&begin_, "BEGIN IMMEDIATE"},
      {&commit_, "COMMIT"},
      {&rollback_, "ROLLBACK"},
      {&upsert_,
       "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
       "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value"},
      {&erase_, "DELETE FROM prefs WHERE key = ?1"},
      {&eraseAll_, "DELETE FROM prefs"},
  };
  for (const Entry& e : entries) {
    if (sqlite3_prepare_v3(db_, e.sql, -1, SQLITE_PREPARE_PERSISTENT, e.slot, nullptr) !=
        SQLITE_OK) {
      _error = sqlite3_errmsg(db_);
      return false;
    }
  }
  return true;
}

bool PrefsDatabase::Step(sqlite3_stmt* _statement, std::string& _error) {
  int rc = sqlite3_step(_statement);
  bool ok = rc == SQLITE_DONE || rc == SQLITE_ROW;
  if (!ok) {
    _error = sqlite3_errmsg(db_);
    lastRc_ = rc;
  }
  sqlite3_reset(_statement);
  sqlite3_clear_bindings(_statement);  // the bound keys and strings are borrowed; drop them
  return ok;
}

bool PrefsDatabase::Write(const std::string& _key, const PrefValue& _value, std::string& _error) {
  sqlite3_stmt* s = upsert_;
  sqlite3_bind_text(s, 1, _key.data(), static_cast<int>(_key.size()), SQLITE_STATIC);
  sqlite3_bind_text(s, 2, PrefKindName(KindOfValue(_value)), -1, SQLITE_STATIC);
  std::visit(
      [s](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, int>) {
          sqlite3_bind_int(s, 3, v);
        } else if constexpr (std::is_same_v<T, std::string>) {
          sqlite3_bind_text(s, 3, v.data(), static_cast<int>(v.size()), SQLITE_STATIC);
        } else if (std::isnan(v)) {
          // SQLite turns a NaN REAL into NULL; keep its exact bits instead.
          sqlite3_bind_blob(s, 3, &v, sizeof v, SQLITE_TRANSIENT);
        } else {
          sqlite3_bind_double(s, 3, static_cast<double>(v));  // float widens exactly
        }
      },
      _value);
  return Step(s, _error);
}

bool PrefsDatabase::Commit(bool _deleteAllFirst, const std::vector<Change>& _changes,
                           std::string& _error, SaveWriteProblem& _problem) {
  _problem = SaveWriteProblem::None;
  if (!Step(begin_, _error)) {
    _problem = ProblemFor(db_, lastRc_);
    return false;
  }
  bool ok = !_deleteAllFirst || Step(eraseAll_, _error);
  for (const Change& change : _changes) {
    if (!ok) break;
    if (change.second) {
      ok = Write(*change.first, *change.second, _error);
    } else {
      sqlite3_bind_text(erase_, 1, change.first->data(), static_cast<int>(change.first->size()),
                        SQLITE_STATIC);
      ok = Step(erase_, _error);
    }
  }
  if (ok) ok = Step(commit_, _error);
  if (!ok) _problem = ProblemFor(db_, lastRc_);
  if (!ok && !sqlite3_get_autocommit(db_)) {
    std::string ignored;
    Step(rollback_, ignored);
  }
  return ok;
}

}  // namespace mm
