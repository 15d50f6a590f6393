// SplashScreen: the start-up sequence on the splash scene's first frame. It prepares the
// save (first-time setup, upgrade), loads the balances and the player's statistics inside
// one guarded block, then loads the main scene in the background while SplashUI animates.
// A failure in the guarded block shows the error screen and the game stays here; its report
// button sends the failure to analytics. The statistics load in the splash scene's context,
// whose links (src/scenes/SplashSceneLinks.cpp) reach the upgrades screen.
// Owns: the start-up steps and the failure caught. Relies on: SaveData, SaveVersionCheck,
// Currency, PlayerStats, QuestManager, SplashUI, the scene context, the engine's services.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace mm {

class SplashUI;
struct AsyncOperation;

class SplashScreen : public ComponentT<SplashScreen> {
 public:
  SplashUI* splashUI = nullptr;
  GameObject* errorScreen = nullptr;
  // The failure caught during start-up: its message (and type) go into the issue report.
  // C++ exceptions carry no stack trace, so the report has what() and the step that threw.
  std::string exception;
  AsyncOperation* asyncLoad = nullptr;

  // First-time setup of the save and of the quest records, run as one commit on an empty
  // store. Tests may replace them to cut a first start short.
  std::vector<std::pair<std::string, std::function<void()>>> firstTimeSteps;
  // The guarded steps, in order (upgrade check, currency load, player statistics). Tests
  // may replace them to make start-up fail.
  std::vector<std::pair<std::string, std::function<void()>>> guardedSteps;

  SplashScreen();
  void Start() override;
  Routine LoadGame();
  void ReportIssue();
  bool failed() const { return failed_; }
  const char* TypeName() const override { return "SplashScreen"; }

 private:
  bool failed_ = false;
};

}  // namespace mm
