// Playing a style: the calendar of launches, the frames of each visit and what the record keeps.
#include "cli/LabRun.h"

#include <chrono>
#include <filesystem>
#include <memory>

#include "app/SceneIndex.h"
#include "cli/TutorialFollower.h"
#include "core/Balancing.h"
#include "core/Currency.h"
#include "core/GameConstants.h"
#include "core/SceneContext.h"
#include "merge/MachineAccessPoint.h"
#include "merge/MergeMachine.h"
#include "platform/backends/Backend.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/runtime/StaticState.h"
#include "platform/services/DesktopServices.h"
#include "platform/services/ErrorLog.h"
#include "platform/time/Clock.h"
#include "platform/time/DateTime.h"
#include "progression/PlayerStats.h"
#include "progression/PrestigeSystem.h"
#include "rewards/Competition.h"
#include "rewards/CompetitionManager.h"
#include "scenes/GameScenes.h"
#include "tutorial/TutorialGuide.h"

namespace mm::lab {
namespace {

constexpr int MACHINES = 4;
constexpr double SAMPLE_EVERY = 120;  // seconds of play
// The phone's screen the bot plays on: the game's reference portrait size.
constexpr int SCREEN_W = 1080, SCREEN_H = 1920;

// What the record watches between frames.
struct Watch {
  int level = 0;
  int machinesOpen = 1;  // Iron is open from the start
  int prestiges[MACHINES] = {0, 0, 0, 0};
  int machineLevels[MACHINES] = {0, 0, 0, 0};
  double nextSample = 0;
};

// The player's place in the rivals league as it stands now, worked out as the drawer works
// it out (the league is a component of the scene whether or not its drawer was opened).
int RivalRank() {
  Scene* scene = Engine::Current() ? Engine::Current()->activeScene() : nullptr;
  if (!scene) return 0;
  const CompetitionManager* league = nullptr;
  scene->ForEachComponent([&league](Component& _c) {
    auto* found = dynamic_cast<CompetitionManager*>(&_c);
    if (found && !found->destroyed() && !league) league = found;
  });
  if (!league) return 0;
  for (const CompetitionManager::Standing& s : league->Standings())
    if (league->competitions[static_cast<size_t>(s.entry)].isPlayer) return s.rank;
  return 0;
}

void Observe(LabRecord& _record, Watch& _watch, const Moment& _now, bool _forceSample) {
  if (PlayerStats::playerLevel > _watch.level) {
    for (int l = std::max(_watch.level + 1, 2); l <= PlayerStats::playerLevel; ++l)
      _record.levels.push_back({"level " + std::to_string(l), _now});
    _watch.level = PlayerStats::playerLevel;
  }
  while (_watch.machinesOpen < MACHINES &&
         PlayerStats::playerLevel >= Balancing::GetMachineLevelRequirement(_watch.machinesOpen)) {
    _record.machines.push_back(
        {GameConstants::ReturnMaterialName(_watch.machinesOpen) + " machine", _now});
    ++_watch.machinesOpen;
  }
  if (SceneContext* context = SceneContext::Active())
    if (MachineAccessPoint* access = context->Find<MachineAccessPoint>())
      for (int m = 0; m < MACHINES; ++m)
        if (const MergeMachine* machine = access->machines[m];
            machine && machine->machineLevel > _watch.machineLevels[m]) {
          // A prestige starts the line over; its climb back counts again.
          _watch.machineLevels[m] = machine->machineLevel;
          _record.machineLevels.push_back({GameConstants::ReturnMaterialName(m) + " level " +
                                               std::to_string(machine->machineLevel),
                                           _now});
        }
  if (SceneContext* context = SceneContext::Active())
    if (PrestigeSystem* prestige = context->Find<PrestigeSystem>())
      for (int m = 0; m < MACHINES; ++m)
        while (prestige->GetPrestige(m) > _watch.prestiges[m]) {
          ++_watch.prestiges[m];
          _watch.machineLevels[m] = 0;
          _record.prestiges.push_back({GameConstants::ReturnMaterialName(m) + " prestige " +
                                           std::to_string(_watch.prestiges[m]),
                                       _now});
        }
  if (_forceSample || _now.played >= _watch.nextSample) {
    _record.samples.push_back({_now, Currency::currentCash, PlayerStats::earningsPerSecond,
                               Currency::currentGems, PlayerStats::playerLevel, RivalRank(),
                               CompetitionManager::PlayerEarnings()});
    _watch.nextSample = _now.played + SAMPLE_EVERY;
  }
}

}  // namespace

// The game's first start with the intro held back, then its end written, as
// `mergemill --new-save-past-intro` does; the clock at the run's start, so no time is away.
static void WritePastIntroSave(const DateTime& _start, const RunSettings& _settings) {
  StaticState::ResetAll();
  ScreenState screen;
  screen.width = SCREEN_W;
  screen.height = SCREEN_H;
  screen.safeArea = {0, 0, float(SCREEN_W), float(SCREEN_H)};
  std::unique_ptr<Backend> backend = MakeHeadlessBackend(screen);
  EngineConfig config;
  config.seed = _settings.seed;
  config.clock = std::make_unique<ScriptedClock>(_start, 0);
  Clock* clock = config.clock.get();
  config.services = MakeHeadlessServices(_settings.saveDir, _settings.assetsDir, config.seed,
                                         [clock] { return clock->Now().ToString(); });
  config.prefs = PreferencesStore::Open(_settings.saveDir);
  config.screen = backend->Screen();
  config.minimumLoadSeconds = 0;
  {
    Engine engine(std::move(config));
    backend->Attach(engine);
    static constexpr bool HOLD_TUTORIALS = true;
    RegisterPastIntroMainScene(engine, &HOLD_TUTORIALS);
    RegisterGameScenes(engine);
    engine.LoadScene(kSplashSceneIndex);
    engine.Frame(0);
    engine.RunFor(1.0);
    TutorialGuide::MarkIntroFinished(TutorialGuide::PAST_INTRO_NAME);
    engine.Quit();
  }
  StaticState::ResetAll();
}

std::optional<LabRecord> RunStyle(const StyleBook& _book, const Style& _style,
                                  const RunSettings& _settings, std::string& _error) {
  const auto wallStart = std::chrono::steady_clock::now();
  const std::optional<DateTime> start = DateTime::Parse(_book.start);
  if (!start) {
    _error = "the styles' start '" + _book.start + "' is not a date-time";
    return std::nullopt;
  }
  std::error_code ec;
  std::filesystem::remove_all(_settings.saveDir, ec);
  std::filesystem::create_directories(_settings.saveDir, ec);
  if (ec) {
    _error = "cannot make '" + _settings.saveDir + "': " + ec.message();
    return std::nullopt;
  }
  ErrorLog::SetFile(_settings.saveDir + "/error.log");
  // The bots start where a player's intro ends: the save the game writes past the intro.
  WritePastIntroSave(*start, _settings);

  LabRecord record;
  record.style = _style.name;
  record.title = _style.title;
  record.days = _settings.days;
  Bot bot(_style.policy, record.journal);
  Watch watch;
  double played = 0;
  StaticState::ResetAll();
  bool interrupted = false;
  for (int day = 1; day <= _settings.days && !interrupted; ++day) {
    const std::vector<Visit>& visits =
        day == 1 && !_style.firstDay.empty() ? _style.firstDay : _style.everyDay;
    for (const Visit& visit : visits) {
      if (interrupted) break;
      const double calendarStart = (day - 1) * 86400.0 + visit.startMinute * 60.0;
      ScreenState screen;
      screen.width = SCREEN_W;
      screen.height = SCREEN_H;
      screen.safeArea = {0, 0, float(SCREEN_W), float(SCREEN_H)};
      std::unique_ptr<Backend> backend = MakeHeadlessBackend(screen);
      EngineConfig config;
      config.seed = _settings.seed + static_cast<uint64_t>(record.visits);
      config.clock = std::make_unique<ScriptedClock>(start->AddSeconds(calendarStart), 0);
      Clock* clock = config.clock.get();
      config.services = MakeHeadlessServices(_settings.saveDir, _settings.assetsDir, config.seed,
                                             [clock] { return clock->Now().ToString(); });
      config.prefs = PreferencesStore::Open(_settings.saveDir);
      config.screen = backend->Screen();
      config.minimumLoadSeconds = 0;
      {
        Engine engine(std::move(config));
        backend->Attach(engine);
        RegisterGameScenes(engine);
        engine.LoadScene(kSplashSceneIndex);
        engine.Frame(0);
        bot.BeginVisit();
        // A lesson is played where its hand points; the bot waits meanwhile.
        TutorialFollower follower;
        const double length = visit.minutes * 60.0;
        const double dt = backend->NextFrameSeconds(engine);
        // The income the player leaves with: the mean over the visit's second half, so a
        // production slot emptied for a trade at the last moment does not count as the pace.
        double incomeSum = 0;
        int64_t incomeFrames = 0;
        while (engine.time().time < length - 1e-9 && !engine.hasQuit()) {
          // Ctrl-C or a TERM signal ends the run the normal way: this visit quits, the report
          // covers what was played.
          backend->PumpEvents(engine);
          if (engine.quitRequested() || engine.services().application->QuitRequested()) {
            interrupted = true;
            break;
          }
          if (follower.Step(engine))
            bot.LessonPlays();
          else
            bot.Step(engine, played);
          engine.Frame(dt);
          ++record.frames;
          if (engine.time().time >= length * 0.5) {
            incomeSum += PlayerStats::earningsPerSecond;
            ++incomeFrames;
          }
          Observe(record, watch, {played + engine.time().time, calendarStart + engine.time().time},
                  false);
          if (bot.doneForTheVisit()) break;
        }
        const double stayed = engine.time().time;
        played += stayed;
        Observe(record, watch, {played, calendarStart + stayed}, true);
        bot.incomeAtLeave = incomeFrames > 0 ? incomeSum / static_cast<double>(incomeFrames)
                                             : PlayerStats::earningsPerSecond;
        engine.Quit();
      }
      // A relaunch is a new process: nothing of this launch stays in memory.
      StaticState::ResetAll();
      ++record.visits;
    }
  }
  record.playedSeconds = played;
  record.wallSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  return record;
}

}  // namespace mm::lab
