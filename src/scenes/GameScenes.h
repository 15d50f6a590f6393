// The game's two scenes and their build indices.
#pragma once

namespace mm {
class Engine;
constexpr int kSplashSceneIndex = 0;
constexpr int kMainSceneIndex = 1;
inline constexpr const char* kMainSceneName = "MainScene";
// Registers the splash scene and the main scene with their builders.
void RegisterGameScenes(Engine& engine);
}  // namespace mm
