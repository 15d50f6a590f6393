// Scene table: splash (0) and main (1).
#include "scenes/GameScenes.h"

#include "platform/engine/Engine.h"
#include "scenes/MainScene.h"
#include "scenes/SplashScene.h"

namespace mm {
// Passes the builders as functions and does not call them, which leaves it to the engine when a
// scene is built.
void RegisterGameScenes(Engine& engine) {
  engine.RegisterScene(kSplashSceneIndex, "SplashScene", BuildSplashScene);
  engine.RegisterScene(kMainSceneIndex, kMainSceneName, BuildMainScene);
}
}  // namespace mm
