// The build indices and names of the game's two scenes. The boot code loads them by index and
// the scene table registers their builders under the same numbers, so the numbers live here,
// below both.
// Owns: nothing. Relies on: nothing.
#pragma once

namespace mm {
constexpr int kSplashSceneIndex = 0;
constexpr int kMainSceneIndex = 1;
inline constexpr const char* kMainSceneName = "MainScene";
}  // namespace mm
