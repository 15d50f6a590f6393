// A recorded run replays to the bit: a seeded random player (taps, drags, letter keys, the back
// key after opening a menu, trips to the background and long absences) plays a long session
// with --record; the recording, replayed headless from a copy of the same start save with the
// same seed and clock, ends in the same state dump and the same save. A run in the offscreen
// window, which waits behind its loading screen, replays headless alike (all but the section on
// the window's renderer). The lines the recorder writes are checked by
// the parser like any other.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "cli/Script.h"
#include "support/GameRun.h"

namespace {

namespace fs = std::filesystem;
constexpr const char* CLOCK = "--seed 11 --now 2026-12-23T10:00:00";

std::string ReadFile(const fs::path& _path) {
  std::ifstream in(_path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every row of the save, in key order, as text.
std::string SaveRows(const fs::path& _saveDir) {
  sqlite3* db = nullptr;
  std::string rows;
  if (sqlite3_open((_saveDir / "save.db").c_str(), &db) != SQLITE_OK) return "cannot open";
  sqlite3_exec(
      db, "select key, type, value from prefs order by key",
      [](void* _out, int _n, char** _values, char**) {
        auto& out = *static_cast<std::string*>(_out);
        for (int i = 0; i < _n; ++i) out += std::string(_values[i] ? _values[i] : "null") + "|";
        out += "\n";
        return 0;
      },
      &rows, nullptr);
  sqlite3_close(db);
  return rows;
}

// A player with no plan: `_minutes` of random input on a 1080 x 1920 screen, with a few trips
// away. Each line is in the script format; times rise.
std::string RandomSession(unsigned _seed, double _minutes) {
  std::mt19937 random(_seed);
  auto uniform = [&](double _a, double _b) {
    return std::uniform_real_distribution<double>(_a, _b)(random);
  };
  auto pick = [&](int _n) { return std::uniform_int_distribution<int>(0, _n - 1)(random); };
  std::ostringstream out;
  double t = 2.5;
  const double end = _minutes * 60;
  while (t < end) {
    t += uniform(0.2, 3.0);
    const int x = pick(1080), y = 150 + pick(1650);
    switch (pick(10)) {
      case 0:
      case 1:
      case 2:
      case 3: out << t << " tap " << x << " " << y << "\n"; break;
      case 4:
      case 5: {  // a drag in a few steps
        out << t << " press " << x << " " << y << "\n";
        int mx = x, my = y;
        for (int i = 0; i < 3; ++i) {
          t += 0.1;
          mx = std::clamp(mx + pick(241) - 120, 0, 1079);
          my = std::clamp(my + pick(241) - 120, 0, 1919);
          out << t << " move " << mx << " " << my << "\n";
        }
        out << t + 0.1 << " release " << mx << " " << my << "\n";
        t += 0.1;
        break;
      }
      case 6: {  // a menu of the bottom bar (not Home), then the back key closes it
        const int button = std::array{0, 1, 2, 4, 5, 6}[size_t(pick(6))];
        out << t << " tap " << 77 + 154 * button << " 1860\n";
        out << t + 1.5 << " back\n";
        t += 1.5;
        break;
      }
      case 7: out << t << " key " << char('a' + pick(26)) << "\n"; break;
      case 8:
        if (pick(4) == 0) {  // to the background, back after a while (up to a day)
          out << t << " pause\n" << t << " resume " << pick(86400) << "\n";
        }
        break;
      default: break;  // a moment of watching
    }
  }
  return out.str();
}

class RecordReplayTest : public mm::test::GameRunTest {
 protected:
  // A first start makes the save both runs begin from.
  void SetUp() override {
    GameRunTest::SetUp();
    ASSERT_EQ(RunGame("start", "", 1, CLOCK), 0);
  }
  // Replays `_recording` headless on a copy of the start save; its dump is read into `dump`.
  int Replay(const std::string& _name, const fs::path& _recording, const std::string& _flags) {
    CopySave("start", _name);
    const fs::path dumpFile = dir / (_name + ".json");
    const auto r = mm::test::RunMergemill("--headless --save-dir " + (dir / _name).string() +
                                          " --script " + _recording.string() + " --dump-state " +
                                          dumpFile.string() + " " + CLOCK + " " + _flags);
    dump = nlohmann::json();
    if (std::ifstream in(dumpFile); in) in >> dump;
    return r.code;
  }
};

}  // namespace

TEST_F(RecordReplayTest, ALongRandomSessionReplaysToTheSameDumpAndSave) {
  const std::string session = RandomSession(20270104, 20);
  ASSERT_NE(session.find("resume"), std::string::npos);
  CopySave("start", "played");
  const fs::path recording = dir / "recording.txt";
  ASSERT_EQ(RunGame("played", session, 20 * 60, "--record " + recording.string() + " " + CLOCK), 0);
  const nlohmann::json played = dump;
  ASSERT_FALSE(played.is_null());
  // The session was long (it may end early, the normal way, on a back key with nothing open).
  EXPECT_GE(played["time"].get<double>(), 10 * 60);
  const std::string script = ReadFile(recording);
  for (const char* verb :
       {" press ", " release ", " move ", " back", " key ", " pause", " resume ", " quit"})
    EXPECT_NE(script.find(verb), std::string::npos) << verb;

  ASSERT_EQ(Replay("replayed", recording, ""), 0);
  EXPECT_EQ(dump, played) << "the replay's dump differs";
  EXPECT_TRUE(SaveRows(dir / "replayed") == SaveRows(dir / "played")) << "the saves differ";
}

TEST_F(RecordReplayTest, AWindowRunReplaysHeadlessToTheSameState) {
  CopySave("start", "window");
  const fs::path recording = dir / "window.txt", dumpFile = dir / "window.json";
  const std::string script =
      "3.5 tap MergeIron\n4.5 tap MergeView/DirectBuy\n5.2 tap MergeView/DirectBuy\n"
      "6.0 press MergeIron/Slot 0\n6.2 move MergeIron/Slot 1\n6.4 release MergeIron/Slot 1\n"
      "7.0 pause\n7.0 resume 600\n8.0 key u\n9.0 back\n";
  std::ofstream(dir / "window-script.txt") << script;
  const auto r = mm::test::RunMergemill(
      "--size 540x960 --seconds 12 --screenshot " + (dir / "shot.png").string() + " --save-dir " +
          (dir / "window").string() + " --script " + (dir / "window-script.txt").string() +
          " --record " + recording.string() + " --dump-state " + dumpFile.string() + " " + CLOCK,
      "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy");
  ASSERT_EQ(r.code, 0) << r.err;
  nlohmann::json window;
  std::ifstream(dumpFile) >> window;
  ASSERT_TRUE(window.contains("renderer"));
  window.erase("renderer");  // only a run that draws has it
  // The recording names the screen it was made on, and the time it waited to load.
  const std::string text = ReadFile(recording);
  EXPECT_NE(text.find("--size 540x960"), std::string::npos);
  EXPECT_NE(text.find("\nloading 1.5\n"), std::string::npos);
  ASSERT_EQ(Replay("replayed", recording, "--size 540x960"), 0);
  EXPECT_EQ(dump, window);
  EXPECT_TRUE(SaveRows(dir / "replayed") == SaveRows(dir / "window")) << "the saves differ";
}

TEST(RecordedScript, TheRecordersLinesParseAndTheirErrorsAreNamed) {
  std::string error;
  auto script = mm::ParseScriptFile(
      "# header\ntiming exact\nloading 1.5\n0.033333335816860199 step 0.0412\n1 size 540 960\n"
      "1.5 key u\n2 quit\n",
      error);
  ASSERT_TRUE(script) << error;
  EXPECT_TRUE(script->exactTiming);
  EXPECT_EQ(script->minimumLoadSeconds, 1.5);
  ASSERT_EQ(script->lines.size(), 4u);
  EXPECT_EQ(script->lines[0].time, 0.033333335816860199);
  EXPECT_EQ(float(script->lines[0].step), 0.0412f);
  EXPECT_EQ(script->lines[1].width, 540);
  EXPECT_EQ(script->lines[2].key, 'u');
  EXPECT_EQ(script->lines[3].verb, mm::ScriptLine::Verb::Quit);

  const struct {
    const char* text;
    const char* message;
  } bad[] = {
      {"1 key U\n", "key needs one lower-case letter or digit"},
      {"1 key ab\n", "key needs one lower-case letter or digit"},
      {"1 step -1\n", "step needs the frame's seconds"},
      {"1 step 2\n", "step needs the frame's seconds"},
      {"1 size 540\n", "size needs the width and height"},
      {"1 size 20000 960\n", "size needs the width and height"},
      {"1 quit now\n", "quit takes nothing after it"},
      {"timing loose\n", "timing takes only 'exact'"},
      {"1 back\ntiming exact\n", "timing comes before the first timed line"},
      {"loading soon\n", "loading needs the seconds of the loading screen"},
      {"loading 90\n", "loading needs the seconds of the loading screen"},
      {"1 back\nloading 1\n", "loading comes before the first timed line"},
  };
  for (const auto& b : bad) {
    SCOPED_TRACE(b.text);
    error.clear();
    EXPECT_FALSE(mm::ParseScriptFile(b.text, error));
    EXPECT_NE(error.find(b.message), std::string::npos) << error;
  }
}
