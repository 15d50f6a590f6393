// Game time as the components see it. The engine fills TimeState every frame; the static
// Time facade reads the running engine's copy, like the engine the game was designed for.
#pragma once
#include <cstdint>

namespace mm {

struct TimeState {
  float deltaTime = 0;  // this frame's game time; the fixed step inside FixedUpdate
  float unscaledDeltaTime = 0;
  double time = 0;  // game time since the engine started
  double timeSinceLevelLoad = 0;
  double fixedTime = 0;  // game time of the last fixed step
  int64_t frameCount = 0;
  int targetFrameRate = 30;
  bool inFixedStep = false;
  static constexpr float kFixedDeltaTime = 0.02f;
  static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;  // a long hitch is not replayed in full
};

class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static float fixedDeltaTime() { return TimeState::kFixedDeltaTime; }
  static double time();
  static double timeSinceLevelLoad();
  static int64_t frameCount();
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
};

}  // namespace mm
