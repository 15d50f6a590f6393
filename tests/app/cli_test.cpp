// The command line from the outside: bad input exits with 2 naming the problem and writes
// nothing; a headless run leaves through the normal quit path and dumps its state.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/prefs/PreferencesStore.h"

namespace fs = std::filesystem;

namespace {
// Runs the built program through the shell as a user would and judges it by its exit code, its
// error output and the files it leaves. RunExe() starts it and collects the first two, while
// CliTest gives each test a fresh folder for scripts, saves and dumps. Tests that look at saved
// data or dumps read them only after the program has ended. Fixed values for the clock, and a seed
// where runs are compared, make the results repeatable.
struct Result {
  int code;
  std::string err;
};

// The arguments reach the shell unquoted, so one string can hold several flags, and paths in it
// must not contain spaces. The error file's name is the same for each call in this process, so
// calls must not overlap. A run that did not exit normally gives -1, which matches no expected
// code.
Result RunExe(const std::string& args) {
  std::string errFile = fs::temp_directory_path() / ("mm_cli_err_" + std::to_string(::getpid()));
  std::string cmd = std::string(MM_MERGEMILL_EXE) + " " + args + " >/dev/null 2>" + errFile;
  int status = std::system(cmd.c_str());
  std::ifstream in(errFile);
  std::string err((std::istreambuf_iterator<char>(in)), {});
  fs::remove(errFile);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, err};
}

class CliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep test programs running side by side out of each other's
    // folders.
    dir = fs::temp_directory_path() /
          ("mm_cli_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string Write(const std::string& name, const std::string& text) {
    std::string p = dir / name;
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // program is started.
    std::ofstream(p) << text;
    return p;
  }
  fs::path dir;
};
}  // namespace

TEST_F(CliTest, BadInputExitsWithTwoNamesItAndWritesNothing) {
  std::string badScript = Write("bad.txt", "0.5 tap Button\n1.0 jump 3 4\n");
  std::string backwards = Write("back.txt", "2 back\n1 back\n");
  struct Case {
    std::string args;
    std::string mentions;
  };
  const Case cases[] = {
      {"--frobnicate", "--frobnicate"},
      {"--seconds", "--seconds"},
      {"--seconds -1", "--seconds"},
      {"--seconds soon", "soon"},
      {"--now 2026-02-30T10:00:00", "--now"},
      {"--utc-offset 5", "--utc-offset"},
      {"--seed -3", "--seed"},
      {"--size 540", "--size"},
      {"--script " + (dir / "missing.txt").string(), "missing.txt"},
      {"--script " + badScript, "line 2"},
      {"--script " + backwards, "backwards"},
      {"--dump-state " + (dir / "no/such/dir/state.json").string(), "--dump-state"},
  };
  for (const Case& c : cases) {
    std::string save = (dir / "save").string();
    // The case's arguments come last: a bare "--seconds" then really has no value after it, and
    // "--seconds -1" follows the valid "--seconds 1".
    Result r = RunExe("--headless --seconds 1 --save-dir " + save + " " + c.args);
    EXPECT_EQ(r.code, 2) << c.args;
    EXPECT_NE(r.err.find(c.mentions), std::string::npos) << c.args << " -> " << r.err;
    // The folder is shared by all cases and must never appear, so every argument, even the dump
    // path, has to be checked before the save is opened.
    EXPECT_FALSE(fs::exists(save)) << c.args << " wrote its save folder";
  }
}

TEST_F(CliTest, HelpAndVersion) {
  EXPECT_EQ(RunExe("--help").code, 0);
  EXPECT_EQ(RunExe("--version").code, 0);
}

TEST_F(CliTest, HeadlessRunDumpsStateAndKeepsTheSave) {
  std::string save = (dir / "save").string();
  std::string dump = (dir / "state.json").string();
  Result r = RunExe(
      "--headless --seconds 2 --seed 7 --now 2026-12-23T10:00:00 --utc-offset +01:00 --save-dir " +
      save + " --dump-state " + dump);
  ASSERT_EQ(r.code, 0) << r.err;
  std::ifstream in(dump);
  nlohmann::json j = nlohmann::json::parse(in);
  EXPECT_EQ(j["scene"], "MainScene");
  EXPECT_NEAR(j["time"].get<double>(), 2.0, 1e-6);
  // The clock starts at the --now value and advances with the simulated time: 10:00:00 plus 2
  // seconds. The +01:00 offset does not shift it.
  EXPECT_EQ(j["clock"], "2026-12-23T10:00:02");
  EXPECT_TRUE(fs::exists(dir / "save" / "save.db"));
}

TEST_F(CliTest, SameSeedAndScriptGiveTheSameDump) {
  // The pause and the resume share the time 1.0, which is accepted; only a time earlier than the
  // previous line's counts as backwards.
  std::string script =
      Write("s.txt", "0.5 press 100 100\n0.6 release 100 100\n1.0 pause\n1.0 resume 120\n");
  auto dumpOf = [&](const std::string& tag) {
    // Each run has its own save folder, so the second also makes a first start and does not load
    // what the first one saved.
    std::string save = (dir / ("save_" + tag)).string();
    std::string dump = (dir / ("dump_" + tag + ".json")).string();
    Result r = RunExe("--headless --seconds 3 --seed 11 --now 2026-12-23T10:00:00 --save-dir " +
                      save + " --script " + script + " --dump-state " + dump);
    EXPECT_EQ(r.code, 0) << r.err;
    std::ifstream in(dump);
    return std::string((std::istreambuf_iterator<char>(in)), {});
  };
  EXPECT_EQ(dumpOf("a"), dumpOf("b"));
}

TEST_F(CliTest, ASecondStartReadsTheSaveBackUnchangedApartFromTheStamps) {
  std::string save = (dir / "save").string();
  ASSERT_EQ(RunExe("--headless --seconds 1 --now 2026-12-23T10:00:00 --save-dir " + save).code, 0);
  // Turns every stored value into text so that one map can hold all four kinds. The store is local
  // and is released on return, before the program opens the same folder again.
  auto read = [&] {
    std::map<std::string, std::string> out;
    auto store = mm::PreferencesStore::Open(save);
    for (auto& [key, kind] : store->Keys()) {
      switch (kind) {
        case mm::PrefKind::Int: out[key] = std::to_string(store->GetInt(key, 0)); break;
        case mm::PrefKind::Float: out[key] = std::to_string(store->GetFloat(key, 0)); break;
        case mm::PrefKind::Double: out[key] = std::to_string(store->GetDouble(key, 0)); break;
        case mm::PrefKind::String: out[key] = store->GetString(key, ""); break;
      }
    }
    return out;
  };
  auto first = read();
  ASSERT_EQ(RunExe("--headless --seconds 1 --now 2026-12-23T11:00:00 --save-dir " + save).code, 0);
  auto second = read();
  EXPECT_NE(first["player_last_login"], second["player_last_login"]);  // stamped at each quit
  // The daily-reward check stamps every fixed step while the main scene runs.
  for (auto* stamp : {"player_last_login", "player_reward_day"}) {
    first.erase(stamp);
    second.erase(stamp);
  }
  // Comparing whole maps also catches a key that the second start added or dropped, not only a
  // changed value.
  EXPECT_EQ(first, second);
  EXPECT_EQ(first["save_data_version"], "5");
}
