// Benchmarks of the quest book. Budgets: one progress report (a merge counted into daily
// quest 0, its card and its record) under 5 µs, so a burst of merges or a cash sale, which
// reports to four achievements, costs the frame nothing it would notice; one frame of the main
// interface with the quest book listening and the claim panel idle under 25 µs headless.
// Relies on: Engine, the test service doubles, the main interface, QuestManager, Google
// Benchmark.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "app/GameManager.h"
#include "app/SceneIndex.h"
#include "core/EventQueue.h"
#include "core/SaveData.h"
#include "core/SceneContext.h"
#include "platform/engine/Engine.h"
#include "platform/runtime/StaticState.h"
#include "platform/scene/Scene.h"
#include "platform/services/TestDoubles.h"
#include "platform/time/Clock.h"
#include "rewards/Quest.h"
#include "rewards/QuestCards.h"
#include "rewards/QuestManager.h"
#include "scenes/MainInterface.h"
#include "scenes/MainSceneLinks.h"

namespace {

using namespace mm;

constexpr double FRAME = 1.0 / 30;

// The main interface with the game's own quest book, on the headless engine.
struct BookScene {
  std::unique_ptr<Engine> engine;
  BookScene() {
    StaticState::ResetAll();
    EngineConfig config;
    config.clock = std::make_unique<ScriptedClock>(DateTime::FromCivil(2026, 3, 14, 9, 30, 0), 60);
    TestDoubles doubles;
    config.services = MakeTestServices(&doubles);
    std::ifstream in(std::string(MM_ASSETS_DIR) + "/" + QuestCards::FILE);
    doubles.files->files[QuestCards::FILE] =
        std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    engine = std::make_unique<Engine>(std::move(config));
    SaveData::FirstTimeSetup();
    QuestManager::FirstTimeSetup();
    Scene& scene = engine->CreateScene(kMainSceneName, kMainSceneIndex);
    scene.SetStaging(true);
    GameObject* managers = scene.CreateObject("GameManager");
    managers->AddComponent<GameManager>();
    managers->AddComponent<EventQueue>();
    BuildMainInterface(scene);
    ConnectInterfaceLinks(scene);
    ConnectRewardLinks(scene);
    scene.ActivateStaged();
    engine->Frame(FRAME);
  }
  ~BookScene() {
    engine.reset();
    StaticState::ResetAll();
  }
};

void BM_QuestProgressReport(benchmark::State& state) {
  BookScene book;
  SceneContext& context = SceneContext::Of(*book.engine->activeScene());
  Quest* merges = context.Find<QuestManager>()->dailyQuests.at(0);
  for (auto _ : state) {
    QuestManager::QuestProgressEventTrigger(&context, 0, 0, 1);
    if (merges->Completed()) {  // start over so that every report counts
      state.PauseTiming();
      merges->ResetQuest();
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_QuestProgressReport)->Unit(benchmark::kMicrosecond);

void BM_InterfaceFrameWithQuestBook(benchmark::State& state) {
  BookScene book;
  for (auto _ : state) book.engine->Frame(FRAME);
}
BENCHMARK(BM_InterfaceFrameWithQuestBook)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
