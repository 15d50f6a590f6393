// The persistent preferences store: int, float, double and string values under string keys,
// read from memory and written to save.db in the save folder in batches. Every read is a map
// look-up; writes are remembered and committed in one transaction on Flush, from Tick at least
// every COMMIT_INTERVAL, and on destruction, so a crash loses at most the last two seconds.
// Owns: the in-memory values, the list of changes not yet on disk, the save file (through
// PrefsDatabase). Relies on: PrefsDatabase (SQLite), ErrorLog for reports.
// Used from the main thread only, like the rest of the engine: no locking.
#pragma once
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/prefs/PrefValue.h"
#include "platform/prefs/SaveWriteProblem.h"

namespace mm {

class PrefsDatabase;

class PreferencesStore {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;
  // Where Tick reads the time; the steady clock unless a test supplies its own.
  using TimeSource = std::function<TimePoint()>;
  static constexpr std::chrono::seconds COMMIT_INTERVAL{2};
  static constexpr const char* FILE_NAME = "save.db";

  // Opens <_saveDir>/save.db, creating the folder and the file when needed. Never fails: a file
  // that is not a save is moved aside and a new save started; a folder or file that cannot be
  // used is reported and the store keeps its values in memory. A save that can be read but not
  // written is loaded read-only and written back whole once writing works again; a save that
  // cannot even be read is never written over; with no save there, creating one is retried.
  static std::unique_ptr<PreferencesStore> Open(const std::string& _saveDir, TimeSource _now = {});
  // A store with no file, for tests.
  static std::unique_ptr<PreferencesStore> InMemory();
  ~PreferencesStore();  // commits pending writes
  PreferencesStore(const PreferencesStore&) = delete;
  PreferencesStore& operator=(const PreferencesStore&) = delete;

  // The stored value, or `_def` when the key is missing. A key that holds another kind gives
  // `_def` too, and the mix-up is reported once per key and kind.
  int GetInt(const std::string& _key, int _def) const;
  float GetFloat(const std::string& _key, float _def) const;
  double GetDouble(const std::string& _key, double _def) const;
  std::string GetString(const std::string& _key, const std::string& _def) const;
  // The stored string itself, or null when the key is missing or holds another kind (reported
  // as GetString does): a read that copies nothing. Valid until the next write to the store.
  const std::string* FindString(const std::string& _key) const;

  // A write replaces whatever the key held, of any kind.
  void SetInt(const std::string& _key, int _value);
  void SetFloat(const std::string& _key, float _value);
  void SetDouble(const std::string& _key, double _value);
  // A string written over a string reuses the held one's buffer.
  void SetString(const std::string& _key, std::string_view _value);
  // Writes `_part` over the characters from `_pos` of the string under `_key`, in place: the
  // same as SetString with the whole changed string. Nothing happens unless the key holds a
  // string that the part lies wholly inside.
  void SetStringPart(const std::string& _key, size_t _pos, std::string_view _part);

  bool HasKey(const std::string& _key) const;
  void DeleteKey(const std::string& _key);
  void DeleteAll();

  void Flush();  // commit now
  void Tick();  // commit if writes are pending and COMMIT_INTERVAL has passed since the last commit
  // While held (calls nest), no commit is made, so that a group of writes lands in one
  // transaction or not at all; the last release commits.
  void HoldCommits();
  void ReleaseCommits();
  // Moves the save file aside (as for a file that is not a save, reporting `_why`) and goes on
  // with an empty store on a new file. When the file cannot be moved, the store goes on empty
  // and in memory only, so the file is never written over. False in that case.
  bool SetAside(const std::string& _why);
  // Why changes are not reaching the file at the moment; None while they are.
  SaveWriteProblem WriteProblem() const { return problem_; }
  // Writes that are in memory but not yet in the file (still waiting, or failed and to be retried).
  bool HasPendingWrites() const;

  std::optional<PrefKind> KindOf(const std::string& _key) const;
  std::vector<std::pair<std::string, PrefKind>> Keys() const;  // sorted by key (byte order)
  size_t Count() const;
  std::string Path() const;  // empty for an in-memory store

 private:
  PreferencesStore() = default;
  template <typename T>
  T Get(const std::string& _key, PrefKind _kind, T _def) const;
  void Set(const std::string& _key, PrefValue _value);
  void MarkDirty(const std::string& _key);
  void Commit();
  bool EnsureDatabase();
  void ReportMismatch(const std::string& _key, PrefKind _held, PrefKind _asked) const;

  std::string saveDir_;
  std::string path_;
  TimeSource now_;
  std::unique_ptr<PrefsDatabase> db_;
  // True while there is no database but there was no save file either when we looked, so that
  // creating one later cannot overwrite anything we never read.
  bool mayCreateLater_ = false;
  // True while the values came from a save that could be read but not opened for writing; once
  // it opens, everything is written back in one commit.
  bool rewriteOnReopen_ = false;
  int commitHolds_ = 0;
  SaveWriteProblem problem_ = SaveWriteProblem::None;
  std::unordered_map<std::string, PrefValue> values_;
  std::unordered_set<std::string> dirty_;  // keys whose value (or absence) is not yet in the file
  bool deleteAllPending_ = false;
  TimePoint lastCommit_{};
  bool failing_ = false;  // a commit failed and was reported; quiet until one succeeds
  mutable std::unordered_set<std::string> mismatchReported_;
};

}  // namespace mm
