// Engine: the frame order, scene loading and the application lifecycle.
#include "platform/engine/Engine.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/NullServices.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/services/ErrorLog.h"
#include "platform/tweens/TweenManager.h"
#include "platform/ui/EventSystem.h"

namespace mm {

Engine::Engine(EngineConfig config)
    : screen_(config.screen),
      random_(config.seed),
      clock_(std::move(config.clock)),
      prefs_(std::move(config.prefs)),
      services_(std::move(config.services)),
      minimumLoadSeconds_(config.minimumLoadSeconds) {
  SetCurrent(this);
  if (!clock_)
    clock_ = std::make_unique<ScriptedClock>(DateTime::FromCivil(2026, 1, 1, 12, 0, 0), 0);
  if (!prefs_) prefs_ = PreferencesStore::InMemory();
  FillMissingServices(services_);
  PlayerPrefs::Use(prefs_.get());
  tweens_ = std::make_unique<TweenManager>(*this);
  eventSystem_ = std::make_unique<EventSystem>(*this);
}

Engine::~Engine() {
  // Scenes first: their components may still talk to the services while they go.
  if (loading_) loading_.reset();
  if (active_) active_.reset();
  routines_.Clear();
  tweens_->Clear();
  if (prefs_) prefs_->Flush();
  PlayerPrefs::Use(nullptr);
  if (Runtime::Current() == this) SetCurrent(nullptr);
}

// One frame. The order is fixed and each rule has its reason:
//  1. Game time advances and the clock with it, then fixed steps of 0.02 s run until they
//     have caught up: simulation speed does not depend on the frame rate.
//  2. Input is sampled once, after the fixed steps and before any Update, so every
//     component of the frame sees the same pointer state.
//  3. Start of new components, then Update of all, in creation order.
//  4. Routines waiting for a frame, for seconds or for a condition.
//  5. Tweens, after the game logic, so a tween started this frame shows its first value.
//  6. Services that run on frame time (the simulated advert), the store's 2 s commit.
//  7. Deferred destruction, then scene switches: nothing is freed while a walk runs.
// Drawing is the backend's, after Frame returns.
void Engine::Frame(double rawDt) {
  if (paused_ || hasQuit_) return;
  float dt =
      static_cast<float>(std::clamp(rawDt, 0.0, static_cast<double>(TimeState::kMaximumDeltaTime)));
  time_.unscaledDeltaTime = static_cast<float>(rawDt);
  Scene* scene = active_.get();

  if (scene) scene->RunStarts();
  const double target = time_.time + dt;
  clock_->AdvanceGameTime(dt);
  time_.inFixedStep = true;
  time_.deltaTime = TimeState::kFixedDeltaTime;
  while (time_.fixedTime + TimeState::kFixedDeltaTime <= target + 1e-9) {
    time_.fixedTime += TimeState::kFixedDeltaTime;
    if (scene) scene->RunFixedUpdate();
    routines_.RunFixed();
  }
  time_.inFixedStep = false;
  time_.time = target;
  time_.timeSinceLevelLoad += dt;
  time_.deltaTime = dt;
  ++time_.frameCount;

  inputQueue_.Sample(input_);
  eventSystem_->Process();

  if (scene) {
    scene->RunStarts();
    scene->RunUpdate();
  }
  routines_.RunFrame(time_.time);
  tweens_->Update(dt);

  if (services_.adverts) services_.adverts->Tick(dt);
  prefs_->Tick();

  if (active_) active_->ProcessDestroyQueue(time_.time);
  ProcessSceneLoads();
  if (quitRequested_) Quit();
}

void Engine::RunFor(double seconds) {
  const double step = 1.0 / std::max(1, time_.targetFrameRate);
  const double end = time_.time + seconds - 1e-9;
  // A paused game runs no frames: stop rather than wait for a resume that cannot come.
  while (time_.time < end && !hasQuit_ && !paused_) Frame(std::min(step, end - time_.time + 1e-9));
}

void Engine::RegisterScene(int buildIndex, std::string name, SceneBuilder builder) {
  sceneTable_.push_back({buildIndex, std::move(name), std::move(builder)});
}

std::unique_ptr<Scene> Engine::BuildScene(int buildIndex) {
  for (auto& entry : sceneTable_)
    if (entry.index == buildIndex) {
      auto scene = std::make_unique<Scene>(this, entry.index, entry.name);
      scene->SetStaging(true);
      entry.builder(*scene);
      return scene;
    }
  ErrorLog::Write("no scene with build index " + std::to_string(buildIndex));
  return nullptr;
}

void Engine::LoadScene(int buildIndex) { pendingLoad_ = buildIndex; }

AsyncOperation* Engine::LoadSceneAsync(int buildIndex) {
  asyncOp_ = std::make_unique<AsyncOperation>();
  asyncIndex_ = buildIndex;
  asyncStartedAt_ = time_.time;
  loading_.reset();
  return asyncOp_.get();
}

Scene& Engine::CreateScene(std::string name, int buildIndex) {
  if (active_) active_.reset();
  active_ = std::make_unique<Scene>(this, buildIndex, std::move(name));
  time_.timeSinceLevelLoad = 0;
  return *active_;
}

GameObject* Engine::FindObject(uint64_t id) const {
  if (active_)
    if (GameObject* o = active_->FindById(id)) return o;
  if (loading_)
    if (GameObject* o = loading_->FindById(id)) return o;
  return nullptr;
}

// Scene switches happen here, at the very end of a frame. A background load builds the new
// scene (its components asleep) on the frame after it was asked for, and swaps it in once the
// minimum load time has passed; the old scene is torn down before the new one wakes.
void Engine::ProcessSceneLoads() {
  auto activate = [this](std::unique_ptr<Scene> next) {
    if (!next) return;
    eventSystem_->Reset();
    active_.reset();
    active_ = std::move(next);
    time_.timeSinceLevelLoad = 0;
    active_->ActivateStaged();
  };
  if (pendingLoad_ >= 0) {
    int index = pendingLoad_;
    pendingLoad_ = -1;
    asyncOp_.reset();
    loading_.reset();
    activate(BuildScene(index));
    return;
  }
  if (!asyncOp_ || asyncOp_->isDone) return;
  if (!loading_) {
    loading_ = BuildScene(asyncIndex_);
    if (!loading_) {
      asyncOp_->isDone = true;
      return;
    }
  }
  double elapsed = time_.time - asyncStartedAt_;
  float built = 0.9f;
  if (minimumLoadSeconds_ > 0)
    built = std::min(0.9f, static_cast<float>(0.9 * elapsed / minimumLoadSeconds_));
  asyncOp_->progress = std::max(asyncOp_->progress, built);
  if (elapsed + 1e-9 >= minimumLoadSeconds_ && asyncOp_->progress >= 0.9f) {
    asyncOp_->progress = 1;
    asyncOp_->isDone = true;
    activate(std::move(loading_));
    // A scene swapped in behind a loading screen gets its Starts now, at the end of the
    // frame that swapped it in, rather than at the top of the next: the backend draws after
    // Frame returns, and the first picture after the loading screen must be the scene as
    // its Starts leave it (panels hidden, camera sized), not the moment between Awake and
    // Start. Awake of all still comes before Start of all. (A scene loaded at once keeps the
    // plain order: whoever loaded it may still set it up before its first frame.)
    if (active_) active_->RunStarts();
  }
}

void Engine::Pause() {
  if (paused_ || hasQuit_) return;
  inputQueue_.NotePause();
  if (active_) active_->BroadcastPause(true);
  prefs_->Flush();
  paused_ = true;
}

void Engine::Resume(double absenceSeconds) {
  if (!paused_ || hasQuit_) return;
  inputQueue_.NoteResume(absenceSeconds);
  paused_ = false;
  if (absenceSeconds > 0) clock_->Skip(absenceSeconds);
  inputQueue_.Clear();
  if (active_) active_->BroadcastPause(false);
}

void Engine::Quit() {
  if (hasQuit_) return;
  hasQuit_ = true;
  if (active_) active_->BroadcastQuit();
  prefs_->Flush();
}

void Engine::OnObjectDestroyed(GameObject* object) { tweens_->OnObjectDestroyed(object); }

}  // namespace mm
