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

// A fixture with a fresh scratch folder, named after the running test, removed afterwards.
class GameRunTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs the game headless for `_seconds` of game time on the save folder `dir/_save` with
  // `_script` and the further flags `_flags`, and reads its state dump into `dump` (null when the
  // run wrote none). Returns the exit code, or -1 when the process did not exit normally.
  int RunGame(const std::string& _save, const std::string& _script, double _seconds,
              const std::string& _flags = "");
  // Copies the save folder `dir/_from` to `dir/_to`, so each run can start from the same save.
  void CopySave(const std::string& _from, const std::string& _to);
  // Runs one SQL statement on the save store of `dir/_save` while the game is not running.
  void EditSave(const std::string& _save, const std::string& _sql);
  // Writes `_text` to `dir/_name` and returns its path.
  std::string Write(const std::string& _name, const std::string& _text);

  std::filesystem::path dir;
  nlohmann::json dump;
};

}  // namespace mm::test
