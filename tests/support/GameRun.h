// Runs the built game as a separate process, the way a player's script or CI does, and reads what
// it leaves behind: its exit code, its output and its state dump.
// Owns: a scratch folder per test. Relies on: the mergemill executable (MM_MERGEMILL_EXE).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace mm::test {

struct ExeResult {
  int code;
  std::string out;
  std::string err;
};

// Runs mergemill with `_args` (a shell-quoted argument string) and captures its output;
// `_env` goes before it on the command line (`env -u DISPLAY`, say).
ExeResult RunMergemill(const std::string& _args, const std::string& _env = "");

// The intro of a first start played where its hand points, the factory named "Cog & Co" at the
// end: the lines of tools/session-intro.txt (about 23 s; run with --seed 7 --now
// 2026-12-23T10:00:00 on no save).
std::string IntroWalk();

// SQL for a save moved up to player level `_level`: the lessons the level rule shows on the way
// there (levels 2, 3, 4, 6 and 11) are marked shown, as a player who got there has had them.
std::string LessonsShownUpTo(int _level);

// Script lines from `_at` on for the first merge's level-up on the save past the intro: its panel
// claimed, then the intro's second part walked where its hand points (the drill, its free
// upgrade) and the drill's panel closed: back in the factory seven seconds later.
std::string SecondLessonAt(double _at);

// A fixture with a fresh scratch folder, named after the running test, removed afterwards.
class GameRunTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs the game headless for `_seconds` of game time on the save folder `dir/_save` with
  // `_script` and the further flags `_flags`, and reads its state dump into `dump` (null when the
  // run wrote none). Returns the exit code, or -1 when the process did not exit normally.
  // A folder that holds no save yet first gets the save a player has right after the intro
  // (WritePastIntro), unless the test plays the first start itself (freshSaves).
  int RunGame(const std::string& _save, const std::string& _script, double _seconds,
              const std::string& _flags = "");
  // Writes into `dir/_save` the save the game leaves right after the intro
  // (`mergemill --new-save-past-intro`), with the clock and seed of `_flags`.
  void WritePastIntro(const std::string& _save, const std::string& _flags = "");
  // Copies the save folder `dir/_from` to `dir/_to`, so each run can start from the same save.
  void CopySave(const std::string& _from, const std::string& _to);
  // Runs one SQL statement on the save store of `dir/_save` while the game is not running.
  void EditSave(const std::string& _save, const std::string& _sql);
  // Writes `_text` to `dir/_name` and returns its path.
  std::string Write(const std::string& _name, const std::string& _text);

  std::filesystem::path dir;
  nlohmann::json dump;
  // Runs start from an empty folder, as a new player's first start does (the intro's tests).
  bool freshSaves = false;
};

}  // namespace mm::test
