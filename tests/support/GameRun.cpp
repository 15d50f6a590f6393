// Runs the built game as a separate process for the command-line and scripted-session tests.
#include "support/GameRun.h"

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace fs = std::filesystem;

namespace mm::test {

// Read afresh on each call from the tools folder beside the assets; a file that can't be opened
// gives an empty string, not an error.
std::string IntroWalk() {
  std::ifstream in(std::string(MM_ASSETS_DIR) + "/../tools/session-intro.txt");
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

namespace {

// Reads a file whole and deletes it, so runs leave nothing in the temporary folder. A missing file
// gives empty text, since removing a path that isn't there is no error.
std::string TakeFile(const fs::path& _path) {
  std::ifstream in(_path);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  fs::remove(_path);
  return text;
}

// std::system returns a wait status, not the exit code: on Linux an exit with 3 arrives as 768,
// and WEXITSTATUS gets the 3 back. A status of -1, when no shell could be started, also ends up as
// -1 here.
int ExitCode(int _status) { return WIFEXITED(_status) ? WEXITSTATUS(_status) : -1; }

}  // namespace

ExeResult RunMergemill(const std::string& _args, const std::string& _env) {
  // The process id keeps test programs running side by side apart. Calls within one process share
  // the names, so they must not overlap.
  const std::string stem = fs::temp_directory_path() / ("mm_run_" + std::to_string(::getpid()));
  const std::string errFile = stem + ".err", outFile = stem + ".out";
  const std::string cmd =
      _env + " " + std::string(MM_MERGEMILL_EXE) + " " + _args + " >" + outFile + " 2>" + errFile;
  const int status = std::system(cmd.c_str());
  std::string err = TakeFile(errFile);
  return {ExitCode(status), TakeFile(outFile), err};
}

// Level 4, for example, gives three updates: introTutorial2, tutorial2 and tutorial1; below 2 the
// text is empty. UPDATE changes only rows that exist, so a key the save lacks is not added.
std::string LessonsShownUpTo(int _level) {
  static constexpr struct {
    int level;
    const char* key;
  } LESSONS[] = {{2, "introTutorial2"},
                 {3, "tutorial2"},
                 {4, "tutorial1"},
                 {6, "tutorial3"},
                 {11, "tutorial4"}};
  std::string sql;
  for (const auto& lesson : LESSONS)
    if (lesson.level <= _level)
      sql += std::string("UPDATE prefs SET value = 1 WHERE key = '") + lesson.key + "';";
  return sql;
}

// `after` counts seconds from `_at`: with 10 the claim falls at 10 and the panel's close at 16.
std::string SecondLessonAt(double _at) {
  static constexpr struct {
    double after;
    const char* line;
  } LINES[] = {{0, "tap LevelUpPanel/Claim"}, {2, "tap Tutorial/Next"},
               {3, "tap ExtractorIron"},      {4, "tap ExtractorUpgradeUI/Buy"},
               {5, "tap Tutorial/Next"},      {6, "tap ExtractorUpgradeUI/Close"}};
  std::string out;
  for (const auto& l : LINES) out += std::to_string(_at + l.after) + " " + l.line + "\n";
  return out;
}

void GameRunTest::SetUp() {
  dir = fs::temp_directory_path() /
        ("mm_" + std::to_string(::getpid()) + "_" +
         ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() + "_" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
  fs::remove_all(dir);
  fs::create_directories(dir);
}

void GameRunTest::TearDown() { fs::remove_all(dir); }

void GameRunTest::WritePastIntro(const std::string& _save, const std::string& _flags) {
  // Only the clock and the seed carry over: the save is made as a first start with them.
  std::istringstream words(_flags);
  std::string word, kept;
  // "--seed 7 --fast --now X" keeps " --seed 7 --now X"; other words are dropped.
  while (words >> word)
    if (word == "--seed" || word == "--now") {
      std::string value;
      words >> value;
      kept += " " + word + " " + value;
    }
  const ExeResult made = RunMergemill("--new-save-past-intro " + (dir / _save).string() + kept);
  ASSERT_EQ(made.code, 0) << made.err;
}

int GameRunTest::RunGame(const std::string& _save, const std::string& _script, double _seconds,
                         const std::string& _flags) {
  if (!freshSaves && !fs::exists(dir / _save / "save.db")) {
    WritePastIntro(_save, _flags);
    // A failed ASSERT in WritePastIntro returns only from that function, so the failure has to be
    // asked for here before the game is run.
    if (HasFatalFailure()) return -1;
  }
  const fs::path script = dir / "script.txt", dumpFile = dir / "dump.json";
  // The unnamed stream closes at the end of this statement, so the script is on disk before the
  // game starts.
  std::ofstream(script) << _script;
  // Without this, a run that writes no dump would be read as the previous run's state.
  fs::remove(dumpFile);
  const std::string cmd = std::string(MM_MERGEMILL_EXE) + " --headless --seconds " +
                          std::to_string(_seconds) + " --save-dir " + (dir / _save).string() +
                          " --script " + script.string() + " --dump-state " + dumpFile.string() +
                          " " + _flags + " >/dev/null 2>&1";
  const int status = std::system(cmd.c_str());
  dump = nlohmann::json();
  if (std::ifstream in(dumpFile); in) in >> dump;
  return ExitCode(status);
}

void GameRunTest::CopySave(const std::string& _from, const std::string& _to) {
  // Clears the target first: fs::copy fails on files that already exist, and stale ones would mix
  // into the copy.
  fs::remove_all(dir / _to);
  fs::copy(dir / _from, dir / _to, fs::copy_options::recursive);
}

void GameRunTest::EditSave(const std::string& _save, const std::string& _sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir / _save / "save.db").c_str(), &db), SQLITE_OK);
  // EXPECT, not ASSERT, so that the database is still closed when the SQL fails.
  EXPECT_EQ(sqlite3_exec(db, _sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
      << sqlite3_errmsg(db);
  sqlite3_close(db);
}

std::string GameRunTest::Write(const std::string& _name, const std::string& _text) {
  const fs::path p = dir / _name;
  std::ofstream(p) << _text;
  return p.string();
}

}  // namespace mm::test
