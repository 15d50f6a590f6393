// IntroRestart: an intro left half-played starts over. When the player leaves the game (quit,
// or pause followed by resume) while the intro tutorial runs at level 1 in the main scene,
// the whole save is erased; on resume the game goes back to its first scene, which finds no
// save and runs first-time setup. It is the scene's last component, so every pause and quit
// save (the game manager's, the save's, the machines' boards) comes first and the erase is
// the last word.
// Owns: nothing. Relies on: SaveData and PlayerPrefs (the store), TutorialGuide (is the intro
// running), PlayerStats (the level), the engine (active scene, analytics, scene loading).
#pragma once
#include "platform/scene/Component.h"
#include "tutorial/TutorialIds.h"

namespace mm {

class IntroRestart : public ComponentT<IntroRestart> {
 public:
  static constexpr int INTRO_TUTORIAL_ID = tutorial::INTRO;
  static constexpr int INTRO_TUTORIAL_STAGE = 1;

  // True while leaving the game would leave a half-played intro behind.
  static bool LeavingDuringIntro();

  void OnApplicationPause(bool _paused) override;
  void OnApplicationQuit() override;
  const char* TypeName() const override { return "IntroRestart"; }
};

}  // namespace mm
