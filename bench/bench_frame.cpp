// Benchmarks of the frame loop. Budget: one frame with 2,000 active objects (each with a
// small component that works every Update), 500 running tweens and 200 routines under
// 200 µs. Alongside it, the same scene without tweens (the engine's own share) and the tween
// phase alone (the tween service's share), so a regression can be placed at once.
// The scene: 20 parents with 100 children each, like rows of a board; the tweens are endless
// yoyo moves and restarting scale pulses on 500 of the children; the routines live on 200
// of them, half waiting for seconds and half for the next frame.
// Each benchmark also reports heap allocations per frame (`allocs`): in the steady state
// the tween phase makes none.
// Relies on: Engine, Scene, routines, Tweens, Google Benchmark.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "AllocationCount.h"
#include "platform/engine/Engine.h"
#include "platform/tweens/TweenManager.h"
#include "platform/tweens/Tweens.h"

namespace {

using namespace mm;

constexpr int kParents = 20;
constexpr int kChildrenPerParent = 100;  // 2,000 children plus 20 parents
constexpr int kTweens = 500;
constexpr int kRoutines = 200;

// A little work every frame, like a machine counting its production timer.
struct Worker : ComponentT<Worker> {
  float phase = 0;
  float wobble = 0;
  int ticks = 0;
  void Update() override {
    phase += Time::deltaTime() * 1.5f;
    if (phase > 6.2831853f) phase -= 6.2831853f;
    wobble = std::sin(phase) * 0.1f;
    ++ticks;
  }
};

// A timed routine that never ends, like a belt stepping its items along.
struct Ticker : ComponentT<Ticker> {
  bool everyFrame = false;
  int steps = 0;
  void Start() override { StartCoroutine(Loop()); }
  Routine Loop() {
    for (;;) {
      ++steps;
      if (everyFrame)
        co_await WaitFrame{};
      else
        co_await WaitForSeconds{0.05f + 0.01f * static_cast<float>(steps % 5)};
    }
  }
};

struct FrameScene {
  Engine engine;
  std::vector<GameObject*> children;

  FrameScene(int tweens, int routines) {
    Scene& scene = engine.CreateScene("Bench");
    for (int p = 0; p < kParents; ++p) {
      GameObject* row = scene.CreateObject("Row " + std::to_string(p));
      row->transform.localPosition = {0, static_cast<float>(p), 0};
      for (int c = 0; c < kChildrenPerParent; ++c) {
        GameObject* o = scene.CreateObject("Cell " + std::to_string(c), row);
        o->transform.localPosition = {static_cast<float>(c) * 0.1f, 0, 0};
        o->AddComponent<Worker>();
        children.push_back(o);
      }
    }
    for (int i = 0; i < routines; ++i) {
      auto* t = children[static_cast<size_t>(i * 7 % children.size())]->AddComponent<Ticker>();
      t->everyFrame = (i % 2) == 0;
    }
    for (int i = 0; i < tweens; ++i) {
      GameObject* o = children[static_cast<size_t>(i * 4)];
      if (i % 2 == 0)
        Tweens::LocalMove(o, o->transform.localPosition + Vec3{0, 0.3f, 0}, 0.8f + 0.001f * i)
            .SetEase(Ease::InOutSine)
            .SetLoops(-1, LoopType::Yoyo);
      else
        Tweens::Scale(o, 1.2f, 0.5f + 0.001f * i)
            .SetEase(Ease::OutQuad)
            .SetLoops(-1, LoopType::Restart);
    }
    for (int i = 0; i < 5; ++i) engine.Frame(1.0 / 30);  // Starts, first waits, tween starts
  }
};

void BM_FrameLoop(benchmark::State& state) {
  FrameScene s(kTweens, kRoutines);
  AllocationCounter allocations;
  for (auto _ : state) s.engine.Frame(1.0 / 30);
  allocations.Report(state);
  state.counters["tweens"] = s.engine.tweens().ActiveCount();
  state.counters["routines"] = s.engine.routines().Count();
}
BENCHMARK(BM_FrameLoop)->Unit(benchmark::kMicrosecond);

void BM_FrameLoopWithoutTweens(benchmark::State& state) {
  FrameScene s(0, kRoutines);
  AllocationCounter allocations;
  for (auto _ : state) s.engine.Frame(1.0 / 30);
  allocations.Report(state);
}
BENCHMARK(BM_FrameLoopWithoutTweens)->Unit(benchmark::kMicrosecond);

void BM_TweenPhase(benchmark::State& state) {
  FrameScene s(kTweens, 0);
  AllocationCounter allocations;
  for (auto _ : state) s.engine.tweens().Update(1.0f / 30);
  allocations.Report(state);
}
BENCHMARK(BM_TweenPhase)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
