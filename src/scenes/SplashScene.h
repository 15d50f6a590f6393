// Builds the splash scene: the loading screen and the error screen.
#pragma once

namespace mm {
class Scene;
void BuildSplashScene(Scene& scene);
}  // namespace mm
