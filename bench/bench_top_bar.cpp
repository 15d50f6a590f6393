// Frame cost of the main scene at 1080x1920 with the software renderer (offscreen), the top bar
// idle against the top bar counting. "Counting" adds cash every frame, so the cash text shows a
// new number in every frame (the worst case: a count only runs for 0.75 s after a change).
// Each iteration is one whole frame: the game's frame and the drawing. Budget: the counting
// frame within 1 ms of the idle one (one new string composed, the rest cached).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "art/GameArt.h"
#include "core/Currency.h"
#include "core/SaveData.h"
#include "core/SceneContext.h"
#include "platform/backends/Backend.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/services/AssetFiles.h"
#include "progression/PlayerStats.h"
#include "progression/TopBar.h"
#include "scenes/MainScene.h"

namespace {

constexpr int kWidth = 1080, kHeight = 1920;

void RunMainScene(benchmark::State& state, bool _counting) {
  mm::art::RegisterGameArt();
  std::string error;
  auto backend = mm::MakeSdlBackend({kWidth, kHeight, true}, &error);
  if (!backend) {
    state.SkipWithError(error.c_str());
    return;
  }
  mm::EngineConfig config;
  config.screen = backend->Screen();
  config.services.files = std::make_unique<mm::AssetFiles>(MM_ASSETS_DIR);
  mm::Engine engine(std::move(config));
  backend->Attach(engine);
  mm::SaveData::FirstTimeSetup();
  mm::PlayerStats::SetupPlayerStats();
  mm::Scene& scene = engine.CreateScene("MainScene");
  mm::BuildMainScene(scene);
  // Past the first frames, where every picture and text is made once.
  for (int i = 0; i < 60; ++i) {
    engine.Frame(1.0 / 30);
    backend->Render(engine);
  }
  int64_t frames = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    if (_counting) mm::Currency::AddCurrency(mm::CurrencyType::Money, 1234.5);
    engine.Frame(1.0 / 30);
    backend->Render(engine);
    ++frames;
  }
  const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
  state.counters["ms_per_frame"] = frames > 0 ? 1000.0 * spent.count() / double(frames) : 0;
  if (mm::TopBar* bar = mm::SceneContext::Active()->Find<mm::TopBar>())
    state.counters["counting"] = bar->counting();
}

void BM_MainSceneTopBarIdle(benchmark::State& state) { RunMainScene(state, false); }
void BM_MainSceneTopBarCounting(benchmark::State& state) { RunMainScene(state, true); }

}  // namespace

BENCHMARK(BM_MainSceneTopBarIdle)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_MainSceneTopBarCounting)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_MAIN();
