// SplashScreen: the start-up sequence and the background load of the main scene.
#include "app/SplashScreen.h"

#include <exception>

#include "app/SceneIndex.h"
#include "app/SplashUI.h"
#include "core/Currency.h"
#include "core/SaveData.h"
#include "platform/engine/Engine.h"
#include "progression/PlayerStats.h"
#include "rewards/QuestManager.h"

namespace mm {

SplashScreen::SplashScreen() {
  guardedSteps = {
      {"SaveDataUpgradeCheck", [] { SaveData::SaveDataUpgradeCheck(); }},
      {"Currency.LoadSaveData", [] { Currency::LoadSaveData(); }},
      {"PlayerStats.SetupPlayerStats", [] { PlayerStats::SetupPlayerStats(); }},
  };
}

void SplashScreen::Start() {
  Engine& engine = *Engine::Current();
  Time::SetTargetFrameRate(30);

  Services& s = engine.services();
  s.analytics->Initialise();
  s.attribution->Start(s.settings.attributionKey);
  s.attribution->OptIn();
  s.attribution->Connect();
  QuestManager::ListenForCashEarned();

  // A missing version reads as -1: there is no save yet. First-time setup is deliberately
  // outside the guarded block, as the game was designed.
  if (SaveData::SaveGetInt("save_data_version") < 0) {
    SaveData::FirstTimeSetup();
    QuestManager::FirstTimeSetup();
  }

  for (auto& [name, step] : guardedSteps) {
    try {
      step();
    } catch (const std::exception& e) {
      exception = name + ": " + e.what();
      failed_ = true;
    } catch (...) {
      exception = name + ": unknown exception";
      failed_ = true;
    }
    if (failed_) {
      if (errorScreen) errorScreen->SetActive(true);
      return;  // the main scene is not loaded
    }
  }
  StartCoroutine(LoadGame());
}

Routine SplashScreen::LoadGame() {
  asyncLoad = Engine::Current()->LoadSceneAsync(kMainSceneIndex);
  while (!asyncLoad->isDone) {
    if (splashUI) splashUI->Animate(asyncLoad->progress);
    co_await WaitFrame{};
  }
}

void SplashScreen::ReportIssue() {
  Engine::Current()->services().analytics->ErrorEvent(
      ErrorSeverity::Debug, "USER REPORTED A SCENE LOAD ISSUE " + exception);
  if (errorScreen) errorScreen->SetActive(false);
}

}  // namespace mm
