// mergemill's run: parse and check everything first (a bad flag, script line or missing file
// exits with 2 before anything is written), then build the engine on the chosen backend,
// load the splash scene and run frames until the game quits or --seconds have passed.
#include "cli/CommandLine.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

#include "art/GameArt.h"
#include "cli/GameStateDump.h"
#include "cli/LabCommand.h"
#include "cli/Options.h"
#include "cli/ProblemReport.h"
#include "cli/Recorder.h"
#include "cli/SaveExport.h"
#include "cli/SaveImport.h"
#include "cli/Script.h"
#include "cli/StateDump.h"
#include "platform/art/Art.h"
#include "platform/backends/Backend.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/services/DesktopServices.h"
#include "platform/services/ErrorLog.h"
#include "scenes/GameScenes.h"
#include "scenes/MainScene.h"
#include "sound/SoundBank.h"
#include "tutorial/TutorialGuide.h"

namespace mm {
namespace {

// The data folder, chosen once: assets/ beside the binary (an installed game), else the source
// tree's (a binary in build/<name>/), else the one the build was made from. The first that
// exists is the folder: a file missing from it is reported by its reader, never looked for in
// another folder, so what runs is always what was shipped beside the binary.
std::string FindAssetsDir() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    for (auto dir : {exe.parent_path() / "assets", exe.parent_path() / ".." / ".." / "assets"})
      if (std::filesystem::is_directory(dir, ec))
        return std::filesystem::weakly_canonical(dir, ec).string();
  }
  return MM_ASSETS_DIR;
}

// Frame times as the player feels them: from taking the window's events to presenting the
// frame, without the wait that holds the frame rate. One line per frame, in milliseconds.
bool WriteFrameTimes(const std::string& path, const std::vector<float>& ms, std::string& error) {
  std::ofstream out(path, std::ios::trunc);
  char line[32];
  for (float v : ms) {
    std::snprintf(line, sizeof line, "%.3f\n", double(v));
    out << line;
  }
  out.close();
  if (!out) error = "cannot write '" + path + "'";
  return bool(out);
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "mergemill: %s\n", message.c_str());
  return 2;
}

// --export-save and --import-save: the save folder only, no engine, no game.
int RunSaveTransfer(const Options& _opt) {
  std::string message;
  if (!_opt.exportSavePath.empty()) {
    const int code = SaveExport::Run(_opt.saveDir, _opt.exportSavePath, message);
    std::fprintf(code == 0 ? stdout : stderr, "%s%s\n",
                 code == 0 ? "" : "mergemill: ", message.c_str());
    return code;
  }
  std::vector<std::string> warnings;
  std::error_code ec;
  if (std::filesystem::is_directory(_opt.saveDir, ec))
    ErrorLog::SetFile(_opt.saveDir + "/error.log");
  const int code = SaveImport::Run(_opt.saveDir, _opt.importSavePath, message, warnings);
  for (const std::string& warning : warnings)
    std::fprintf(stderr, "mergemill: --import-save: %s\n", warning.c_str());
  std::fprintf(code == 0 ? stdout : stderr, "%s%s\n",
               code == 0 ? "" : "mergemill: ", message.c_str());
  return code;
}

}  // namespace

int RunMergeMill(int argc, char** argv) {
  art::RegisterGameArt();  // before anything draws: the catalogue is built on first use
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto parsed = ParseOptions(args, error);
  if (!parsed) return Fail(error);
  Options opt = *parsed;
  if (opt.help) {
    std::fputs(UsageText().c_str(), stdout);
    return 0;
  }
  if (opt.version) {
    std::printf("mergemill %s\n", MM_VERSION);
    return 0;
  }

  // The balance lab plays its own saves, never the player's, and draws no window.
  if (!opt.simulateStyle.empty()) return lab::RunLabCommand(opt, FindAssetsDir());
  if (!opt.exportSavePath.empty() || !opt.importSavePath.empty()) return RunSaveTransfer(opt);

  Script script;
  if (!opt.scriptPath.empty()) {
    std::error_code ec;
    std::ifstream in(opt.scriptPath, std::ios::binary);
    if (!in || !std::filesystem::is_regular_file(opt.scriptPath, ec))
      return Fail("--script: cannot read '" + opt.scriptPath + "'");
    std::stringstream text;
    text << in.rdbuf();
    if (in.bad()) return Fail("--script: cannot read '" + opt.scriptPath + "'");
    auto lines = ParseScriptFile(text.str(), error);
    if (!lines) return Fail(opt.scriptPath + ": " + error);
    script = std::move(*lines);
  }

  if (!opt.artSheetPath.empty()) {
    if (!art::WriteArtSheet(opt.artSheetPath, 160, &error)) return Fail("--art-sheet: " + error);
    return 0;
  }

  // A window run needs a display; without one it would play unseen, at full speed, into the
  // save. Only --headless, or --seconds with --screenshot, asks for a run without a window.
  const bool needsWindow =
      !opt.headless && !(!opt.screenshotPath.empty() && opt.seconds.has_value());
  if (needsWindow && !DisplayAvailable())
    return Fail("no display found: run with --headless, or set DISPLAY");

  // From here on the run may write: the save folder, its logs and store.
  std::error_code ec;
  std::filesystem::create_directories(opt.saveDir, ec);
  if (ec) return Fail("--save-dir: cannot create '" + opt.saveDir + "': " + ec.message());
  ErrorLog::SetFile(opt.saveDir + "/error.log");
  // The save as it is before the game opens it: where a replay of this run must start.
  std::map<std::string, std::string> startSave = ProblemReport::ReadSaveFiles(opt.saveDir);
  sound::RegisterGameSound();

  // --screenshot without a window still needs the SDL renderer: it runs offscreen.
  bool headless = opt.headless && opt.screenshotPath.empty();
  std::unique_ptr<Backend> backend;
  if (headless) {
    ScreenState screen;
    screen.width = opt.sizeGiven ? opt.width : 1080;
    screen.height = opt.sizeGiven ? opt.height : 1920;
    screen.safeArea = {0, 0, float(screen.width), float(screen.height)};
    backend = MakeHeadlessBackend(screen);
    StateDump::Unregister("renderer");  // a window run before it in this process had one
  } else {
    SdlOptions so;
    so.width = opt.width;
    so.height = opt.height;
    so.offscreen = !needsWindow;
    so.title = "Merge Mill";
    so.iconPicture = "ui/cog/big";  // the cog of the splash screen
    so.renderer = opt.renderer;
    backend = MakeSdlBackend(so, &error);
    if (!backend) {
      std::fprintf(stderr, "mergemill: %s\n", error.c_str());
      return 1;
    }
    const Backend::RendererReport drawing = backend->Renderer();
    ErrorLog::Note("renderer: " + drawing.kind + " (" + drawing.reason + ")");
    // Only runs that draw have the section, so headless dumps stay as they were.
    StateDump::Register("renderer", [drawing] {
      return nlohmann::json{
          {"kind", drawing.kind}, {"driver", drawing.driver}, {"reason", drawing.reason}};
    });
  }
  const bool scripted = backend->headless() || opt.now.has_value() || !opt.screenshotPath.empty();

  EngineConfig config;
  config.seed = opt.seed
                    ? *opt.seed
                    : (scripted ? 1
                                : static_cast<uint64_t>(
                                      std::chrono::steady_clock::now().time_since_epoch().count()));
  if (opt.now || scripted) {
    SystemClock system;
    DateTime start = opt.now ? *opt.now : system.Now();
    int offset =
        opt.utcOffsetGiven ? opt.utcOffsetMinutes : (opt.now ? 0 : system.UtcOffsetMinutes());
    config.clock = std::make_unique<ScriptedClock>(start, offset);
  } else {
    config.clock = std::make_unique<SystemClock>();
  }
  Clock* clock = config.clock.get();
  auto stamp = [clock] { return clock->Now().ToString(); };
  const std::string assets = FindAssetsDir();
  ErrorLog::Note("data folder: " + assets);
  config.services = backend->headless()
                        ? MakeHeadlessServices(opt.saveDir, assets, config.seed, stamp)
                        : MakeDesktopServices(opt.saveDir, assets, config.seed, stamp);
  if (auto sound = backend->CreateSound()) config.services.sound = std::move(sound);
  config.prefs = PreferencesStore::Open(opt.saveDir);
  config.screen = backend->Screen();
  ReplayStart replayStart;
  replayStart.seed = config.seed;
  replayStart.now = clock->Now().ToString();
  replayStart.utcOffsetMinutes = clock->UtcOffsetMinutes();
  replayStart.scriptedClock = opt.now || scripted;
  replayStart.width = config.screen.width;
  replayStart.height = config.screen.height;
  auto report = std::make_unique<ProblemReport>(opt.saveDir, replayStart, std::move(startSave));
  ProblemReport* problemReport = report.get();
  config.services.problemReport = std::move(report);
  // On screen the loading screen stays up long enough to be seen; headless runs never wait.
  // A replay of a window's run waits as it did (the recording says so).
  config.minimumLoadSeconds = script.minimumLoadSeconds.value_or(backend->headless() ? 0 : 1.5);
  const double minimumLoadSeconds = config.minimumLoadSeconds;

  Engine engine(std::move(config));
  backend->Attach(engine);
  // The save past the intro: the game's first start, the intro held back until it is marked
  // finished at the end of the run.
  static constexpr bool HOLD_TUTORIALS = true;
  if (!opt.newSavePastIntroDir.empty()) RegisterPastIntroMainScene(engine, &HOLD_TUTORIALS);
  RegisterGameScenes(engine);
  RegisterGameStateDump();
  engine.LoadScene(kSplashSceneIndex);
  engine.Frame(0);  // builds the first scene
  // The game always records its run, in memory and bounded, for "Report a problem"; --record
  // keeps all of it and writes it down at the end.
  Recorder recorder(engine, opt.recordPath.empty() ? Recorder::DEFAULT_BOUND : 0);
  recorder.SetMinimumLoadSeconds(minimumLoadSeconds);
  recorder.Attach();
  problemReport->Connect(engine, recorder);

  ScriptPlayer player(std::move(script));
  int status = 0;
  using Steady = std::chrono::steady_clock;
  std::vector<float> frameMs;
  const bool timeFrames = !opt.frameTimesPath.empty();
  while (!engine.hasQuit()) {
    const Steady::time_point frameStart = timeFrames ? Steady::now() : Steady::time_point{};
    backend->PumpEvents(engine);
    if (engine.services().application->QuitRequested()) engine.RequestQuit();
    if (engine.quitRequested()) {
      engine.Quit();
      break;
    }
    if (!player.Apply(engine, error)) {
      // A run that fails leaves without the quit path: no last-login stamp, no quit save, no
      // screenshot or dump of a run that did not happen as asked.
      return Fail(opt.scriptPath + ": " + error);
    }
    if (engine.quitRequested()) {  // a script's quit: before any further frame
      engine.Quit();
      break;
    }
    const Steady::time_point waitStart = timeFrames ? Steady::now() : Steady::time_point{};
    double dt = player.FrameSeconds(backend->NextFrameSeconds(engine));
    const Steady::time_point waitEnd = timeFrames ? Steady::now() : Steady::time_point{};
    if (opt.seconds) dt = std::min(dt, std::max(0.0, *opt.seconds - engine.time().time));
    if (!engine.paused()) {
      recorder.OnFrame(dt);
      engine.Frame(dt);
    }
    backend->Render(engine);
    if (timeFrames)
      frameMs.push_back(std::chrono::duration<float, std::milli>((waitStart - frameStart) +
                                                                 (Steady::now() - waitEnd))
                            .count());
    if (opt.seconds && engine.time().time >= *opt.seconds - 1e-9) break;
    if (engine.paused() && backend->headless() && player.done()) {
      // A script that leaves the game paused: a phone would stay asleep; end the run.
      break;
    }
  }
  if (!opt.newSavePastIntroDir.empty()) {
    if (engine.activeScene() && engine.activeScene()->name() == kMainSceneName) {
      TutorialGuide::MarkIntroFinished(TutorialGuide::PAST_INTRO_NAME);
    } else {
      std::fprintf(stderr, "mergemill: --new-save-past-intro: the factory did not open\n");
      status = 1;
    }
  }
  if (!opt.screenshotPath.empty() && !backend->SaveScreenshot(engine, opt.screenshotPath, &error)) {
    std::fprintf(stderr, "mergemill: --screenshot: %s\n", error.c_str());
    status = 1;
  }
  recorder.OnQuit();
  engine.Quit();
  if (!opt.recordPath.empty()) {
    std::ofstream out(opt.recordPath, std::ios::trunc);
    out << recorder.Script({"Merge Mill " + std::string(MM_VERSION) + ", recorded with --record",
                            "replay: " + ProblemReport::ReplayCommand(replayStart)});
    out.close();
    if (!out) {
      std::fprintf(stderr, "mergemill: --record: cannot write '%s'\n", opt.recordPath.c_str());
      status = 1;
    }
  }
  if (!opt.dumpStatePath.empty() && !StateDump::Write(engine, opt.dumpStatePath, error)) {
    std::fprintf(stderr, "mergemill: --dump-state: %s\n", error.c_str());
    status = 1;
  }
  if (timeFrames && !WriteFrameTimes(opt.frameTimesPath, frameMs, error)) {
    std::fprintf(stderr, "mergemill: --frame-times: %s\n", error.c_str());
    status = 1;
  }
  return status;
}

}  // namespace mm
