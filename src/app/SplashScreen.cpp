// SplashScreen: the start-up sequence and the background load of the main scene.
#include "app/SplashScreen.h"

#include <exception>

#include "app/SceneIndex.h"
#include "app/SplashUI.h"
#include "core/Currency.h"
#include "core/SaveData.h"
#include "core/SaveVersionCheck.h"
#include "core/SceneContext.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PlayerPrefs.h"
#include "progression/PlayerStats.h"
#include "rewards/QuestManager.h"

namespace mm {

SplashScreen::SplashScreen() {
  firstTimeSteps = {
      {"SaveData.FirstTimeSetup", [] { SaveData::FirstTimeSetup(); }},
      {"QuestManager.FirstTimeSetup", [] { QuestManager::FirstTimeSetup(); }},
  };
  guardedSteps = {
      {"SaveDataUpgradeCheck", [] { SaveData::SaveDataUpgradeCheck(); }},
      {"Currency.LoadSaveData", [] { Currency::LoadSaveData(); }},
      // Bought upgrades are applied while the statistics load, through the splash scene's
      // links, before the main scene exists.
      {"PlayerStats.SetupPlayerStats",
       [this] { PlayerStats::SetupPlayerStats(SceneContext::Of(*this)); }},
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

  // First-time setup only ever writes into an empty store: a save whose version cannot be
  // read is brought forward or set aside first, never reset in place. It stays outside the
  // guarded block, as the game was designed, and lands in one commit with the quest records,
  // so a first start cut short leaves an empty store that the next start sets up again.
  if (SaveVersionCheck::NeedsFirstTimeSetup()) {
    PlayerPrefs::HoldCommits();
    for (auto& [name, step] : firstTimeSteps) step();
    PlayerPrefs::ReleaseCommits();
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
