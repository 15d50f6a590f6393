// The busiest screen, drawn: the main scene with the whole factory open and working, the Iron
// machine's merge view open over it, a coin shower, a cash burst and a merge flash fired every
// 1.5 s and a notification every 3 s, at 1080x1920 with the software renderer, offscreen.
// Budget: a rendered frame at most 1.3x a raw SDL loop drawing the same copies, fills and
// shapes in the same run. The raw loop is the renderer's own recording of one busy frame,
// replayed with bare SDL calls (a clear, the copies, a present): nothing looked up, sorted or
// decided. Counters: "vs_raw" (the renderer's frame over the raw one), "worst_ms" and
// "p99_ms" of the rendered frames, "calls" (SDL calls in the recorded frame), "engine_us"
// (the game's own frame, nothing drawn).
// BM_SlotPullFrame holds the slot machine's pull (its reels turning, a coin shower and its coin
// burst) to the same budget and the 33 ms frame bar, against its own raw replay.
// MM_BENCH_SHOT=file.png keeps a picture of the last frame; MM_BENCH_SIZE=540x960 draws at
// another size; MM_BENCH_SHOTS=folder keeps pictures of the moments worth looking at as the
// screen is set up (the park with its traffic and pond, the merge flash, a shower in flight).
// Relies on: the main scene, the SDL backend, Google Benchmark.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "art/GameArt.h"
#include "core/Notification.h"
#include "core/SaveData.h"
#include "core/SceneContext.h"
#include "factory/SpriteGun.h"
#include "factory/VFXManager.h"
#include "merge/MachineAccessPoint.h"
#include "merge/MergeController.h"
#include "platform/backends/Backend.h"
#include "platform/camera/Camera.h"
#include "platform/draw/Prewarm.h"
#include "platform/draw/Sprite.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/services/DesktopServices.h"
#include "progression/PlayerStats.h"
#include "rewards/NotificationSystem.h"
#include "rewards/SlotMachine.h"
#include "rewards/SlotReel.h"
#include "rewards/SpinManager.h"
#include "rewards/UIParticleBurst.h"
#include "scenes/MainScene.h"
#include "ui/UIMain.h"

namespace {

using namespace mm;
using Clock = std::chrono::steady_clock;

double rawSecondsPerFrame = 0;

struct Size {
  int w = 1080, h = 1920;
};
Size BenchSize() {
  Size s;
  if (const char* env = std::getenv("MM_BENCH_SIZE")) std::sscanf(env, "%dx%d", &s.w, &s.h);
  return s;
}

struct BusyScreen {
  std::unique_ptr<Backend> backend;
  std::unique_ptr<Engine> engine;
  int frame = 0;

  bool Open(std::string* error, bool _prewarm = true, double* _firstViewFrameMs = nullptr) {
    art::RegisterGameArt();
    const Size size = BenchSize();
    backend = MakeSdlBackend({size.w, size.h, true}, error);
    if (!backend) return false;
    EngineConfig config;
    config.screen = backend->Screen();
    // The game's own data folder; a throwaway save folder.
    config.services = MakeHeadlessServices("/tmp/mm-bench-busy", MM_ASSETS_DIR, 1,
                                           [] { return std::string("2026-12-24 09:00:00"); });
    engine = std::make_unique<Engine>(std::move(config));
    backend->Attach(*engine);
    SaveData::FirstTimeSetup();
    PlayerStats::SetupPlayerStats();
    PlayerStats::playerLevel = 60;  // every line open
    Scene& scene = engine->CreateScene("MainScene");
    BuildMainScene(scene);
    engine->Frame(1.0 / 30);
    backend->Render(*engine);
    if (_prewarm) backend->FinishPrewarm();  // as a loading screen would
    if (!_prewarm) PicturePrewarm::Take();   // as if nothing had been asked for
    // The floor fills and the machines start working.
    engine->RunFor(20.0);
    Shots(scene);
    // A tap on the Iron machine, as a player opens it.
    if (GameObject* iron = scene.Find("MergeIron")) {
      const Vec2 at = Camera::WorldToScreenPoint(iron->position().xy());
      engine->inputQueue().Push({InputEvent::Type::PointerDown, at});
      engine->Frame(1.0 / 30);
      engine->inputQueue().Push({InputEvent::Type::PointerUp, at});
      engine->Frame(1.0 / 30);
    }
    if (_firstViewFrameMs) {
      // The first frames with the view open: the board's tiles and items appear.
      double worst = 0;
      for (int i = 0; i < 10; ++i) {
        engine->Frame(1.0 / 30);
        const auto a = Clock::now();
        backend->Render(*engine);
        worst =
            std::max(worst, std::chrono::duration<double, std::milli>(Clock::now() - a).count());
      }
      *_firstViewFrameMs = worst;
      return true;
    }
    engine->RunFor(1.0);
    // A shower's worth of frames drawn: every picture and text of the screen made once.
    for (int i = 0; i < 90; ++i) {
      Step();
      backend->Render(*engine);
    }
    return true;
  }

  // Frames drawn for `_seconds`, and a picture of the last one when pictures are asked for.
  void Play(double _seconds, const char* _name) {
    for (int i = 0; i < int(_seconds * 30 + 0.5); ++i) {
      engine->Frame(1.0 / 30);
      backend->Render(*engine);
    }
    const char* dir = std::getenv("MM_BENCH_SHOTS");
    if (!dir) return;
    const Size size = BenchSize();
    std::string error;
    backend->SaveScreenshot(
        *engine, std::string(dir) + "/" + _name + "-" + std::to_string(size.w) + ".png", &error);
  }

  void Shots(Scene& _scene) {
    if (!std::getenv("MM_BENCH_SHOTS")) return;
    CameraState& camera = engine->camera();
    const Vec3 start = camera.position;
    Play(0.1, "floor");
    // Down the park to the pond, for its ripples.
    camera.position = {0, -11.5f, start.z};
    // Until a ripple is on its way out (they come every 3 to 10 s).
    GameObject* ring = _scene.Find("World/PondRipples/Ring1");
    auto* ringSprite = ring ? ring->GetComponent<SpriteRenderer>() : nullptr;
    for (int i = 0; i < 30 * 12 && ringSprite; ++i) {
      engine->Frame(1.0 / 30);
      if (ringSprite->color.a > 0.25f && ringSprite->color.a < 0.5f) break;
    }
    Play(0.05, "pond");
    camera.position = start;
    VFXManager* vfx = SceneContext::Of(_scene).Find<VFXManager>();
    if (!vfx) return;
    vfx->lastTouchPos = {0.3f, 1.0f, 0};
    vfx->TriggerCoinBuyPS();
    Play(0.25, "cash-burst");
    vfx->TriggerMergeBeamPS({-0.5f, 0.5f, 0});
    Play(0.12, "merge-beam");
    vfx->TriggerCoinShower({0.0f, 0.0f, 0}, 500);
    Play(0.35, "shower-pop");
    Play(0.45, "shower-flight");
    vfx->DisplayCash("1.25K", {0.5f, -1.0f, 0});
    Play(0.4, "sale-amount");
  }

  // One frame of the game with its effects kept running.
  void Step() {
    SceneContext* context = SceneContext::Active();
    VFXManager* vfx = context ? context->Find<VFXManager>() : nullptr;
    if (frame % 45 == 0 && vfx) {
      vfx->lastTouchPos = {0.6f, -1.0f, 0};
      vfx->TriggerCoinShower({0.2f, -0.6f, 0}, 500);
      vfx->TriggerCoinBuyPS();
      vfx->TriggerMergeBeamPS({-0.8f, 0.4f, 0});
      vfx->DisplayCash("1.25K", {0.9f, 0.8f, 0});
    }
    NotificationSystem* notices =
        SceneContext::Of(*engine->activeScene()).Find<NotificationSystem>();
    if (frame % 90 == 0 && notices) notices->AddNotification(Notification("Not enough space", 0));
    ++frame;
    engine->Frame(1.0 / 30);
  }
};

// Records the next frame of `busy` and replays its drawing calls for the benchmark's loop, as a
// bare SDL program would draw them; returns the wall seconds a replay takes.
double ReplaySecondsPerFrame(benchmark::State& state, BusyScreen& busy) {
  busy.backend->RecordNextFrame();
  busy.backend->Render(*busy.engine);
  const auto start = Clock::now();
  int64_t frames = 0;
  for (auto _ : state) {
    busy.backend->ReplayRecordedFrame();
    ++frames;
  }
  return std::chrono::duration<double>(Clock::now() - start).count() /
         double(std::max<int64_t>(1, frames));
}

void BM_RawReplay(benchmark::State& state) {
  BusyScreen busy;
  std::string error;
  if (!busy.Open(&error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  // One busy frame in mid-shower, recorded.
  for (int i = 0; i < 20; ++i) busy.Step();
  rawSecondsPerFrame = ReplaySecondsPerFrame(state, busy);
}

void BM_BusyFrame(benchmark::State& state) {
  BusyScreen busy;
  std::string error;
  if (!busy.Open(&error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  std::vector<double> drawn;
  double engineSeconds = 0;
  for (auto _ : state) {
    const auto a = Clock::now();
    busy.Step();
    const auto b = Clock::now();
    busy.backend->Render(*busy.engine);
    const auto c = Clock::now();
    engineSeconds += std::chrono::duration<double>(b - a).count();
    drawn.push_back(std::chrono::duration<double>(c - b).count());
    if (std::getenv("MM_BENCH_TRACE") && drawn.back() > 0.012)
      std::fprintf(stderr, "slow frame %d: %.1f ms\n", busy.frame, drawn.back() * 1000);
  }
  if (drawn.empty()) return;
  double total = 0;
  for (double d : drawn) total += d;
  const double mean = total / double(drawn.size());
  std::vector<double> sorted = drawn;
  std::sort(sorted.begin(), sorted.end());
  state.counters["draw_ms"] = mean * 1000;
  state.counters["worst_ms"] = sorted.back() * 1000;
  state.counters["p99_ms"] = sorted[size_t(double(sorted.size() - 1) * 0.99)] * 1000;
  state.counters["engine_us"] = engineSeconds / double(drawn.size()) * 1e6;
  if (rawSecondsPerFrame > 0) {
    state.counters["raw_ms"] = rawSecondsPerFrame * 1000;
    state.counters["vs_raw"] = mean / rawSecondsPerFrame;
  }
  if (const char* shot = std::getenv("MM_BENCH_SHOT"))
    busy.backend->SaveScreenshot(*busy.engine, shot, &error);
}

// The slowest of the first frames after the merge view opens, with the pictures it shows made
// ahead at load (1) or not (0), each in a fresh run of the game.
void BM_MergeViewOpens(benchmark::State& state) {
  double worst = 0;
  for (auto _ : state) {
    BusyScreen busy;
    std::string error;
    if (!busy.Open(&error, state.range(0) == 1, &worst)) {
      state.SkipWithError(error.c_str());
      return;
    }
  }
  state.counters["worst_first_ms"] = worst;
}

// The slot machine mid-pull: its menu open over the working factory, the reels turning (kept
// turning: they are given wraps without end once the pull has started), the stars and
// sparkles playing, and a coin shower and the machine's coin burst every 1.5 s.
double rawSlotSecondsPerFrame = 0;

bool OpenSlotPull(BusyScreen& _busy, std::string* _error) {
  if (!_busy.Open(_error)) return false;
  SceneContext& context = SceneContext::Of(*_busy.engine->activeScene());
  UIMain* ui = context.Find<UIMain>();
  SpinManager* spins = context.Find<SpinManager>();
  if (!ui || !spins || !spins->slotMachine) {
    *_error = "no slot machine in the main scene";
    return false;
  }
  ui->OpenMenu(static_cast<int>(MenuIndex::SlotMachine));
  _busy.engine->RunFor(0.5);
  spins->AddSpins(10);
  spins->SpinSlotMachine();
  for (SlotReel* reel : spins->slotMachine->reels)
    if (reel) reel->spinAmount = 1 << 30;
  for (int i = 0; i < 30; ++i) {
    _busy.Step();
    _busy.backend->Render(*_busy.engine);
  }
  return true;
}

void SlotStep(BusyScreen& _busy) {
  if (_busy.frame % 45 == 0)
    if (SpinManager* spins = SceneContext::Of(*_busy.engine->activeScene()).Find<SpinManager>())
      if (spins->slotMachine->coinPS) spins->slotMachine->coinPS->Play();
  _busy.Step();
}

void BM_SlotRawReplay(benchmark::State& state) {
  BusyScreen busy;
  std::string error;
  if (!OpenSlotPull(busy, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (int i = 0; i < 20; ++i) SlotStep(busy);
  rawSlotSecondsPerFrame = ReplaySecondsPerFrame(state, busy);
}

void BM_SlotPullFrame(benchmark::State& state) {
  BusyScreen busy;
  std::string error;
  if (!OpenSlotPull(busy, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  std::vector<double> drawn;
  for (auto _ : state) {
    SlotStep(busy);
    const auto b = Clock::now();
    busy.backend->Render(*busy.engine);
    drawn.push_back(std::chrono::duration<double>(Clock::now() - b).count());
  }
  if (drawn.empty()) return;
  double total = 0;
  for (double d : drawn) total += d;
  const double mean = total / double(drawn.size());
  std::sort(drawn.begin(), drawn.end());
  state.counters["draw_ms"] = mean * 1000;
  state.counters["worst_ms"] = drawn.back() * 1000;
  state.counters["p99_ms"] = drawn[size_t(double(drawn.size() - 1) * 0.99)] * 1000;
  if (rawSlotSecondsPerFrame > 0) {
    state.counters["raw_ms"] = rawSlotSecondsPerFrame * 1000;
    state.counters["vs_raw"] = mean / rawSlotSecondsPerFrame;
  }
  if (const char* shot = std::getenv("MM_BENCH_SLOT_SHOT"))
    busy.backend->SaveScreenshot(*busy.engine, shot, &error);
}

}  // namespace

// The raw replay runs first so that the ratio compares two loops of the same run.
BENCHMARK(BM_RawReplay)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BusyFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_MergeViewOpens)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SlotRawReplay)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_SlotPullFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK_MAIN();
