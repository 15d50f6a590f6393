// PopupTest: the main scene's interface with the progression pop-ups (level-up, new store,
// offline earnings) over a game manager and an event queue, on a new save, on the headless
// engine. A test sets the save up (time away, purchase price, level) before Build, which loads
// the statistics and builds the scene as a start does; Restart quits and builds it again on
// the same store, as the next start of the game would.
#pragma once
#include <string>

#include "app/GameManager.h"
#include "app/SceneIndex.h"
#include "cli/Script.h"
#include "core/Currency.h"
#include "core/EventQueue.h"
#include "core/SaveData.h"
#include "core/SceneContext.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UI.h"
#include "progression/LevelUpPanel.h"
#include "progression/OfflineEarnings.h"
#include "progression/OfflineEarningsUI.h"
#include "progression/PlayerStats.h"
#include "rewards/ClaimPanelUI.h"
#include "scenes/MainInterface.h"
#include "scenes/MainSceneLinks.h"
#include "scenes/ProgressionPopups.h"
#include "support/PlayerInputFixture.h"

namespace mm {

class PopupTest : public PlayerInputTest {
 protected:
  PopupTest() { SaveData::FirstTimeSetup(); }

  // The last visit ended `_seconds` ago (negative: the clock has since moved back).
  void AwayFor(double _seconds) {
    SaveData::SaveSet("player_last_login",
                      SaveData::TimeStampText(clock().Now().AddSeconds(-_seconds)));
  }

  void Build() {
    Currency::LoadSaveData();
    PlayerStats::SetupPlayerStats();
    Scene& scene = engine().CreateScene(kMainSceneName, kMainSceneIndex);
    scene.SetStaging(true);
    GameObject* managers = scene.CreateObject("GameManager");
    managers->AddComponent<GameManager>();
    managers->AddComponent<EventQueue>();
    managers->AddComponent<PlayerStats>();  // its resume offers the time away
    BuildMainInterface(scene);
    BuildProgressionPopups(scene);
    ConnectInterfaceLinks(scene);
    ConnectRewardLinks(scene);
    ConnectProgressionGrantLinks(scene);
    scene.ActivateStaged();
    engine().Frame(FRAME);
  }

  // What the quit path saves (the last-login stamp, flushed), then a start after `_away`
  // seconds on the same store.
  void Restart(double _away) {
    SaveData::SaveSetTimeStamp("player_last_login");
    SaveData::SaveGame();
    clock().Skip(_away);
    Build();
  }

  // The running scene's pop-ups (a restart builds them again).
  template <class T>
  T* Running() {
    SceneContext* context = SceneContext::Active();
    return context ? context->Find<T>() : nullptr;
  }
  OfflineEarnings& offline() { return *Running<OfflineEarnings>(); }
  OfflineEarningsUI& offlineUI() { return *Running<OfflineEarningsUI>(); }
  LevelUpPanel& panel() { return *Running<LevelUpPanel>(); }
  int QueueSize() {
    return SceneContext::FindActive<EventQueue>()
               ? SceneContext::FindActive<EventQueue>()->CurrentSize()
               : -1;
  }
};

}  // namespace mm
