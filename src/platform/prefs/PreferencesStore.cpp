// The preferences store: values in memory, changes batched to the save file. See
// PreferencesStore.h.
#include "platform/prefs/PreferencesStore.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <system_error>

#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsDatabase.h"
#include "platform/services/ErrorLog.h"

namespace mm {
namespace {

namespace fs = std::filesystem;

// Equal to the last bit: 0.0 and -0.0 differ, and a NaN equals the same NaN, so writing back
// what was read never dirties a key while any real change always does.
bool SameBits(const PrefValue& _a, const PrefValue& _b) {
  if (_a.index() != _b.index()) return false;
  if (auto* f = std::get_if<float>(&_a))
    return std::bit_cast<uint32_t>(*f) == std::bit_cast<uint32_t>(std::get<float>(_b));
  if (auto* d = std::get_if<double>(&_a))
    return std::bit_cast<uint64_t>(*d) == std::bit_cast<uint64_t>(std::get<double>(_b));
  return _a == _b;
}

const char* Article(PrefKind _kind) { return _kind == PrefKind::Int ? "an" : "a"; }

}  // namespace

std::unique_ptr<PreferencesStore> PreferencesStore::Open(const std::string& _saveDir,
                                                         TimeSource _now) {
  std::unique_ptr<PreferencesStore> store(new PreferencesStore());
  store->saveDir_ = _saveDir;
  store->path_ = (fs::path(_saveDir) / FILE_NAME).string();
  store->now_ =
      _now ? std::move(_now) : TimeSource([] { return std::chrono::steady_clock::now(); });
  store->lastCommit_ = store->now_();

  std::string error;
  std::error_code ec;
  SaveWriteProblem problem = SaveWriteProblem::Unavailable;
  fs::create_directories(_saveDir, ec);
  bool folderReady = !ec;
  if (!folderReady) {
    error = "cannot create the save folder " + QuoteForLog(_saveDir) + " (" + ec.message() + ")";
    problem = ec == std::errc::read_only_file_system || ec == std::errc::permission_denied
                  ? SaveWriteProblem::ReadOnly
              : ec == std::errc::no_space_on_device ? SaveWriteProblem::DiskFull
                                                    : SaveWriteProblem::Unavailable;
  }
  // When we cannot even tell whether a save is there, act as if there were one: never create a
  // file over something we did not read.
  bool saveThere = fs::exists(store->path_, ec) || ec;
  if (folderReady) {
    store->db_ = PrefsDatabase::Open(store->path_, store->values_, error, problem);
  }
  if (!store->db_) {
    store->problem_ = problem;
    store->failing_ = true;
    std::string readError;
    if (saveThere && PrefsDatabase::ReadOnly(store->path_, store->values_, readError)) {
      // The player keeps their game; writes wait in memory until the file takes them.
      store->rewriteOnReopen_ = true;
      ErrorLog::Write("save store: " + error +
                      "; read the save without writing, keeping the changes in memory and "
                      "trying again at each commit");
      return store;
    }
    store->mayCreateLater_ = !saveThere;
    ErrorLog::Write("save store: " + error +
                    (store->mayCreateLater_
                         ? "; keeping values in memory and trying again at each commit"
                         : "; keeping values in memory only, the file is left as it is"));
  }
  return store;
}

std::unique_ptr<PreferencesStore> PreferencesStore::InMemory() {
  std::unique_ptr<PreferencesStore> store(new PreferencesStore());
  store->now_ = [] { return std::chrono::steady_clock::now(); };
  return store;
}

PreferencesStore::~PreferencesStore() {
  if (PlayerPrefs::Store() == this) PlayerPrefs::Use(nullptr);
  // A group of writes still held was cut short: half of it must not land.
  if (HasPendingWrites() && commitHolds_ == 0) Commit();
  if (HasPendingWrites())
    ErrorLog::Write("save store: closing with changes that could not be written to " +
                    QuoteForLog(path_));
}

template <typename T>
T PreferencesStore::Get(const std::string& _key, PrefKind _kind, T _def) const {
  auto it = values_.find(_key);
  if (it == values_.end()) return _def;
  if (const T* value = std::get_if<T>(&it->second)) return *value;
  ReportMismatch(_key, KindOfValue(it->second), _kind);
  return _def;
}

int PreferencesStore::GetInt(const std::string& _key, int _def) const {
  return Get(_key, PrefKind::Int, _def);
}
float PreferencesStore::GetFloat(const std::string& _key, float _def) const {
  return Get(_key, PrefKind::Float, _def);
}
double PreferencesStore::GetDouble(const std::string& _key, double _def) const {
  return Get(_key, PrefKind::Double, _def);
}
std::string PreferencesStore::GetString(const std::string& _key, const std::string& _def) const {
  auto it = values_.find(_key);
  if (it == values_.end()) return _def;
  if (const std::string* value = std::get_if<std::string>(&it->second)) return *value;
  ReportMismatch(_key, KindOfValue(it->second), PrefKind::String);
  return _def;
}

const std::string* PreferencesStore::FindString(const std::string& _key) const {
  auto it = values_.find(_key);
  if (it == values_.end()) return nullptr;
  if (const std::string* value = std::get_if<std::string>(&it->second)) return value;
  ReportMismatch(_key, KindOfValue(it->second), PrefKind::String);
  return nullptr;
}

void PreferencesStore::ReportMismatch(const std::string& _key, PrefKind _held,
                                      PrefKind _asked) const {
  // Once per key and kind: a wrong read in a per-frame path must not flood the log.
  std::string id = _key;
  id += '\0';
  id += static_cast<char>('0' + static_cast<int>(_asked));
  if (!mismatchReported_.insert(std::move(id)).second) return;
  ErrorLog::Write("save store: the key " + QuoteForLog(_key) + " holds " + Article(_held) + " " +
                  PrefKindName(_held) + ", read as " + Article(_asked) + " " +
                  PrefKindName(_asked) + "; using the default");
}

void PreferencesStore::SetInt(const std::string& _key, int _value) { Set(_key, _value); }
void PreferencesStore::SetFloat(const std::string& _key, float _value) { Set(_key, _value); }
void PreferencesStore::SetDouble(const std::string& _key, double _value) { Set(_key, _value); }
void PreferencesStore::SetString(const std::string& _key, std::string_view _value) {
  // Stamps and boards are rewritten every frame: compared and copied in place, the same
  // outcome as Set without a new string each time.
  auto it = values_.find(_key);
  std::string* held = it == values_.end() ? nullptr : std::get_if<std::string>(&it->second);
  if (!held) {
    Set(_key, std::string(_value));
    return;
  }
  if (*held != _value) {
    held->assign(_value);
    MarkDirty(_key);
  }
  Tick();
}

void PreferencesStore::SetStringPart(const std::string& _key, size_t _pos, std::string_view _part) {
  auto it = values_.find(_key);
  std::string* held = it == values_.end() ? nullptr : std::get_if<std::string>(&it->second);
  if (!held || _pos > held->size() || _part.size() > held->size() - _pos) return;
  if (std::string_view(*held).substr(_pos, _part.size()) != _part) {
    held->replace(_pos, _part.size(), _part);
    MarkDirty(_key);
  }
  Tick();
}

void PreferencesStore::Set(const std::string& _key, PrefValue _value) {
  auto it = values_.find(_key);
  if (it == values_.end()) {
    values_.emplace(_key, std::move(_value));
    MarkDirty(_key);
  } else if (!SameBits(it->second, _value)) {
    it->second = std::move(_value);
    MarkDirty(_key);
  }
  Tick();
}

void PreferencesStore::MarkDirty(const std::string& _key) {
  // Only changes that can still reach a file are remembered.
  if (db_ || mayCreateLater_ || rewriteOnReopen_) dirty_.insert(_key);
}

bool PreferencesStore::HasKey(const std::string& _key) const { return values_.count(_key) != 0; }

void PreferencesStore::DeleteKey(const std::string& _key) {
  if (values_.erase(_key) != 0) MarkDirty(_key);
  Tick();
}

void PreferencesStore::DeleteAll() {
  values_.clear();
  dirty_.clear();
  if (db_ || mayCreateLater_ || rewriteOnReopen_) deleteAllPending_ = true;
  Tick();
}

bool PreferencesStore::HasPendingWrites() const { return deleteAllPending_ || !dirty_.empty(); }

void PreferencesStore::Flush() {
  if (HasPendingWrites() && commitHolds_ == 0) Commit();
}

void PreferencesStore::Tick() {
  if (HasPendingWrites() && commitHolds_ == 0 && now_() - lastCommit_ >= COMMIT_INTERVAL) Commit();
}

void PreferencesStore::HoldCommits() { ++commitHolds_; }

void PreferencesStore::ReleaseCommits() {
  if (commitHolds_ > 0 && --commitHolds_ == 0) Flush();
}

bool PreferencesStore::SetAside(const std::string& _why) {
  db_.reset();
  values_.clear();
  dirty_.clear();
  deleteAllPending_ = false;
  rewriteOnReopen_ = false;
  mayCreateLater_ = false;
  if (path_.empty()) return true;  // in memory: nothing to move
  std::string movedTo, error;
  if (!PrefsDatabase::SetAside(path_, movedTo, error)) {
    ErrorLog::Write("save store: " + QuoteForLog(path_) + " " + _why +
                    " and could not be moved aside (" + error +
                    "); the file is left as it is and this session stays in memory");
    failing_ = true;
    if (problem_ == SaveWriteProblem::None) problem_ = SaveWriteProblem::Unavailable;
    return false;
  }
  ErrorLog::Write("save store: " + QuoteForLog(path_) + " " + _why + "; moved it to " +
                  QuoteForLog(movedTo) + " and started a new save");
  // Nothing is at the path any more: a new save may be made there.
  mayCreateLater_ = true;
  EnsureDatabase();
  return true;
}

bool PreferencesStore::EnsureDatabase() {
  if (db_) return true;
  if (!mayCreateLater_ && !rewriteOnReopen_) return false;
  std::error_code ec;
  fs::create_directories(saveDir_, ec);
  std::string error;
  PrefMap found;
  std::unique_ptr<PrefsDatabase> db;
  SaveWriteProblem problem = SaveWriteProblem::Unavailable;
  if (ec) {
    error = "cannot create the save folder " + QuoteForLog(saveDir_) + " (" + ec.message() + ")";
  } else {
    db = PrefsDatabase::Open(path_, found, error, problem);
  }
  if (!db) {
    if (!failing_)
      ErrorLog::Write("save store: " + error + "; keeping the changes in memory and trying again");
    failing_ = true;
    problem_ = problem;
    return false;
  }
  if (rewriteOnReopen_) {
    // Our values are the save as it was read plus this session's changes: write them all, over
    // whatever the file holds now, in one commit.
    rewriteOnReopen_ = false;
    db_ = std::move(db);
    deleteAllPending_ = true;
    for (const auto& entry : values_) dirty_.insert(entry.first);
    return true;
  }
  mayCreateLater_ = false;
  if (!found.empty()) {
    // Someone put a save there while we were playing without one. Ours is a fresh session that
    // never saw those values; writing over them would lose a real save.
    ErrorLog::Write(
        "save store: a save appeared at " + QuoteForLog(path_) +
        " that this session never read; leaving it alone, this session's values stay in memory");
    dirty_.clear();
    deleteAllPending_ = false;
    return false;
  }
  db_ = std::move(db);
  return true;
}

void PreferencesStore::Commit() {
  lastCommit_ = now_();  // a failed attempt waits its interval too, instead of retrying every frame
  if (!EnsureDatabase()) return;
  std::vector<PrefsDatabase::Change> changes;
  changes.reserve(dirty_.size());
  for (const std::string& key : dirty_) {
    auto it = values_.find(key);
    changes.emplace_back(&key, it == values_.end() ? nullptr : &it->second);
  }
  std::string error;
  SaveWriteProblem problem = SaveWriteProblem::None;
  if (db_->Commit(deleteAllPending_, changes, error, problem)) {
    dirty_.clear();
    deleteAllPending_ = false;
    if (failing_)
      ErrorLog::Write("save store: writing to " + QuoteForLog(path_) +
                      " works again; everything is saved");
    failing_ = false;
    problem_ = SaveWriteProblem::None;
  } else {
    problem_ = problem;
    if (!failing_) {
      failing_ = true;
      ErrorLog::Write("save store: cannot write to " + QuoteForLog(path_) + " (" + error +
                      "); keeping the changes in memory and trying again");
    }
  }
}

std::optional<PrefKind> PreferencesStore::KindOf(const std::string& _key) const {
  auto it = values_.find(_key);
  if (it == values_.end()) return std::nullopt;
  return KindOfValue(it->second);
}

std::vector<std::pair<std::string, PrefKind>> PreferencesStore::Keys() const {
  std::vector<std::pair<std::string, PrefKind>> keys;
  keys.reserve(values_.size());
  for (const auto& [key, value] : values_) keys.emplace_back(key, KindOfValue(value));
  std::sort(keys.begin(), keys.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  return keys;
}

size_t PreferencesStore::Count() const { return values_.size(); }

std::string PreferencesStore::Path() const { return path_; }

}  // namespace mm
