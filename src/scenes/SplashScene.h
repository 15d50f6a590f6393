// Builds the splash scene: the loading screen and the error screen, and connects its links
// (SplashSceneLinks).
#pragma once

namespace mm {
class Scene;
void BuildSplashScene(Scene& scene);
}  // namespace mm
