// Files in the save folder that are not what their names say: a named pipe called save.db, a
// log file that is a symbolic link or a pipe. The save is set aside unopened and a new one
// started; a log is never written through a link nor waits on a pipe. Each run is made in a
// child process with a time limit, so a start that would block fails the test instead of
// hanging it.
// Owns: a scratch folder per case. Relies on: PreferencesStore, ErrorLog, JsonLinesFile.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>

#include "platform/prefs/PreferencesStore.h"
#include "platform/services/ErrorLog.h"
#include "platform/services/JsonLinesFile.h"

namespace mm {
namespace {

namespace fs = std::filesystem;

struct Scratch {
  Scratch() {
    std::string pattern = (fs::temp_directory_path() / "mm-special-XXXXXX").string();
    path = mkdtemp(pattern.data());
  }
  ~Scratch() { fs::remove_all(path); }
  std::string operator/(const std::string& _name) const { return path + "/" + _name; }
  std::string path;
};

std::string ReadFile(const std::string& _path) {
  std::ifstream in(_path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs `_work` in a child process; false when it has not ended within five seconds (the child
// is then killed) or did not end normally.
bool EndsInTime(const std::function<void()>& _work) {
  const pid_t child = fork();
  if (child == 0) {
    _work();
    _exit(0);
  }
  if (child < 0) return false;
  int status = 0;
  for (int i = 0; i < 500; ++i) {
    if (waitpid(child, &status, WNOHANG) == child) return WIFEXITED(status);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(child, SIGKILL);
  waitpid(child, &status, 0);
  return false;
}

TEST(SpecialFiles, ANamedPipeCalledSaveIsSetAsideUnopenedAndANewSaveStarts) {
  Scratch dir;
  ASSERT_EQ(mkfifo((dir / "save.db").c_str(), 0600), 0);
  ASSERT_TRUE(EndsInTime([&] { PreferencesStore::Open(dir.path)->SetInt("fresh", 1); }))
      << "the start blocked on the pipe";
  EXPECT_TRUE(fs::is_regular_file(dir / "save.db"));
  EXPECT_EQ(PreferencesStore::Open(dir.path)->GetInt("fresh", -1), 1) << "the new save works";
  int pipes = 0;
  for (const auto& entry : fs::directory_iterator(dir.path))
    if (entry.path().filename().string().rfind("save.db.corrupt-", 0) == 0 &&
        fs::is_fifo(entry.symlink_status()))
      ++pipes;
  EXPECT_EQ(pipes, 1) << "the pipe was moved aside, not removed";
}

struct LogCase {
  const char* name;
  // Writes one line to the log file at the path.
  std::function<void(const std::string&)> write;
};

class LogFiles : public ::testing::TestWithParam<LogCase> {};

TEST_P(LogFiles, AreWrittenOnlyAsRegularFilesOfTheirOwn) {
  const LogCase& c = GetParam();
  {
    SCOPED_TRACE("a plain file");
    Scratch dir;
    ASSERT_TRUE(EndsInTime([&] { c.write(dir / "log"); }));
    EXPECT_NE(ReadFile(dir / "log").find("marker"), std::string::npos);
  }
  {
    SCOPED_TRACE("a symbolic link");
    Scratch dir;
    std::ofstream(dir / "target") << "kept\n";
    fs::create_symlink(dir / "target", dir / "log");
    ASSERT_TRUE(EndsInTime([&] { c.write(dir / "log"); }));
    EXPECT_EQ(ReadFile(dir / "target"), "kept\n") << "written through the link";
    EXPECT_TRUE(fs::is_symlink(dir / "log"));
  }
  {
    SCOPED_TRACE("a named pipe");
    Scratch dir;
    ASSERT_EQ(mkfifo((dir / "log").c_str(), 0600), 0);
    EXPECT_TRUE(EndsInTime([&] { c.write(dir / "log"); })) << "the write waited on the pipe";
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, LogFiles,
                         ::testing::Values(LogCase{"ErrorLog",
                                                   [](const std::string& _path) {
                                                     ErrorLog::SetFile(_path);
                                                     ErrorLog::Note("marker");
                                                     ErrorLog::SetFile("");
                                                   }},
                                           LogCase{"JsonLines",
                                                   [](const std::string& _path) {
                                                     JsonLinesFile file(_path);
                                                     file.Append({{"marker", 1}});
                                                   }}),
                         [](const auto& _info) { return std::string(_info.param.name); });

}  // namespace
}  // namespace mm
