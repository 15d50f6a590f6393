// The long soak: the game's main scene on a late-game save (every line open, full boards,
// drills at level 1200), played day after day through the same input path as a player —
// seeded random taps and drags on the screen, and on the objects scripts name (machines, cells,
// production slots, the bin, direct buys, the battery screen, the drone, the drills) — with
// visits and absences through the game's own pause, offline and resume path. After each game
// day: the floor's one-owner check holds (checked every game second too), no currency is
// created out of nothing (cash grows by no more than the all-time earnings), balances are
// finite and the save holds what the game shows, the error log stays quiet, and the process'
// resident memory stays flat.
// A short soak (one day) runs in the suite; tools/soak.sh runs the long one and reports.
//   MM_SOAK_DAYS (1), MM_SOAK_ACTIVE_MINUTES (played minutes a day, 60), MM_SOAK_SEED (1),
//   MM_SOAK_REPORT (a file for the per-day figures, Markdown).
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "app/SceneIndex.h"
#include "cli/Script.h"
#include "core/Currency.h"
#include "core/SaveData.h"
#include "factory/FloorInvariants.h"
#include "platform/backends/Backend.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/scene/Scene.h"
#include "platform/services/DesktopServices.h"
#include "platform/services/ErrorLog.h"
#include "platform/time/Clock.h"
#include "scenes/GameScenes.h"
#include "support/GameRun.h"

namespace fs = std::filesystem;

namespace mm {
namespace {

constexpr double FRAME = 1.0 / 30.0;
constexpr double DAY = 86400.0;
constexpr int VISITS_A_DAY = 4;
// Memory may grow by this much from the end of the first day to the end of the last: caches
// and pools fill on the first day, after that a steady game allocates nothing that stays.
constexpr double RSS_GROWTH_LIMIT_MB = 16.0;

double EnvNumber(const char* _name, double _default) {
  const char* text = std::getenv(_name);
  return text && *text ? std::atof(text) : _default;
}

double ResidentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1048576.0;
}

const char* const MACHINES[] = {"MergeIron", "MergeCopper", "MergeGold", "MergeDiamond"};
const char* const DRILLS[] = {"ExtractorIron", "ExtractorCopper", "ExtractorGold",
                              "ExtractorDiamond"};
// Taps a player makes on the named objects; the ones not on show at the moment are skipped.
const char* const BUTTONS[] = {"MergeView/DirectBuy",
                               "MergeView/DirectBuy",
                               "MergeView/Close",
                               "MergeView/Next",
                               "MergeView/Boost",
                               "NavButton 3",
                               "Batteries/BuyGems",
                               "Batteries/Load",
                               "Batteries/Load",
                               "Landmark Drone",
                               "Drone/Machine 0",
                               "Drone/Machine 3",
                               "Drone/Close",
                               "NavButton 2",
                               "NewItem/Close",
                               "InfoMessage/Close",
                               "BackButton",
                               "Boost/Close",
                               "ExtractorUpgradeUI/Amount 10",
                               "ExtractorUpgradeUI/Buy",
                               "ExtractorUpgradeUI/Close",
                               "Landmark TimeWarp",
                               "Warp10m/Buy",
                               "Shop/Close"};

// One player's input, chosen at random as the game goes, through the script player.
class RandomPlayer {
 public:
  explicit RandomPlayer(uint32_t _seed) : rng_(_seed) {}
  int skipped = 0, done = 0;

  // Feeds the lines due now; every few seconds a new gesture starts.
  void Step(Engine& _engine) {
    const double now = _engine.time().time;
    while (!pending_.empty() && pending_.front().time <= now + 1e-9) {
      ScriptLine line = pending_.front();
      pending_.erase(pending_.begin());
      if (line.byName && !TapProblemAt(_engine, line.objectName, Centre(_engine, line)).empty()) {
        // The object went (a panel closed under the finger): end the gesture where it was.
        if (line.verb == ScriptLine::Verb::Press) {
          ++skipped;
          pending_.clear();
          return;
        }
        line.byName = false;
        line.point = lastPoint_;
      }
      Feed(_engine, line);
    }
    if (pending_.empty() && now >= nextGesture_) {
      Start(_engine, now);
      nextGesture_ = now + std::uniform_real_distribution<>(0.8, 4.0)(rng_);
    }
  }

 private:
  std::mt19937 rng_;
  std::vector<ScriptLine> pending_;
  double nextGesture_ = 0;
  Vec2 lastPoint_{540, 960};

  Vec2 Centre(Engine& _engine, const ScriptLine& _line) {
    Vec2 at;
    ScreenPositionOf(_engine, _line.objectName, at);
    return at;
  }
  void Feed(Engine& _engine, const ScriptLine& _line) {
    // Where the finger is, in the script's top-left pixels, for a gesture cut short.
    if (!_line.byName) {
      lastPoint_ = _line.point;
    } else {
      const Vec2 at = Centre(_engine, _line);
      lastPoint_ = {at.x, static_cast<float>(_engine.screen().height) - at.y};
    }
    ScriptPlayer one({_line});
    std::string error;
    if (!one.Apply(_engine, error)) ++skipped;
  }
  ScriptLine Line(ScriptLine::Verb _verb, double _time, const std::string& _name) {
    ScriptLine line{_verb};
    line.time = _time;
    line.byName = true;
    line.objectName = _name;
    return line;
  }
  ScriptLine PixelLine(ScriptLine::Verb _verb, double _time, Vec2 _point) {
    ScriptLine line{_verb};
    line.time = _time;
    line.point = _point;
    return line;
  }
  Vec2 RandomPixel(Engine& _engine) {
    const ScreenState& screen = _engine.screen();
    return {std::uniform_real_distribution<float>(0, float(screen.width - 1))(rng_),
            std::uniform_real_distribution<float>(0, float(screen.height - 1))(rng_)};
  }
  std::string Pick(std::initializer_list<std::string> _names) {
    return *(_names.begin() + static_cast<long>(rng_() % _names.size()));
  }
  void Start(Engine& _engine, double _now) {
    ++done;
    const std::string machine = MACHINES[rng_() % 4];
    const std::string cell = machine + "/Slot " + std::to_string(rng_() % 36);
    const int kind = static_cast<int>(rng_() % 100);
    if (kind < 20) {  // a tap anywhere
      const Vec2 at = RandomPixel(_engine);
      pending_ = {PixelLine(ScriptLine::Verb::Press, _now, at),
                  PixelLine(ScriptLine::Verb::Release, _now + FRAME, at)};
    } else if (kind < 30) {  // a drag anywhere (scrolls the factory)
      const Vec2 from = RandomPixel(_engine), to = RandomPixel(_engine);
      pending_ = {PixelLine(ScriptLine::Verb::Press, _now, from),
                  PixelLine(ScriptLine::Verb::Move, _now + 0.1, (from + to) * 0.5f),
                  PixelLine(ScriptLine::Verb::Release, _now + 0.2, to)};
    } else if (kind < 40) {  // open a machine
      pending_ = {Line(ScriptLine::Verb::Tap, _now, machine)};
    } else if (kind < 65) {  // a merge, a move into production or a sale
      const std::string target =
          Pick({machine + "/Slot " + std::to_string(rng_() % 36),
                machine + "/Slot " + std::to_string(rng_() % 36),
                machine + "/Production " + std::to_string(rng_() % 3), machine + "/Bin"});
      pending_ = {Line(ScriptLine::Verb::Press, _now, cell),
                  Line(ScriptLine::Verb::Move, _now + 0.2, target),
                  Line(ScriptLine::Verb::Release, _now + 0.4, target)};
    } else if (kind < 70) {  // a drill's panel
      pending_ = {Line(ScriptLine::Verb::Tap, _now, DRILLS[rng_() % 4])};
    } else if (kind < 75) {
      ScriptLine back{ScriptLine::Verb::Back};
      back.time = _now;
      pending_ = {back};
    } else {
      pending_ = {Line(ScriptLine::Verb::Tap, _now, BUTTONS[rng_() % std::size(BUTTONS)])};
    }
  }
};

struct DayFigures {
  int day;
  double rssMB, cash, gems, allTimeEarnings;
  int gestures, skipped, errorLines;
  double seconds;
};

class SoakTest : public test::GameRunTest {};

TEST_F(SoakTest, DaysOfPlayAndAbsenceKeepEveryGoodCurrencyAndMegabyteInItsPlace) {
  const int days = static_cast<int>(EnvNumber("MM_SOAK_DAYS", 1));
  const double activePerDay = EnvNumber("MM_SOAK_ACTIVE_MINUTES", 60) * 60.0;
  const auto seed = static_cast<uint32_t>(EnvNumber("MM_SOAK_SEED", 1));
  const char* report = std::getenv("MM_SOAK_REPORT");
  ASSERT_GT(activePerDay, 0);
  ASSERT_LT(activePerDay, DAY);

  const fs::path save = dir / "save";
  const std::string make = std::string(MM_SOURCE_DIR) + "/tools/late-game-save.sh " +
                           MM_MERGEMILL_EXE + " " + save.string();
  ASSERT_EQ(std::system(make.c_str()), 0) << make;
  // Cash the upgrades can spend and the check can count to the unit (the tool's 1e30 cannot).
  EditSave("save", "update prefs set value=5e13 where key='currency_money'");

  ErrorLog::SetFile((save / "error.log").string());
  const int errorsAtStart = ErrorLog::Count();
  EngineConfig config;
  config.seed = seed;
  config.clock = std::make_unique<ScriptedClock>(*DateTime::Parse("2027-01-04T08:00:00"), 0);
  Clock* clock = config.clock.get();
  config.services = MakeHeadlessServices(save.string(), MM_ASSETS_DIR, seed,
                                         [clock] { return clock->Now().ToString(); });
  config.prefs = PreferencesStore::Open(save.string());
  ScreenState screen;
  screen.width = 1080;
  screen.height = 1920;
  screen.safeArea = {0, 0, 1080, 1920};
  auto backend = MakeHeadlessBackend(screen);
  config.screen = backend->Screen();
  config.minimumLoadSeconds = 0;
  Engine engine(std::move(config));
  backend->Attach(engine);
  RegisterGameScenes(engine);
  engine.LoadScene(kSplashSceneIndex);
  engine.Frame(0);

  RandomPlayer player(seed);
  std::vector<DayFigures> figures;
  const auto wallStart = std::chrono::steady_clock::now();
  double nextCheck = 0;
  const double startRss = ResidentMegabytes();
  // Plays `_seconds` of game time, checking the floor every game second.
  auto play = [&](double _seconds) {
    const double end = engine.time().time + _seconds;
    while (engine.time().time < end - 1e-9 && !engine.hasQuit()) {
      backend->PumpEvents(engine);
      if (engine.activeScene()->name() == "MainScene") player.Step(engine);
      engine.Frame(std::min(FRAME, end - engine.time().time));
      if (engine.time().time >= nextCheck && engine.activeScene()->name() == "MainScene") {
        nextCheck = engine.time().time + 1.0;
        const std::string fault = FloorInvariants::Check(*engine.activeScene());
        ASSERT_EQ(fault, "") << "at game second " << engine.time().time;
      }
    }
  };
  // Away: the game is paused as a phone does, the clock moves on, and the game comes back
  // through its offline path.
  auto away = [&](double _seconds) {
    engine.Pause();
    engine.Resume(_seconds);
  };

  // The loading screen, then the main scene on the save.
  play(0.5);
  ASSERT_EQ(engine.activeScene()->name(), "MainScene");
  for (int day = 1; day <= days; ++day) {
    const double cashBefore = Currency::currentCash;
    const double earnedBefore = Currency::allTimeEarnings;
    const double visit = activePerDay / VISITS_A_DAY;
    const double gap = (DAY - activePerDay) / VISITS_A_DAY;
    for (int v = 0; v < VISITS_A_DAY; ++v) {
      play(visit);
      if (HasFatalFailure()) return;
      away(gap);
    }
    ASSERT_FALSE(engine.hasQuit());
    ASSERT_EQ(engine.activeScene()->name(), "MainScene");
    SCOPED_TRACE("day " + std::to_string(day));
    // Currency: finite, not negative, and cash never grew by more than was earned.
    for (double balance : {Currency::currentCash, Currency::currentGems, Currency::currentCogs}) {
      EXPECT_TRUE(std::isfinite(balance));
      EXPECT_GE(balance, 0);
    }
    EXPECT_GE(Currency::allTimeEarnings, earnedBefore);
    // Within rounding: past 2^53 each sale added to the all-time sum loses up to half its
    // last place, which the smaller cash balance keeps, so a day of sales may count a few
    // millionths less there. Cash from nowhere (a gift not counted as earned) is far beyond.
    const double earned = Currency::allTimeEarnings - earnedBefore;
    EXPECT_LE(Currency::currentCash - cashBefore, earned * (1 + 1e-6) + 1e-6);
    // The save holds what the game shows.
    SaveData::SaveGame();
    EXPECT_EQ(PlayerPrefs::GetDouble("currency_money", -1), Currency::currentCash);
    EXPECT_EQ(PlayerPrefs::GetDouble("currency_gems", -1), Currency::currentGems);
    EXPECT_EQ(PlayerPrefs::GetDouble("all_time_earnings", -1), Currency::allTimeEarnings);
    EXPECT_FALSE(engine.prefs().HasPendingWrites());
    const int errorLines = ErrorLog::Count() - errorsAtStart;
    EXPECT_EQ(errorLines, 0) << ErrorLog::Last();
    figures.push_back(
        {day, ResidentMegabytes(), Currency::currentCash, Currency::currentGems,
         Currency::allTimeEarnings, player.done, player.skipped, errorLines,
         std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count()});
  }
  EXPECT_GT(player.done, 0);
  if (figures.size() >= 2) {
    EXPECT_LE(figures.back().rssMB - figures.front().rssMB, RSS_GROWTH_LIMIT_MB);
  }

  if (report) {
    std::ofstream out(report);
    char line[256];
    out << "Soak: " << days << " days, " << activePerDay / 60 << " played minutes a day in "
        << VISITS_A_DAY << " visits, seed " << seed << "; RSS at start " << startRss << " MB\n\n";
    out << "| day | wall s | RSS MB | cash | gems | all-time earnings | gestures | skipped | "
           "error lines |\n|---|---|---|---|---|---|---|---|---|\n";
    for (const DayFigures& f : figures) {
      std::snprintf(line, sizeof line, "| %d | %.1f | %.1f | %.4g | %.0f | %.4g | %d | %d | %d |\n",
                    f.day, f.seconds, f.rssMB, f.cash, f.gems, f.allTimeEarnings, f.gestures,
                    f.skipped, f.errorLines);
      out << line;
    }
  }
}

}  // namespace
}  // namespace mm
