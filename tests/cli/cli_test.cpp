// The command line from the outside: bad input exits with 2 naming the problem and writes
// nothing; a headless run leaves through the normal quit path and dumps its state.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <thread>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/prefs/PreferencesStore.h"
#include "support/GameRun.h"

namespace fs = std::filesystem;

namespace {
using Result = mm::test::ExeResult;
// Runs the game once and hands back its exit code, stdout and stderr. _env is a command prefix
// such as "env -u DISPLAY ", trailing space included, and _args is one string, so a value with a
// space in it needs its own quotes.
Result RunExe(const std::string& _args, const std::string& _env = "") {
  return mm::test::RunMergemill(_args, _env);
}

// The base fixture supplies dir, the test's working folder, and the helpers Write and
// WritePastIntro that the tests below use to put scripts and saves into it.
class CliTest : public mm::test::GameRunTest {};
}  // namespace

// Each case is appended to a command line that is good by itself, so the case is the only reason
// to fail. A flag given twice, such as --seconds, must still be reported for its second, bad
// value.
TEST_F(CliTest, BadInputExitsWithTwoNamesItAndWritesNothing) {
  std::string badScript = Write("bad.txt", "0.5 tap Button\n1.0 jump 3 4\n");
  std::string backwards = Write("back.txt", "2 back\n1 back\n");
  // Taken as seconds, 9.2e11 is about 29,000 years, far past the year 9999 where the clock ends.
  std::string farAway = Write("far.txt", "0.5 pause\n0.5 resume 9.2e11\n");
  // The name holds a space on purpose. The cases that use it wrap it in single quotes, or it would
  // fall apart into two arguments.
  fs::create_directories(dir / "a folder");
  const std::string folder = (dir / "a folder").string();
  struct Case {
    std::string args;
    // Text that stderr must contain: the flag, the bad value or the script line, whichever tells
    // the user what to mend.
    std::string mentions;
  };
  // Several values are ones a lenient parser lets through: strtod accepts 0x10, +5 and nan, and
  // 2026-02-30 has the right shape but names no real day. Each must be refused, not rounded or
  // wrapped into something near it.
  const Case cases[] = {
      {"--frobnicate", "--frobnicate"},
      {"--seconds", "--seconds"},
      {"--seconds -1", "--seconds"},
      {"--seconds soon", "soon"},
      {"--now 2026-02-30T10:00:00", "--now"},
      {"--utc-offset 5", "--utc-offset"},
      {"--seed -3", "--seed"},
      {"--size 540", "--size"},
      {"--renderer gpu", "'gpu'"},
      {"--renderer", "--renderer"},
      {"--script " + (dir / "missing.txt").string(), "missing.txt"},
      {"--script " + badScript, "line 2"},
      {"--script " + backwards, "backwards"},
      {"--dump-state " + (dir / "no/such/dir/state.json").string(), "--dump-state"},
      // Only the documented forms.
      {"--utc-offset +05:-1", "--utc-offset"},
      {"--utc-offset +-5:00", "--utc-offset"},
      {"--now +202-01-01T00:00:00", "--now"},
      {"--now 2026-01-01T+1:+0:+0", "--now"},
      {"--now ' 2026-01-01T00:00:00'", "--now"},
      {"--seconds 0x10", "0x10"},
      {"--seconds +5", "+5"},
      {"--seconds nan", "nan"},
      // A frame of this size takes seconds and a gigabyte.
      {"--size 8192x8192", "--size"},
      {"--size 540x4097", "--size"},
      // Outputs and inputs that cannot be what they are asked to be.
      {"--dump-state '" + folder + "'", "is a folder"},
      {"--screenshot '" + folder + "'", "is a folder"},
      {"--frame-times '" + folder + "'", "is a folder"},
      {"--frame-times " + (dir / "no/such/dir/times.txt").string(), "--frame-times"},
      {"--frame-times", "--frame-times"},
      {"--script '" + folder + "'", "--script"},
      // A clock beyond the last date a time stamp can hold.
      {"--script " + farAway, "resume"},
  };
  for (const Case& c : cases) {
    std::string save = (dir / "save").string();
    Result r = RunExe("--headless --seconds 1 --save-dir " + save + " " + c.args);
    EXPECT_EQ(r.code, 2) << c.args;
    EXPECT_NE(r.err.find(c.mentions), std::string::npos) << c.args << " -> " << r.err;
    // All cases share this path and nothing clears it between them, so a folder written by one
    // case makes the later ones fail too. The first failure reported is the one to look at.
    EXPECT_FALSE(fs::exists(save)) << c.args << " wrote its save folder";
  }
}

TEST_F(CliTest, WithoutADisplayOnlyARunThatNeedsNoWindowStarts) {
  // Both display variables are removed and any inherited SDL_VIDEODRIVER is cleared, so the result
  // does not depend on the desktop or build machine the tests run on.
  const std::string noDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER= ";
  const std::string shot = (dir / "shot.png").string();
  struct Case {
    std::string args;
    bool starts;
  };
  // Either --headless or --screenshot lets a run start without a display. --dump-state alone does
  // not: such a run would still open a window.
  const Case cases[] = {
      {"--seconds 2", false},
      {"--seconds 2 --dump-state " + (dir / "state.json").string(), false},
      {"--headless --seconds 1", true},
      {"--seconds 0.1 --screenshot " + shot, true},
      {"--headless --seconds 0.1 --screenshot " + shot, true},
  };
  for (const Case& c : cases) {
    const fs::path save = dir / "save";
    // Runs that start leave a save behind, while refused runs are checked for leaving none, so
    // each case needs a clean path whatever the order of the table.
    fs::remove_all(save);
    Result r = RunExe("--save-dir " + save.string() + " " + c.args, noDisplay);
    if (c.starts) {
      EXPECT_EQ(r.code, 0) << c.args << " -> " << r.err;
      EXPECT_TRUE(fs::exists(save / "save.db")) << c.args;
    } else {
      EXPECT_EQ(r.code, 2) << c.args;
      // The whole of stderr is compared, so an extra line from a library ahead of the message
      // fails the test as well.
      EXPECT_EQ(r.err, "mergemill: no display found: run with --headless, or set DISPLAY\n")
          << c.args;
      EXPECT_FALSE(fs::exists(save)) << c.args << " wrote its save folder";
      EXPECT_FALSE(fs::exists(dir / "state.json")) << c.args;
    }
  }
}

TEST_F(CliTest, HelpListsEveryFlagAndVersionPrintsTheVersion) {
  Result help = RunExe("--help");
  EXPECT_EQ(help.code, 0);
  EXPECT_EQ(help.err, "");
  // rfind with position 0 can match only at the start, which makes this a "starts with" check.
  EXPECT_EQ(help.out.rfind("Usage: mergemill [options]\n", 0), 0u) << help.out;
  // The search text begins with a line break and two spaces, so a flag counts only where it opens
  // its own entry in the list, not where another flag's description mentions it.
  for (const char* flag : {"--help", "--version", "--save-dir DIR", "--headless", "--seconds N",
                           "--now YYYY-MM-DDTHH:MM:SS", "--utc-offset", "--seed N", "--script FILE",
                           "--dump-state FILE", "--size WxH", "--screenshot FILE",
                           "--frame-times FILE", "--art-sheet FILE"})
    EXPECT_NE(help.out.find(std::string("\n  ") + flag), std::string::npos) << flag;
  EXPECT_NE(help.out.find("\n  --renderer software|accelerated"), std::string::npos);

  Result version = RunExe("--version");
  EXPECT_EQ(version.code, 0);
  // The version comes from the build's MM_VERSION, so a new release needs no change here.
  EXPECT_EQ(version.out, std::string("mergemill ") + MM_VERSION + "\n");
  EXPECT_EQ(version.err, "");
}

// A run that draws says which renderer it took and why, in the dump and in error.log; a
// headless run draws nothing and its dump has no such section.
TEST_F(CliTest, TheDumpAndTheLogSayWhichRendererDrawsAndWhy) {
  struct Case {
    std::string env, flags;
    std::string kind, driver, reason;  // kind empty: no renderer section
  };
  // SDL_RENDER_DRIVER is removed too, since an inherited value would change the reason being
  // tested. The third case appends its own assignment, which env applies after the removals.
  const std::string offscreen = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_RENDER_DRIVER ";
  const std::string shot = "--screenshot " + (dir / "shot.png").string();
  // The first three cases end with the same software driver, so only the reason tells them apart:
  // no screen, the flag, or the environment variable.
  const Case cases[] = {
      {offscreen, shot, "software", "software",
       "the offscreen video driver has no screen to accelerate"},
      {offscreen, shot + " --renderer software", "software", "software",
       "chosen by --renderer software"},
      {offscreen + "SDL_RENDER_DRIVER=software", shot, "software", "software",
       "SDL_RENDER_DRIVER is software"},
      {offscreen, "--headless", "", "", ""},
  };
  for (const Case& c : cases) {
    const fs::path save = dir / "save";
    // A fresh folder also means a fresh error.log. A "renderer:" line left by an earlier case
    // would make the headless case fail.
    fs::remove_all(save);
    const std::string dumpFile = (dir / "state.json").string();
    Result r = RunExe(
        "--seconds 0.1 --save-dir " + save.string() + " --dump-state " + dumpFile + " " + c.flags,
        c.env);
    ASSERT_EQ(r.code, 0) << c.flags << " -> " << r.err;
    std::ifstream in(dumpFile);
    const nlohmann::json j = nlohmann::json::parse(in);
    std::ifstream logFile(save / "error.log");
    const std::string log((std::istreambuf_iterator<char>(logFile)), {});
    if (c.kind.empty()) {
      EXPECT_FALSE(j.contains("renderer")) << c.flags;
      EXPECT_EQ(log.find("renderer:"), std::string::npos) << c.flags;
      continue;
    }
    // The section is compared as a whole object, so a field added to it has to be added here too.
    EXPECT_EQ(j["renderer"],
              (nlohmann::json{{"kind", c.kind}, {"driver", c.driver}, {"reason", c.reason}}))
        << c.env << c.flags;
    EXPECT_NE(log.find("renderer: " + c.kind + " (" + c.reason + ")\n"), std::string::npos) << log;
  }
}

TEST_F(CliTest, HeadlessRunDumpsStateAndKeepsTheSave) {
  std::string save = (dir / "save").string();
  std::string dumpFile = (dir / "state.json").string();
  // The clock is simulated: it starts at --now and moves with the run, so 10:00:00 plus 2 seconds
  // gives 10:00:02 below. The dump shows it in the same terms as --now, not shifted by the offset.
  Result r = RunExe(
      "--headless --seconds 2 --seed 7 --now 2026-12-23T10:00:00 --utc-offset +01:00 --save-dir " +
      save + " --dump-state " + dumpFile);
  ASSERT_EQ(r.code, 0) << r.err;
  std::ifstream in(dumpFile);
  nlohmann::json j = nlohmann::json::parse(in);
  EXPECT_EQ(j["scene"], "MainScene");
  EXPECT_NEAR(j["time"].get<double>(), 2.0, 1e-6);
  EXPECT_EQ(j["clock"], "2026-12-23T10:00:02");
  EXPECT_TRUE(fs::exists(dir / "save" / "save.db"));
}

TEST_F(CliTest, FrameTimesHaveOneLineInMillisecondsPerFrame) {
  std::string save = (dir / "save").string();
  std::string times = (dir / "times.txt").string();
  Result r = RunExe("--headless --seconds 2 --save-dir " + save + " --frame-times " + times);
  ASSERT_EQ(r.code, 0) << r.err;
  std::ifstream in(times);
  std::string line;
  int frames = 0;
  while (std::getline(in, line)) {
    ++frames;
    size_t used = 0;
    const double ms = std::stod(line, &used);
    // stod stops at the first character it cannot use, so comparing used with the line's length
    // catches trailing text such as a unit. A line with no number at all makes stod throw, which
    // fails the test.
    EXPECT_EQ(used, line.size()) << "line " << frames << ": " << line;
    EXPECT_TRUE(std::isfinite(ms) && ms >= 0 && ms < 60000) << "line " << frames << ": " << line;
  }
  EXPECT_EQ(frames, 60);  // two seconds at 30 frames a second
}

TEST_F(CliTest, SameSeedAndScriptGiveTheSameDump) {
  // Covers pointer input as well as time away: a press held for 0.1 seconds, then a pause and a
  // resume at the same moment with 120 seconds spent away.
  std::string script =
      Write("s.txt", "0.5 press 100 100\n0.6 release 100 100\n1.0 pause\n1.0 resume 120\n");
  // Each run gets its own save folder. A second run on the first one's save would start from a
  // changed state, and the dumps could differ for that reason alone.
  auto dumpOf = [&](const std::string& tag) {
    std::string save = (dir / ("save_" + tag)).string();
    std::string dumpFile = (dir / ("dump_" + tag + ".json")).string();
    Result r = RunExe("--headless --seconds 3 --seed 11 --now 2026-12-23T10:00:00 --save-dir " +
                      save + " --script " + script + " --dump-state " + dumpFile);
    // ASSERT cannot be used in a lambda that returns a value. Should both runs fail and give empty
    // dumps that match, this line still fails the test.
    EXPECT_EQ(r.code, 0) << r.err;
    std::ifstream in(dumpFile);
    return std::string((std::istreambuf_iterator<char>(in)), {});
  };
  EXPECT_EQ(dumpOf("a"), dumpOf("b"));
}

TEST_F(CliTest, ASecondStartReadsTheSaveBackUnchangedApartFromTheStamps) {
  std::string save = (dir / "save").string();
  // A fatal failure inside a helper returns only from the helper, so this wrapper is needed to
  // stop the test there.
  ASSERT_NO_FATAL_FAILURE(WritePastIntro("save", "--now 2026-12-23T10:00:00"));
  // One second from 10:00:00 ends this run at 10:00:01, which is the --now of the next run. Change
  // one of these numbers and the other has to follow.
  ASSERT_EQ(RunExe("--headless --seconds 1 --now 2026-12-23T10:00:00 --save-dir " + save).code, 0);
  // Turns every entry into text through the getter for its stored kind, so two saves compare as
  // plain maps. to_string keeps six decimals, so a smaller drift in a number does not show.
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
  // Started the moment the first run quit: no time away, so nothing is mined or filled in
  // meanwhile and only the stamps may move.
  ASSERT_EQ(RunExe("--headless --seconds 1 --now 2026-12-23T10:00:01 --save-dir " + save).code, 0);
  auto second = read();
  EXPECT_NE(first["player_last_login"], second["player_last_login"]);  // stamped at each quit
  // The daily-reward check stamps every fixed step while the main scene runs; the quest book
  // stamps its update at each start.
  for (auto* stamp : {"player_last_login", "player_reward_day", "player_last_quest_open"}) {
    // Stamps are dropped from both maps by name and everything else must match, which also catches
    // a key that appeared or vanished. A new setting that changes at each start would have to join
    // this list.
    first.erase(stamp);
    second.erase(stamp);
  }
  EXPECT_EQ(first, second);
  EXPECT_EQ(first["save_data_version"], "5");
}

namespace {

// The save as a map of key to text, read without the game.
std::map<std::string, std::string> ReadSave(const std::string& _saveDir) {
  // Callers look keys up with [], so a key absent from the save reads as empty text, the same as a
  // stored empty string.
  std::map<std::string, std::string> out;
  auto store = mm::PreferencesStore::Open(_saveDir);
  for (auto& [key, kind] : store->Keys()) {
    switch (kind) {
      case mm::PrefKind::Int: out[key] = std::to_string(store->GetInt(key, 0)); break;
      case mm::PrefKind::Float: out[key] = std::to_string(store->GetFloat(key, 0)); break;
      case mm::PrefKind::Double: out[key] = std::to_string(store->GetDouble(key, 0)); break;
      case mm::PrefKind::String: out[key] = store->GetString(key, ""); break;
    }
  }
  return out;
}

// Runs SQL on a save as a tool (or a damaged disk) would.
void Sql(const std::string& _saveDir, const std::string& _sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((_saveDir + "/save.db").c_str(), &db), SQLITE_OK);
  // sqlite3_exec runs every statement in the text, separated by semicolons, so callers can pass
  // several changes at once. A failure is reported without returning, so the database is still
  // closed below.
  EXPECT_EQ(sqlite3_exec(db, _sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
      << sqlite3_errmsg(db) << " in " << _sql;
  sqlite3_close(db);
}

// A file that does not exist reads as empty text, which lets the signal test poll for one that the
// game has yet to write.
std::string ReadText(const fs::path& _path) {
  std::ifstream in(_path);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

}  // namespace

TEST_F(CliTest, ASaveWithAnUnreadableVersionKeepsEverythingItHolds) {
  // The ways the version can be unusable: null, text, a negative number, one beyond a 32-bit int
  // (99999999999 against 2147483647), a blob, and no row at all.
  const std::string damages[] = {
      "UPDATE prefs SET value = NULL WHERE key = 'save_data_version'",
      "UPDATE prefs SET value = '5' WHERE key = 'save_data_version'",
      "UPDATE prefs SET value = -1 WHERE key = 'save_data_version'",
      "UPDATE prefs SET value = 99999999999 WHERE key = 'save_data_version'",
      "UPDATE prefs SET value = x'05' WHERE key = 'save_data_version'",
      "DELETE FROM prefs WHERE key = 'save_data_version'",
  };
  for (const std::string& damage : damages) {
    SCOPED_TRACE(damage);
    const std::string save = (dir / "save").string();
    // Starting over for each damage also empties error.log, so the message found below belongs to
    // this damage and not to the one before.
    fs::remove_all(save);
    ASSERT_NO_FATAL_FAILURE(WritePastIntro("save"));
    ASSERT_EQ(RunExe("--headless --seconds 1 --save-dir " + save).code, 0);
    // Values a new game would not start with are planted before the damage. If the game took the
    // save for a new or broken one and reset it, they would be gone afterwards.
    Sql(save,
        "UPDATE prefs SET value = 12 WHERE key = 'player_level'; "
        "UPDATE prefs SET value = 777.0 WHERE key = 'currency_money'; "
        "UPDATE prefs SET value = 1 WHERE key = 'introTutorial'");
    Sql(save, damage);
    Result r = RunExe("--headless --seconds 1 --save-dir " + save);
    ASSERT_EQ(r.code, 0) << r.err;
    auto after = ReadSave(save);
    EXPECT_EQ(after["player_level"], "12");
    // ReadSave formats numbers with to_string as well, so both sides read "777.000000"; a plain
    // "777" would not match.
    EXPECT_EQ(after["currency_money"], std::to_string(777.0));
    EXPECT_EQ(after["introTutorial"], "1");
    // The run also repairs the version, so the next start finds a normal save.
    EXPECT_EQ(after["save_data_version"], "5");
    EXPECT_NE(ReadText(save + "/error.log").find("save_data_version is missing or unreadable"),
              std::string::npos);
    EXPECT_NE(ReadText(save + "/analytics.jsonl").find("save_data_version"), std::string::npos);
  }
}

TEST_F(CliTest, AStoreWithoutTheGamesKeysIsSetAsideBeforeANewSaveStarts) {
  const std::string save = (dir / "save").string();
  ASSERT_NO_FATAL_FAILURE(WritePastIntro("save"));
  ASSERT_EQ(RunExe("--headless --seconds 1 --save-dir " + save).code, 0);
  // The file stays a sound database with its prefs table, but the one row in it belongs to someone
  // else. The game has to tell this from a damaged file and from an empty one by its keys.
  Sql(save, "DELETE FROM prefs; INSERT INTO prefs VALUES('someone', 'int', 7)");
  // The new save starts with the intro; a quit in the middle of it would erase the save again,
  // so the run plays it to its end.
  const std::string intro = Write("intro.txt", mm::test::IntroWalk());
  Result r = RunExe("--headless --seconds 25 --seed 7 --now 2026-12-23T10:00:00 --script " + intro +
                    " --save-dir " + save);
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(ReadSave(save)["save_data_version"], "5");
  int setAside = 0;
  for (const auto& entry : fs::directory_iterator(save)) {
    const std::string name = entry.path().filename().string();
    // SQLite may keep -wal and -shm files beside a database. They are skipped so that one store
    // set aside counts once.
    if (name.rfind("save.db.corrupt-", 0) == 0 && name.find("-wal") == std::string::npos &&
        name.find("-shm") == std::string::npos) {
      ++setAside;
      sqlite3* db = nullptr;
      ASSERT_EQ(sqlite3_open(entry.path().c_str(), &db), SQLITE_OK);
      sqlite3_stmt* q = nullptr;
      sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = 'someone'", -1, &q, nullptr);
      // Also covers a failed prepare: q is then null and the step cannot return SQLITE_ROW.
      ASSERT_EQ(sqlite3_step(q), SQLITE_ROW);
      EXPECT_EQ(sqlite3_column_int(q, 0), 7) << "the old file is kept as it was";
      sqlite3_finalize(q);
      sqlite3_close(db);
    }
  }
  EXPECT_EQ(setAside, 1);
}

TEST_F(CliTest, AnUnreadableBalanceReadsAsZeroAndTheDumpShowsNumbers) {
  const std::string save = (dir / "save").string();
  const std::string dumpFile = (dir / "state.json").string();
  ASSERT_NO_FATAL_FAILURE(WritePastIntro("save"));
  ASSERT_EQ(RunExe("--headless --seconds 1 --save-dir " + save).code, 0);
  // Three kinds of mismatch: text where a number belongs, a null, and a number filed under another
  // type. The first two must read as 0, while the third keeps its 5.
  Sql(save,
      "UPDATE prefs SET value = 'lots' WHERE key = 'currency_money'; "
      "UPDATE prefs SET value = NULL WHERE key = 'currency_gems'; "
      "UPDATE prefs SET type = 'float', value = 5 WHERE key = 'currency_gears'");
  Result r = RunExe("--headless --seconds 1 --save-dir " + save + " --dump-state " + dumpFile);
  ASSERT_EQ(r.code, 0) << r.err;
  std::ifstream in(dumpFile);
  nlohmann::json j = nlohmann::json::parse(in);
  // The dump has its own names for the balances: currency_money appears as cash and currency_gears
  // as cogs. The JSON library writes NaN as null, so a balance that became NaN would fail
  // is_number.
  for (const char* field : {"cash", "gems", "cogs", "allTimeEarnings"}) {
    ASSERT_TRUE(j["save"][field].is_number()) << field << " is " << j["save"][field];
  }
  EXPECT_EQ(j["save"]["cash"], 0.0);
  EXPECT_EQ(j["save"]["gems"], 0.0);
  // A row of another number kind is a number all the same: it reads as what it holds.
  EXPECT_EQ(j["save"]["cogs"], 5.0);
}

TEST_F(CliTest, AnObjectMissingAtRunTimeNamesTheScriptAndLineAndLeavesTheSaveUnstamped) {
  const std::string save = (dir / "save").string();
  ASSERT_NO_FATAL_FAILURE(WritePastIntro("save", "--now 2026-12-23T10:00:00"));
  ASSERT_EQ(RunExe("--headless --seconds 1 --now 2026-12-23T10:00:00 --save-dir " + save).code, 0);
  const std::string stamp = ReadSave(save)["player_last_login"];
  ASSERT_FALSE(stamp.empty());
  const std::string script = Write("missing.txt",
                                   "# a comment\n"
                                   "0.2 tap OfflineEarnings/Collect   # an object that is there\n"
                                   "0.5 tap MergeIrn    # a typing error\n");
  Result r = RunExe("--headless --seconds 3 --now 2026-12-23T11:00:00 --save-dir " + save +
                    " --script " + script + " --dump-state " + (dir / "state.json").string());
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("missing.txt: script line 3: no object named 'MergeIrn'"), std::string::npos)
      << r.err;
  // The failed run began at 11:00, so a stamp made on its way out would differ from the one the
  // 10:00 run left.
  EXPECT_EQ(ReadSave(save)["player_last_login"], stamp) << "a failed run stamped the save";
  EXPECT_FALSE(fs::exists(dir / "state.json"));
}

TEST_F(CliTest, ATapOnAnObjectThePlayerCannotTouchFailsTheScriptByName) {
  const std::string save = (dir / "save").string();
  ASSERT_NO_FATAL_FAILURE(WritePastIntro("save", "--now 2026-12-23T10:00:00"));
  ASSERT_EQ(RunExe("--headless --seconds 1 --now 2026-12-23T10:00:00 --save-dir " + save).code, 0);
  struct Case {
    const char* name;
    std::string script;
    const char* now;  // an hour after the first run: the welcome-back pop-up shows
    int code;
    std::string mentions;
  };
  // 10:00:01 is the moment the first run ended, so no pop-up is in the way and the outcome rests
  // on the tapped object alone. Only the last case starts at 11:00, where the pop-up covers the
  // world.
  const Case cases[] = {
      {"a card in view", "1.0 tap NavButton 0\n3.0 tap Quests/Quest 0/Claim\n", "10:00:01", 0, ""},
      {"a card scrolled out of the list",
       "1.0 tap NavButton 0\n3.0 tap Quests/Achievement 35/Claim\n", "10:00:01", 2,
       "taps.txt: script line 2: 'Quests/Achievement 35/Claim' is not on screen"},
      {"a board cell while its close-up is shut", "0.5 tap MergeIron/Slot 5\n", "10:00:01", 2,
       "taps.txt: script line 1: 'MergeIron/Slot 5' is not on screen"},
      {"the world under a pop-up", "0.5 tap MergeIron\n", "11:00:00", 2,
       "taps.txt: script line 1: 'MergeIron' is covered by 'PopupCanvas/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case plays on its own copy of the same save, since a claimed quest or collected
    // earnings would otherwise carry over into the next case.
    const std::string copy = (dir / "copy").string();
    fs::remove_all(copy);
    fs::copy(save, copy, fs::copy_options::recursive);
    const std::string script = Write("taps.txt", c.script);
    Result r = RunExe("--headless --seconds 4 --now 2026-12-23T" + std::string(c.now) +
                      " --save-dir " + copy + " --script " + script);
    EXPECT_EQ(r.code, c.code) << r.err;
    if (!c.mentions.empty()) {
      EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
    }
  }
}

TEST_F(CliTest, JunkInAScriptIsShownEscaped) {
  // The line mixes an escape sequence that clears a terminal, a bell and a byte outside ASCII.
  // Printed raw, the error message would act on the user's terminal.
  const std::string script = Write("junk.txt", "0.5 jump\x1b[2J\x07\xff\n");
  Result r = RunExe("--headless --seconds 1 --save-dir " + (dir / "save").string() + " --script " +
                    script);
  EXPECT_EQ(r.code, 2);
  for (char c : r.err) {
    // char may be signed, which would make 0xff negative, so the range check works on the unsigned
    // value.
    const auto byte = static_cast<unsigned char>(c);
    EXPECT_TRUE(c == '\n' || (byte >= 0x20 && byte < 0x7f)) << "raw byte " << int(byte);
  }
  EXPECT_NE(r.err.find("jump\\x1b[2J\\x07\\xff"), std::string::npos) << r.err;
}

TEST_F(CliTest, TheReadmeScriptRunsAsWritten) {
  // The script block of the README, as a reader would copy it into run.txt.
  const std::string readme = ReadText(fs::path(MM_ASSETS_DIR) / ".." / "README.md");
  const std::string open = "### Scripts";
  // Finds the first code fence after the heading. If the heading is missing, the inner find
  // returns npos, the outer search then finds nothing either, and the assertion below reports it.
  size_t at = readme.find("```\n", readme.find(open));
  ASSERT_NE(at, std::string::npos);
  // Steps over the three backticks and the line break, so the block starts at the first script
  // line.
  at += 4;
  const std::string block = readme.substr(at, readme.find("```", at) - at);
  // Guards against picking up some other block, should the README gain one between the heading and
  // the script.
  ASSERT_NE(block.find("tap "), std::string::npos) << block;
  const std::string script = Write("run.txt", block);
  const std::string dumpFile = (dir / "state.json").string();
  ASSERT_NO_FATAL_FAILURE(WritePastIntro("save", "--seed 3 --now 2026-12-23T09:00:00"));
  Result r =
      RunExe("--headless --seconds 60 --seed 3 --now 2026-12-23T09:00:00 --script " + script +
             " --dump-state " + dumpFile + " --save-dir " + (dir / "save").string());
  ASSERT_EQ(r.code, 0) << r.err;
  std::ifstream in(dumpFile);
  nlohmann::json j = nlohmann::json::parse(in);
  EXPECT_EQ(j["scene"], "MainScene");
  EXPECT_GE(j["time"].get<double>(), 3.0);  // every line ran, the last one leaves the game
  // Date stamps of this fixed form sort as text in time order, so a string comparison is enough.
  // 09:00:00 plus an hour away plus 3 seconds gives 10:00:03.
  EXPECT_GE(j["clock"].get<std::string>(), "2026-12-23T10:00:03");  // the hour away counted
}

TEST_F(CliTest, TheClockStopsAtTheLastDateAStampCanHold) {
  const std::string dumpFile = (dir / "state.json").string();
  ASSERT_NO_FATAL_FAILURE(WritePastIntro("save", "--now 9999-12-31T23:59:30"));
  // A hundred seconds from 23:59:30 would reach 00:01:10 in the year 10000, which no longer fits
  // the four-digit form. The clock has to stay at 23:59:59 while the run goes on and quits
  // normally.
  Result r = RunExe("--headless --seconds 100 --now 9999-12-31T23:59:30 --save-dir " +
                    (dir / "save").string() + " --dump-state " + dumpFile);
  ASSERT_EQ(r.code, 0) << r.err;
  std::ifstream in(dumpFile);
  nlohmann::json j = nlohmann::json::parse(in);
  EXPECT_EQ(j["clock"], "9999-12-31T23:59:59");
  EXPECT_FALSE(ReadSave((dir / "save").string())["player_last_login"].empty());
}

TEST_F(CliTest, SigtermAndSigintLeaveThroughTheQuitPath) {
  for (int signalNumber : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signalNumber);
    const fs::path save = dir / ("save" + std::to_string(signalNumber));
    const std::string saveDir = save.string();
    ASSERT_NO_FATAL_FAILURE(WritePastIntro(save.filename().string()));
    // WritePastIntro runs the game too and leaves its own lines here. Without the removal the wait
    // below could end before the child is up.
    fs::remove(save / "sdk.jsonl");  // the writer's own start
    // The game is started directly, not through a shell, so the child's pid is the game's own and
    // the signal reaches it.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      execl(MM_MERGEMILL_EXE, MM_MERGEMILL_EXE, "--headless", "--seconds", "1000000", "--save-dir",
            saveDir.c_str(), static_cast<char*>(nullptr));
      // Reached only if execl fails. _exit skips the exit handlers and buffered output copied from
      // the test program, which must run once, in the parent.
      _exit(127);
    }
    // The main scene is up once the game manager has started its social SDK.
    for (int i = 0; i < 2000 && ReadText(save / "sdk.jsonl").find("social") == std::string::npos;
         ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The wait gives up after 2000 rounds of 5 ms, about ten seconds, so this tells a start that
    // never came from a signal handled wrongly.
    ASSERT_NE(ReadText(save / "sdk.jsonl").find("social"), std::string::npos);
    kill(child, signalNumber);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A process killed by the signal's default action has no exit code, so this has to hold before
    // WEXITSTATUS means anything.
    ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_FALSE(ReadSave(saveDir)["player_last_login"].empty()) << "no last-login stamp";
  }
}

TEST_F(CliTest, TheDataFolderBesideTheBinaryIsTheOnlyOneUsed) {
  // An installed game whose data folder lost its settings: the run reports the missing file
  // and does not quietly read the source tree's instead.
  const fs::path bin = dir / "bin";
  // The folder is there but empty: its presence beside the binary is enough for it to be chosen.
  fs::create_directories(bin / "assets");
  fs::copy_file(MM_MERGEMILL_EXE, bin / "mergemill");
  const std::string save = (dir / "save").string();
  // The copy has to be run by its own path, because the data folder is looked up beside the
  // binary. Its output is dropped, as the checks read error.log.
  const std::string cmd = (bin / "mergemill").string() + " --headless --seconds 1 --save-dir " +
                          save + " >/dev/null 2>&1";
  // A missing settings file is logged but does not stop the game, so the exit code is still 0.
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  const std::string log = ReadText(fs::path(save) / "error.log");
  // The log names the resolved path, so links or dots in the working folder's path are resolved
  // here before comparing.
  const std::string folder = fs::weakly_canonical(bin / "assets").string();
  EXPECT_NE(log.find("data folder: " + folder), std::string::npos) << log;
  EXPECT_NE(log.find("settings.json: cannot read the file in " + folder), std::string::npos) << log;
  EXPECT_EQ(log.find(MM_ASSETS_DIR), std::string::npos) << log;
}
