// Placeholder of the tween service until it lands: the engine's hooks only.
#pragma once

namespace mm {
class Engine;
class GameObject;
class TweenManager {
 public:
  explicit TweenManager(Engine& engine) : engine_(engine) {}
  void Update(float /*dt*/) {}
  void OnObjectDestroyed(GameObject* /*object*/) {}
  void Clear() {}
  int ActiveCount() const { return 0; }

 private:
  [[maybe_unused]] Engine& engine_;
};
}  // namespace mm
