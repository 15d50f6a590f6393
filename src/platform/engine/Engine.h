// Engine: one running game. It owns the scenes, time, the clock, randomness, input, the
// camera and screen, routines, tweens, the pointer event system, the preferences store and
// the services, and runs frames in the one order written down in docs/architecture.md.
// It is the Runtime through which the engine's lower modules and static facades (Time,
// Input, Random, Camera, ...) reach it; Current() is set while an Engine exists, and tests
// build one Engine per test.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/camera/Camera.h"
#include "platform/input/Input.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/routines/RoutineRunner.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Scene.h"
#include "platform/services/Services.h"
#include "platform/time/Clock.h"
#include "platform/time/Random.h"
#include "platform/time/Time.h"

namespace mm {

class TweenManager;
class EventSystem;

struct EngineConfig {
  uint64_t seed = 1;
  std::unique_ptr<Clock> clock;             // default: scripted clock at 2026-01-01T12:00:00
  std::unique_ptr<PreferencesStore> prefs;  // default: an in-memory store
  Services services;                        // missing services are filled with silent doubles
  ScreenState screen;
  double minimumLoadSeconds = 0;  // a background load takes at least this long
};

// A background scene load. Owned by the engine; valid until the next LoadSceneAsync.
struct AsyncOperation {
  float progress = 0;  // 0..1
  bool isDone = false;
};

using SceneBuilder = std::function<void(Scene&)>;

class Engine : public Runtime {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine() override;
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine is the only runtime there is.
  static Engine* Current() { return static_cast<Engine*>(Runtime::Current()); }

  // One frame of `dt` seconds of game time.
  void Frame(double dt);
  // Runs frames of 1/targetFrameRate until `seconds` of game time have passed (tests).
  void RunFor(double seconds);

  // Scenes, by build index.
  void RegisterScene(int buildIndex, std::string name, SceneBuilder builder);
  void LoadScene(int buildIndex);  // replaces the active scene at the end of this frame
  AsyncOperation* LoadSceneAsync(int buildIndex);
  Scene* activeScene() const override { return active_.get(); }
  // The scene a background load has built and not yet swapped in (asleep), if any.
  Scene* stagedScene() const { return loading_.get(); }
  // A scene built directly (tests); becomes the active scene at once.
  Scene& CreateScene(std::string name = "Test", int buildIndex = -1);
  GameObject* FindObject(uint64_t id) const override;

  // Application lifecycle.
  void Pause();  // OnApplicationPause(true), store flushed
  void Resume(
      double absenceSeconds = 0);  // clock skips the absence, then OnApplicationPause(false)
  bool paused() const { return paused_; }
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  // Runs the quit path once: OnApplicationQuit on every component, store flushed.
  void Quit();
  bool hasQuit() const { return hasQuit_; }

  TimeState& time() override { return time_; }
  InputQueue& inputQueue() { return inputQueue_; }
  InputState& input() override { return input_; }
  ScreenState& screen() override { return screen_; }
  CameraState& camera() override { return camera_; }
  RoutineRunner& routines() override { return routines_; }
  TweenManager& tweens() override { return *tweens_; }
  EventSystem& eventSystem() { return *eventSystem_; }
  RandomSource& random() override { return random_; }
  Clock& clock() { return *clock_; }
  PreferencesStore& prefs() { return *prefs_; }
  Services& services() { return services_; }

  // Called by scenes when an object is destroyed: its tweens and routines end with it.
  void OnObjectDestroyed(GameObject* object) override;

 private:
  void ProcessSceneLoads();
  std::unique_ptr<Scene> BuildScene(int buildIndex);

  struct SceneEntry {
    int index;
    std::string name;
    SceneBuilder builder;
  };

  TimeState time_;
  InputQueue inputQueue_;
  InputState input_;
  ScreenState screen_;
  CameraState camera_;
  RoutineRunner routines_;
  RandomSource random_;
  std::unique_ptr<Clock> clock_;
  std::unique_ptr<PreferencesStore> prefs_;
  Services services_;
  std::unique_ptr<TweenManager> tweens_;
  std::unique_ptr<EventSystem> eventSystem_;
  std::vector<SceneEntry> sceneTable_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> loading_;  // background load, built but not yet active
  std::unique_ptr<AsyncOperation> asyncOp_;
  int asyncIndex_ = -1;
  double asyncStartedAt_ = 0;
  int pendingLoad_ = -1;
  double minimumLoadSeconds_ = 0;
  bool paused_ = false;
  bool quitRequested_ = false;
  bool hasQuit_ = false;
};

}  // namespace mm
