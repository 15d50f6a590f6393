// Runtime: the running engine as the engine's own lower modules see it. The static facades
// (Time, Random, Input, Camera, Screen), the scene, routines, tweens, the interface and the
// point casts need a few of the engine's parts; they reach them through this narrow interface
// instead of including the engine, which sits above them all. The engine implements it and
// makes itself current while it exists.
// Owns: the pointer to the current runtime (not owned). Relies on: nothing; every part is
// only declared here.
#pragma once
#include <cstdint>

namespace mm {

class GameObject;
class Scene;
class RoutineRunner;
class TweenManager;
class RandomSource;
struct TimeState;
struct InputState;
struct CameraState;
struct ScreenState;

class Runtime {
 public:
  // The running engine, or nullptr between engines (a facade then answers with a default).
  static Runtime* Current() { return current_; }

  virtual TimeState& time() = 0;
  virtual RandomSource& random() = 0;
  virtual InputState& input() = 0;
  virtual CameraState& camera() = 0;
  virtual ScreenState& screen() = 0;
  virtual RoutineRunner& routines() = 0;
  virtual TweenManager& tweens() = 0;
  virtual Scene* activeScene() const = 0;
  virtual GameObject* FindObject(uint64_t id) const = 0;
  // Called by scenes when an object is destroyed: its tweens and routines end with it.
  virtual void OnObjectDestroyed(GameObject* object) = 0;

 protected:
  Runtime() = default;
  virtual ~Runtime() = default;
  static void SetCurrent(Runtime* runtime) { current_ = runtime; }

 private:
  static inline Runtime* current_ = nullptr;
};

}  // namespace mm
