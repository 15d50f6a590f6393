// The swap from the loading screen to the main scene, drawn: a first start (fresh save) at
// 1080x1920 with the software renderer, offscreen, the loading screen held for its 1.5 s as on
// the desktop. Each frame is timed from the engine's frame to the end of drawing.
// Budget: the frame that swaps the scenes and every frame after it under 25 ms (a frame at
// 30 a second has 33 ms). Counters: "swap_ms" (the frame in which the main scene replaces the
// loading screen), "after_worst_ms" (the worst of the two seconds after it), "loading_worst_ms"
// (the worst frame of the loading screen after its first second, while the main scene is
// built and its pictures are made ahead); each the worst of the runs.
// Relies on: the game's scenes, the SDL backend, Google Benchmark.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "art/GameArt.h"
#include "platform/backends/Backend.h"
#include "platform/engine/Engine.h"
#include "platform/runtime/StaticState.h"
#include "platform/services/DesktopServices.h"
#include "scenes/GameScenes.h"

using namespace mm;

namespace {

constexpr int kFramesAfter = 60;
constexpr double kFrame = 1.0 / 30;

void BM_SceneSwap(benchmark::State& state) {
  double swap = 0, after = 0, loading = 0;
  for (auto _ : state) {
    StaticState::ResetAll();
    art::RegisterGameArt();
    std::string error;
    auto backend = MakeSdlBackend({1080, 1920, true}, &error);
    if (!backend) {
      state.SkipWithError(error.c_str());
      return;
    }
    EngineConfig config;
    config.screen = backend->Screen();
    config.minimumLoadSeconds = 1.5;
    // A fresh in-memory store: the first start, with its set-up.
    config.services = MakeHeadlessServices("/tmp/mm-bench-swap", MM_ASSETS_DIR, 1,
                                           [] { return std::string("2026-12-24 09:00:00"); });
    auto engine = std::make_unique<Engine>(std::move(config));
    backend->Attach(*engine);
    RegisterGameScenes(*engine);
    engine->LoadScene(0);
    engine->Frame(0);
    backend->Render(*engine);
    const Scene* splash = engine->activeScene();
    int frame = 0, swapFrame = -1;
    while (swapFrame < 0 || frame < swapFrame + kFramesAfter) {
      const auto start = std::chrono::steady_clock::now();
      engine->Frame(kFrame);
      backend->Render(*engine);
      const double ms =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
              .count();
      ++frame;
      if (swapFrame < 0 && engine->activeScene() != splash) {
        swapFrame = frame;
        swap = std::max(swap, ms);
      } else if (swapFrame >= 0) {
        after = std::max(after, ms);
      } else if (frame > 30) {
        loading = std::max(loading, ms);
      }
      if (frame > 300) {
        state.SkipWithError("the main scene never came");
        return;
      }
    }
    engine.reset();
    backend.reset();
  }
  state.counters["swap_ms"] = swap;
  state.counters["after_worst_ms"] = after;
  state.counters["loading_worst_ms"] = loading;
}

}  // namespace

BENCHMARK(BM_SceneSwap)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
