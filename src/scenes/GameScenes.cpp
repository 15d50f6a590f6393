// Scene table: splash (0) and main (1). Placeholder while the boot sequence lands.
#include "scenes/GameScenes.h"

#include "platform/engine/Engine.h"

namespace mm {
void RegisterGameScenes(Engine& engine) {
  engine.RegisterScene(kSplashSceneIndex, "SplashScene", [](Scene&) {});
  engine.RegisterScene(kMainSceneIndex, kMainSceneName, [](Scene&) {});
}
}  // namespace mm
