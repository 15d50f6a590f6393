// The idle screen, drawn: a new player's factory floor with its drill, belts, arms and traffic
// running and nothing touched, at 1080x1920 with the software renderer, offscreen. This is
// what a window left open for hours draws 30 times a second, so its cost is the game's
// energy use. Budget: the window under 10 % of one core at 30 frames a second
// (tools/measure-idle-cpu.sh measures the window itself; this is the quick loop beside it).
// Counters: "draw_ms" (the mean rendered frame, present included), "worst_ms", "engine_us"
// (the game's own frame, nothing drawn). BM_IdleScrolled draws the same screen while the
// camera glides up and down, the case where nothing drawn stays still.
// MM_BENCH_SHOT=file.png keeps a picture of the last frame; MM_BENCH_SIZE=540x960 draws at
// another size.
// Relies on: the main scene, the SDL backend, Google Benchmark.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "art/GameArt.h"
#include "core/SaveData.h"
#include "platform/backends/Backend.h"
#include "platform/camera/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/services/DesktopServices.h"
#include "progression/PlayerStats.h"
#include "scenes/MainScene.h"

namespace {

using namespace mm;
using Clock = std::chrono::steady_clock;

struct IdleScreen {
  std::unique_ptr<Backend> backend;
  std::unique_ptr<Engine> engine;

  bool Open(std::string* _error) {
    art::RegisterGameArt();
    int w = 1080, h = 1920;
    if (const char* env = std::getenv("MM_BENCH_SIZE")) std::sscanf(env, "%dx%d", &w, &h);
    backend = MakeSdlBackend({w, h, true}, _error);
    if (!backend) return false;
    EngineConfig config;
    config.screen = backend->Screen();
    config.services = MakeHeadlessServices("/tmp/mm-bench-idle", MM_ASSETS_DIR, 1,
                                           [] { return std::string("2026-12-24 09:00:00"); });
    engine = std::make_unique<Engine>(std::move(config));
    backend->Attach(*engine);
    SaveData::FirstTimeSetup();
    PlayerStats::SetupPlayerStats();
    Scene& scene = engine->CreateScene("MainScene");
    BuildMainScene(scene);
    engine->Frame(1.0 / 30);
    backend->Render(*engine);
    backend->FinishPrewarm();
    // Drawn as the window draws it, until the floor has filled and every picture is made.
    for (int i = 0; i < 30 * 12; ++i) {
      engine->Frame(1.0 / 30);
      backend->Render(*engine);
    }
    return true;
  }
};

void Report(benchmark::State& _state, std::vector<double>& _drawn, double _engineSeconds) {
  if (_drawn.empty()) return;
  double total = 0;
  for (double d : _drawn) total += d;
  std::sort(_drawn.begin(), _drawn.end());
  _state.counters["draw_ms"] = total / double(_drawn.size()) * 1000;
  _state.counters["worst_ms"] = _drawn.back() * 1000;
  _state.counters["engine_us"] = _engineSeconds / double(_drawn.size()) * 1e6;
}

void Run(benchmark::State& _state, bool _scroll) {
  IdleScreen idle;
  std::string error;
  if (!idle.Open(&error)) {
    _state.SkipWithError(error.c_str());
    return;
  }
  const Vec3 start = Camera::position();
  std::vector<double> drawn;
  double engineSeconds = 0;
  int frame = 0;
  for (auto _ : _state) {
    const auto a = Clock::now();
    idle.engine->Frame(1.0 / 30);
    if (_scroll)
      Camera::SetPosition(
          {start.x, start.y - 1.5f + 1.5f * std::cos(float(frame) * 0.05f), start.z});
    const auto b = Clock::now();
    idle.backend->Render(*idle.engine);
    const auto c = Clock::now();
    engineSeconds += std::chrono::duration<double>(b - a).count();
    drawn.push_back(std::chrono::duration<double>(c - b).count());
    ++frame;
  }
  if (const char* shot = std::getenv("MM_BENCH_SHOT"))
    idle.backend->SaveScreenshot(*idle.engine, shot, &error);
  Report(_state, drawn, engineSeconds);
}

void BM_IdleFloor(benchmark::State& _state) { Run(_state, false); }
void BM_IdleScrolled(benchmark::State& _state) { Run(_state, true); }

}  // namespace

BENCHMARK(BM_IdleFloor)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_IdleScrolled)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK_MAIN();
