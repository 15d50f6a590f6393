// GameManager: sizes the world camera for the device's aspect, handles the back key (the top
// panel first, then a machine's close-up, else the game is left), stamps the last login when
// the game is paused or quits, and starts the social SDK.
// Owns: the camera's sizes. Relies on: CameraSizing, SaveData, Camera, Input, TutorialGuide,
// UIMain, the scene context (it provides itself there).
#pragma once
#include "platform/math/Vec.h"
#include "platform/scene/Component.h"
#include "tutorial/TutorialIds.h"

namespace mm {

class GameManager : public ComponentT<GameManager> {
 public:
  float orthoSize = 0;
  float calculatedHalfWidth = 0;

  static constexpr float WIDE_SCREEN_RATIO = 1.33f;
  static constexpr float WIDE_ORTHO_SIZE = 4.6f;
  static constexpr float PHONE_HALF_WIDTH = 2.8f;
  static constexpr float TABLET_HALF_WIDTH = 4.5f;
  // The close-up's size on a 9 : 16 screen; other shapes frame it by CloseUpFit.
  static constexpr float MACHINE_ORTHO_SIZE = 5.43f;
  static constexpr int INTRO_TUTORIAL_ID = tutorial::INTRO;

  float CalculatedHalfWidth() const { return calculatedHalfWidth; }
  // true: the close-up size of a merge machine; false: the world size, and the camera back
  // where it was when the close-up began. Also reached through CameraSizing from below.
  void CameraSize(bool _inMachine);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  const char* TypeName() const override { return "GameManager"; }

 private:
  void StampLastLogin();
  bool inMachine_ = false;
  Vec3 worldCameraPosition_;
};

}  // namespace mm
