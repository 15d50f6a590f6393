// Scene table: splash (0) and main (1).
#include "scenes/GameScenes.h"

#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "scenes/MainScene.h"
#include "scenes/SplashScene.h"
#include "tutorial/TutorialGuide.h"

namespace mm {
void RegisterGameScenes(Engine& engine) {
  engine.RegisterScene(kSplashSceneIndex, "SplashScene", BuildSplashScene);
  engine.RegisterScene(kMainSceneIndex, kMainSceneName, BuildMainScene);
}

void RegisterPastIntroMainScene(Engine& engine, const bool* _holdTutorials) {
  // A scene table's first entry for an index is the one built.
  engine.RegisterScene(kMainSceneIndex, kMainSceneName, [_holdTutorials](Scene& _scene) {
    BuildMainScene(_scene);
    if (!*_holdTutorials) return;
    if (GameObject* root = _scene.Find("Tutorial"))
      if (auto* guide = root->GetComponent<TutorialGuide>()) guide->startTutorialsFromGame = false;
  });
}
}  // namespace mm
