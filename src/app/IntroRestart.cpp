// IntroRestart: erasing the save of an interrupted intro. See IntroRestart.h.
#include "app/IntroRestart.h"

#include "core/SceneContext.h"

#include <string>

#include "app/SceneIndex.h"
#include "core/DesignEvents.h"
#include "core/SaveData.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PlayerPrefs.h"
#include "progression/PlayerStats.h"
#include "tutorial/TutorialGuide.h"

namespace mm {

bool IntroRestart::LeavingDuringIntro() {
  Engine* engine = Engine::Current();
  Scene* active = engine ? engine->activeScene() : nullptr;
  return TutorialGuide::IsTutorialActive(SceneContext::Active(), INTRO_TUTORIAL_ID) &&
         PlayerStats::playerLevel == 1 && active && active->name() == kMainSceneName;
}

void IntroRestart::OnApplicationPause(bool _paused) {
  // Only the return counts: a pause alone keeps the save, in case the player comes back.
  if (_paused || !LeavingDuringIntro()) return;
  Engine* engine = Engine::Current();
  SendDesignEvent("Tutorial:Stage" + std::to_string(INTRO_TUTORIAL_STAGE) + " Paused");
  PlayerPrefs::DeleteAll();
  SaveData::SaveGame();
  engine->LoadScene(kSplashSceneIndex);
}

void IntroRestart::OnApplicationQuit() {
  if (!LeavingDuringIntro()) return;
  PlayerPrefs::DeleteAll();
  SaveData::SaveGame();
}

}  // namespace mm
