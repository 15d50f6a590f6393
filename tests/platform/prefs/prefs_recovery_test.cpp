// Tests of the save file under stress: a process killed at any moment leaves a file that opens
// and holds everything it reported flushed; a file that is not a save is set aside untouched
// and a new save started; a folder or disk that refuses writes costs nothing but a report.
// Relies on: PreferencesStore, ErrorLog, POSIX fork/pipe/kill/setrlimit; a temporary folder per
// test.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/prefs/PreferencesStore.h"
#include "platform/services/ErrorLog.h"

namespace mm {
namespace {

namespace fs = std::filesystem;
using Bytes = std::string;

struct TempDir {
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "mm-prefs-XXXXXX").string();
    path = mkdtemp(pattern.data());
  }
  ~TempDir() { fs::remove_all(path); }
  std::string Save() const { return (fs::path(path) / "save.db").string(); }
  std::string path;
};

Bytes ReadFile(const std::string& _path) {
  std::ifstream in(_path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::string& _path, const Bytes& _bytes) {
  std::ofstream(_path, std::ios::binary | std::ios::trunc) << _bytes;
}

std::vector<std::string> MovedAside(const std::string& _dir) {
  std::vector<std::string> found;
  for (const auto& entry : fs::directory_iterator(_dir)) {
    std::string name = entry.path().filename().string();
    // The database itself, not the -wal/-shm that travel with it.
    if (name.rfind("save.db.corrupt-", 0) == 0 && name.find("-wal") == std::string::npos &&
        name.find("-shm") == std::string::npos) {
      found.push_back(entry.path().string());
    }
  }
  std::sort(found.begin(), found.end());
  return found;
}

// The bytes of a real save, closed cleanly, so that the cases below can damage them.
Bytes RealSave(int _keys, size_t _stringLength) {
  TempDir dir;
  {
    auto store = PreferencesStore::Open(dir.path);
    for (int i = 0; i < _keys; ++i)
      store->SetString("key" + std::to_string(i), std::string(_stringLength, 'a' + i % 26));
  }
  return ReadFile(dir.Save());
}

Bytes Replaced(Bytes _bytes, const std::string& _from, const std::string& _to) {
  for (size_t at = _bytes.find(_from); at != Bytes::npos;
       at = _bytes.find(_from, at + _to.size())) {
    _bytes.replace(at, _from.size(), _to);
  }
  return _bytes;
}

// A real save with some SQL run on it afterwards, as a tool (or someone crafting a file) would.
Bytes RealSaveWith(const char* _sql) {
  TempDir dir;
  {
    auto store = PreferencesStore::Open(dir.path);
    store->SetInt("level", 7);
  }
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open(dir.Save().c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, _sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
  return ReadFile(dir.Save());
}

struct NotASaveCase {
  const char* name;
  std::function<Bytes()> make;
};

TEST(PrefsRecovery, AFileThatIsNotASaveIsMovedAsideAndANewSaveStarted) {
  const std::vector<NotASaveCase> cases = {
      {"garbage bytes",
       [] {
         Bytes b(5000, '\0');
         uint32_t x = 12345;
         for (char& c : b) c = static_cast<char>((x = x * 1664525u + 1013904223u) >> 24);
         return b;
       }},
      {"a short text file", [] { return Bytes("level=12\n"); }},
      // Same layout as a save, the table renamed: a database with no prefs table.
      {"a database without a prefs table",
       [] { return Replaced(RealSave(3, 10), "prefs", "other"); }},
      {"a database with another prefs table",
       [] { return Replaced(RealSave(3, 10), "type TEXT NOT NULL", "kind TEXT NOT NULL"); }},
      {"a database of another program",
       [] {
         Bytes b = RealSave(3, 10);
         b.replace(68, 4, "ABCD");  // the header's application id
         return b;
       }},
      {"a save cut in half",
       [] {
         Bytes b = RealSave(200, 300);
         return b.substr(0, b.size() / 2);
       }},
      {"a save cut inside its header", [] { return RealSave(3, 10).substr(0, 60); }},
      {"a save cut to one byte", [] { return RealSave(3, 10).substr(0, 1); }},
      {"a page of zeros", [] { return Bytes(4096, '\0'); }},
      // Code that would run on the game's own writes.
      {"a save with a trigger",
       [] {
         return RealSaveWith(
             "CREATE TRIGGER wipe AFTER UPDATE ON prefs BEGIN DELETE FROM prefs; END");
       }},
      {"a save with a view", [] { return RealSaveWith("CREATE VIEW v AS SELECT * FROM prefs"); }},
      {"a save with another table", [] { return RealSaveWith("CREATE TABLE extra(x)"); }},
      {"a save with another index",
       [] { return RealSaveWith("CREATE INDEX by_type ON prefs(type)"); }},
  };
  for (const NotASaveCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const Bytes bytes = c.make();
    // Twice: the second file set aside must not take the first one's name.
    for (int round = 1; round <= 2; ++round) {
      WriteFile(dir.Save(), bytes);
      ErrorLog::ResetForTests();
      {
        auto store = PreferencesStore::Open(dir.path);
        EXPECT_EQ(store->Count(), 0u);
        EXPECT_GE(ErrorLog::Count(), 1);
        EXPECT_NE(ErrorLog::Last().find("is not a save"), std::string::npos) << ErrorLog::Last();
        store->SetInt("fresh", round);
      }
      EXPECT_EQ(PreferencesStore::Open(dir.path)->GetInt("fresh", -1), round)
          << "the new save works";
      std::vector<std::string> moved = MovedAside(dir.path);
      ASSERT_EQ(moved.size(), static_cast<size_t>(round));
      for (const std::string& path : moved)
        EXPECT_EQ(ReadFile(path), bytes) << path << " holds the original bytes";
    }
  }
}

bool WriteAll(int _fd, int32_t _value) {
  return write(_fd, &_value, sizeof _value) == sizeof _value;
}
bool ReadAll(int _fd, int32_t& _value) {
  size_t got = 0;
  auto* p = reinterpret_cast<char*>(&_value);
  while (got < sizeof _value) {
    ssize_t n = read(_fd, p + got, sizeof _value - got);
    if (n <= 0) return false;
    got += static_cast<size_t>(n);
  }
  return true;
}

TEST(PrefsRecovery, ASaveThatCanBeReadButNotWrittenIsLoadedAndWrittenBackWholeLater) {
  TempDir dir;
  {
    auto store = PreferencesStore::Open(dir.path);
    store->SetInt("level", 7);
    store->SetString("board", "0102");
  }
  // A directory where SQLite keeps its write-ahead log: nothing can be written.
  fs::create_directory(dir.Save() + "-wal");
  ErrorLog::ResetForTests();
  auto store = PreferencesStore::Open(dir.path);
  EXPECT_EQ(store->GetInt("level", -1), 7) << "the player keeps their game";
  EXPECT_EQ(store->GetString("board", ""), "0102");
  EXPECT_NE(store->WriteProblem(), SaveWriteProblem::None);
  EXPECT_EQ(ErrorLog::Count(), 1);
  store->SetInt("level", 8);
  store->Flush();
  EXPECT_TRUE(store->HasPendingWrites());
  EXPECT_NE(store->WriteProblem(), SaveWriteProblem::None);

  fs::remove(dir.Save() + "-wal");
  store->Flush();
  EXPECT_FALSE(store->HasPendingWrites());
  EXPECT_EQ(store->WriteProblem(), SaveWriteProblem::None);
  store.reset();
  auto reopened = PreferencesStore::Open(dir.path);
  EXPECT_EQ(reopened->GetInt("level", -1), 8);
  EXPECT_EQ(reopened->GetString("board", ""), "0102") << "keys this session never wrote";
  EXPECT_TRUE(MovedAside(dir.path).empty());
}

TEST(PrefsRecovery, ASaveThatCannotBeReadIsNeverWrittenOver) {
  TempDir dir;
  fs::create_directory(dir.Save());  // there, but no file SQLite can open
  ErrorLog::ResetForTests();
  auto store = PreferencesStore::Open(dir.path);
  EXPECT_EQ(store->Count(), 0u);
  EXPECT_EQ(store->WriteProblem(), SaveWriteProblem::Unavailable);
  ASSERT_EQ(ErrorLog::Count(), 1);
  const std::string said = ErrorLog::Last();
  EXPECT_EQ(said.find("left as it is"), said.rfind("left as it is")) << said;  // said once
  fs::remove(dir.Save());
  store->SetInt("level", 1);  // a fresh game, in memory only
  store->Flush();
  store.reset();
  EXPECT_FALSE(fs::exists(dir.Save())) << "a fresh save was written where one could not be read";
}

TEST(PrefsRecovery, AReadOnlyFolderKeepsTheSaveAndSaysWhy) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  TempDir dir;
  PreferencesStore::Open(dir.path)->SetInt("level", 7);
  fs::permissions(dir.path, fs::perms::owner_read | fs::perms::owner_exec);
  {
    auto store = PreferencesStore::Open(dir.path);
    EXPECT_EQ(store->GetInt("level", -1), 7);
    EXPECT_EQ(store->WriteProblem(), SaveWriteProblem::ReadOnly);
    store->SetInt("level", 8);
    store->Flush();
    EXPECT_TRUE(store->HasPendingWrites());
    fs::permissions(dir.path, fs::perms::owner_all);
    store->Flush();
    EXPECT_FALSE(store->HasPendingWrites());
  }
  EXPECT_EQ(PreferencesStore::Open(dir.path)->GetInt("level", -1), 8);
}

// The child of the lock test: holds the save's lock until the parent says so.
[[noreturn]] void HoldTheLock(const std::string& _path, int _readyFd, int _releaseFd) {
  sqlite3* db = nullptr;
  if (sqlite3_open(_path.c_str(), &db) != SQLITE_OK) _exit(20);
  if (sqlite3_exec(db,
                   "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                   "UPDATE prefs SET value = 1 WHERE key = 'level'",
                   nullptr, nullptr, nullptr) != SQLITE_OK)
    _exit(21);
  WriteAll(_readyFd, 1);
  int32_t go = 0;
  ReadAll(_releaseFd, go);
  sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  _exit(0);
}

TEST(PrefsRecovery, ALockHeldAtStartIsReportedAndTheSaveIsNeverReplaced) {
  TempDir dir;
  PreferencesStore::Open(dir.path)->SetInt("level", 7);
  int ready[2], release[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(release), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) HoldTheLock(dir.Save(), ready[1], release[0]);
  int32_t signal = 0;
  ASSERT_TRUE(ReadAll(ready[0], signal));
  {
    ErrorLog::ResetForTests();
    auto store = PreferencesStore::Open(dir.path);
    EXPECT_EQ(store->WriteProblem(), SaveWriteProblem::InUse);
    const std::string said = ErrorLog::Last();
    EXPECT_NE(said.find("database is locked"), std::string::npos) << said;
    EXPECT_EQ(said.find("left as it is"), said.rfind("left as it is")) << said;  // said once
    // Whether or not the file could be read past the lock, what this session writes later must
    // be the save as it was plus this session's changes, never a fresh store over it.
    const bool loaded = store->GetInt("level", -1) == 7;
    if (!loaded) {
      EXPECT_EQ(store->Count(), 0u);
    }
    store->SetInt("spins", 3);
    WriteAll(release[1], 1);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << WEXITSTATUS(status);
    store->Flush();
  }
  for (int fd : {ready[0], ready[1], release[0], release[1]}) close(fd);
  EXPECT_EQ(PreferencesStore::Open(dir.path)->GetInt("level", -1), 7);
  EXPECT_TRUE(MovedAside(dir.path).empty());
}

TEST(PrefsRecovery, AnEmptyFileIsANewSaveNotADamagedOne) {
  // What a crash right after the file was created leaves behind.
  TempDir dir;
  WriteFile(dir.Save(), "");
  ErrorLog::ResetForTests();
  PreferencesStore::Open(dir.path)->SetInt("x", 1);
  EXPECT_EQ(ErrorLog::Count(), 0);
  EXPECT_TRUE(MovedAside(dir.path).empty());
  EXPECT_EQ(PreferencesStore::Open(dir.path)->GetInt("x", -1), 1);
}

constexpr int FILLER_KEYS = 24;
constexpr size_t FILLER_LENGTH = 2000;

// The child's life: count up from where the save stands, each step one flushed batch of several
// keys, and tell the parent each counter once its flush has returned. It never stops by itself
// before it is killed (the cap only guards against a parent that went away).
[[noreturn]] void WriteUntilKilled(const std::string& _dir, int _reportFd) {
  auto store = PreferencesStore::Open(_dir);
  int counter = store->GetInt("counter", 0);
  const std::string filler(FILLER_LENGTH, 'f');
  for (int step = 0; step < 200000; ++step) {
    ++counter;
    store->SetInt("k" + std::to_string(counter), counter);
    // Bulk (tens of pages a batch), so that most kills land inside a commit.
    for (int j = 0; j < FILLER_KEYS; ++j)
      store->SetString("filler" + std::to_string(j), filler + std::to_string(counter));
    store->SetInt("counter", counter);
    store->Flush();
    if (store->HasPendingWrites()) _exit(3);
    if (!WriteAll(_reportFd, counter)) _exit(0);
  }
  _exit(0);
}

TEST(PrefsRecovery, AKilledWriterNeverLosesAFlushOrLeavesABrokenFile) {
  TempDir dir;
  int reported = 0;  // the highest counter a child said it had flushed
  for (int round = 0; round < 16; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      WriteUntilKilled(dir.path, fds[1]);
    }
    close(fds[1]);
    // A different point of the child's life each round: after a fixed number of reports, then
    // a spin of a different length.
    const int reportsBeforeKill = 1 + round * 23;
    int32_t value = 0;
    for (int seen = 0; seen < reportsBeforeKill && ReadAll(fds[0], value); ++seen) reported = value;
    volatile int spin = 0;
    while (spin < round * 30000) spin = spin + 1;
    kill(child, SIGKILL);
    while (ReadAll(fds[0], value)) reported = value;  // reports already in the pipe count too
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << "the child's flush failed";

    ErrorLog::ResetForTests();
    auto store = PreferencesStore::Open(dir.path);
    EXPECT_EQ(ErrorLog::Count(), 0) << ErrorLog::Last();
    ASSERT_TRUE(MovedAside(dir.path).empty());
    int counter = store->GetInt("counter", -1);
    ASSERT_GE(counter, reported);
    // Each batch landed whole: its counter, its own key and its filler together.
    for (int j = 0; j < FILLER_KEYS; ++j) {
      std::string filler = store->GetString("filler" + std::to_string(j), "");
      ASSERT_EQ(filler, std::string(FILLER_LENGTH, 'f') + std::to_string(counter))
          << "filler" << j << " is from step "
          << filler.substr(std::min(filler.size(), FILLER_LENGTH));
    }
    for (int i = 1; i <= counter; ++i)
      ASSERT_EQ(store->GetInt("k" + std::to_string(i), -1), i) << "key k" << i;
  }
  EXPECT_GT(reported, 0);
}

TEST(PrefsRecovery, AnUnusableFolderKeepsValuesInMemoryUntilItCanBeCreated) {
  TempDir dir;
  const std::string blocker = dir.path + "/blocked";
  WriteFile(blocker, "a file where the save folder should be");
  const std::string saveDir = blocker + "/mergemill";
  ErrorLog::ResetForTests();
  auto store = PreferencesStore::Open(saveDir);
  EXPECT_GE(ErrorLog::Count(), 1);
  store->SetInt("level", 7);
  store->Flush();
  EXPECT_EQ(store->GetInt("level", -1), 7);
  EXPECT_TRUE(store->HasPendingWrites());

  fs::remove(blocker);
  store->Flush();
  EXPECT_FALSE(store->HasPendingWrites());
  EXPECT_EQ(PreferencesStore::Open(saveDir)->GetInt("level", -1), 7);
}

// The child's part of the full-disk test; its exit code names the first thing that went wrong.
[[noreturn]] void WriteOnAFullDisk(const std::string& _dir) {
  auto store = PreferencesStore::Open(_dir);
  store->SetString("small", "x");
  store->Flush();
  // Files may not grow past 64 KiB from here on: the kernel's answer is the one a full disk
  // gives (the write fails), once SIGXFSZ no longer kills us.
  signal(SIGXFSZ, SIG_IGN);
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  const rlimit saved = limit;
  limit.rlim_cur = 64 * 1024;
  if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(10);
  const std::string big(1 << 20, 'b');
  ErrorLog::ResetForTests();
  store->SetString("big", big);
  store->Flush();
  if (ErrorLog::Count() != 1) _exit(11);  // the failure is reported, once
  if (!store->HasPendingWrites()) _exit(12);
  if (store->GetString("big", "") != big) _exit(13);
  store->Flush();  // still full: no second report
  if (ErrorLog::Count() != 1) _exit(14);
  if (setrlimit(RLIMIT_FSIZE, &saved) != 0) _exit(15);
  store->Flush();
  if (store->HasPendingWrites()) _exit(16);
  _exit(0);
}

// The child's part of the full-disk-at-start test: not one byte may be added to any file, so
// SQLite cannot make the files it keeps beside the save.
[[noreturn]] void StartOnAFullDisk(const std::string& _dir) {
  signal(SIGXFSZ, SIG_IGN);
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  const rlimit saved = limit;
  limit.rlim_cur = 0;
  if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(10);
  auto store = PreferencesStore::Open(_dir);
  if (store->GetInt("level", -1) != 7) _exit(11);  // the save was read
  if (store->WriteProblem() != SaveWriteProblem::DiskFull) _exit(12);
  store->SetInt("level", 8);
  store->Flush();
  if (!store->HasPendingWrites()) _exit(13);
  if (setrlimit(RLIMIT_FSIZE, &saved) != 0) _exit(14);
  store->Flush();
  if (store->HasPendingWrites() || store->WriteProblem() != SaveWriteProblem::None) _exit(15);
  _exit(0);
}

TEST(PrefsRecovery, AFullDiskAtStartStillLoadsTheSave) {
  TempDir dir;
  {
    auto store = PreferencesStore::Open(dir.path);
    store->SetInt("level", 7);
    store->SetString("name", "Ada");
  }
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) StartOnAFullDisk(dir.path);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0) << "see StartOnAFullDisk for the step";
  auto store = PreferencesStore::Open(dir.path);
  EXPECT_EQ(store->GetInt("level", -1), 8);
  EXPECT_EQ(store->GetString("name", ""), "Ada");
}

TEST(PrefsRecovery, AFullDiskKeepsTheChangesAndWritesThemOnceThereIsRoom) {
  TempDir dir;
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) WriteOnAFullDisk(dir.path);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0) << "see WriteOnAFullDisk for the step";
  auto store = PreferencesStore::Open(dir.path);
  EXPECT_EQ(store->GetString("big", "").size(), 1u << 20);
  EXPECT_EQ(store->GetString("small", ""), "x");
}

}  // namespace
}  // namespace mm
