// GameManager: camera sizing, back key and the last-login stamp.
#include "app/GameManager.h"

#include "core/CameraSizing.h"
#include "core/SaveData.h"
#include "core/SceneContext.h"
#include "merge/MergeController.h"
#include "platform/camera/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "tutorial/TutorialGuide.h"
#include "ui/UIMain.h"

namespace mm {

void GameManager::Awake() {
  Engine::Current()->services().social->Initialise();
  SceneContext::Of(*this).Provide(this);
  CameraSizing::Of(*this).AddSizeListener(
      CameraSizing::SizeRequest::Of(this, &GameManager::CameraSize));
}

void GameManager::OnDestroy() {
  CameraSizing::Of(*this).RemoveSizeListener(
      CameraSizing::SizeRequest::Of(this, &GameManager::CameraSize));
  SceneContext::Of(*this).Withdraw(this);
}

void GameManager::Start() {
  // Height over width: 1080 x 1920 gives 1.78 and goes on to the width-based sizing, and so does
  // 1536 x 2048, whose 1.3333 is just above the limit. At or below it the size is fixed and
  // calculatedHalfWidth stays 0.
  const float ratio = float(Screen::height()) / float(Screen::width());
  if (ratio <= WIDE_SCREEN_RATIO) {
    orthoSize = WIDE_ORTHO_SIZE;
    Camera::SetOrthographicSize(WIDE_ORTHO_SIZE);
    return;
  }
  calculatedHalfWidth = Screen::deviceModel().find("iPad") != std::string::npos ? TABLET_HALF_WIDTH
                                                                                : PHONE_HALF_WIDTH;
  // The orthographic size is half the view's height, so dividing by the aspect keeps the visible
  // width constant: 2.8 / 0.5625 is about 4.98 on a 1080 x 1920 phone.
  Camera::SetOrthographicSize(calculatedHalfWidth / Camera::aspect());
  orthoSize = Camera::orthographicSize();
}

void GameManager::CameraSize(bool _inMachine) {
  if (_inMachine && !inMachine_) worldCameraPosition_ = Camera::position();
  if (!_inMachine && inMachine_) Camera::SetPosition(worldCameraPosition_);
  inMachine_ = _inMachine;
  Camera::SetOrthographicSize(_inMachine ? CloseUpFit::For(Camera::aspect()).orthoSize : orthoSize);
}

void GameManager::Update() {
  if (!Input::GetBackKeyUp()) return;
  // A tutorial step that holds the ordinary controls holds the back key too: closing the
  // panel or the close-up it points into would leave the step with nothing to do.
  if (TutorialGuide::IsTutorialComponentDisabled(*this, tutorial::ORDINARY_CONTROL)) return;
  SceneContext& context = SceneContext::Of(*this);
  UIMain* ui = context.Find<UIMain>();
  MergeController* merge = context.Find<MergeController>();
  if (ui && ui->IsAnyInterfaceOpen()) {
    ui->CloseTopPanel();
  } else if (merge && merge->machineOpen) {
    // A machine's close-up is left as its own close button leaves it; only the world itself
    // hands the back key to the system.
    merge->CloseMergeInterface();
  } else {
    Engine::Current()->services().application->Quit();
  }
}

void GameManager::StampLastLogin() {
  SaveData::SaveSetTimeStamp("player_last_login");
  // Written out at once, since a paused app may be ended without another chance to save.
  SaveData::SaveGame();
}

void GameManager::OnApplicationPause(bool paused) {
  if (!paused) return;
  // No stamp while the intro tutorial runs: that absence earns nothing offline.
  TutorialGuide* ftue = SceneContext::Of(*this).Find<TutorialGuide>();
  if (ftue && ftue->tutorialID == INTRO_TUTORIAL_ID && ftue->isTutorialActive) return;
  StampLastLogin();
}

void GameManager::OnApplicationQuit() { StampLastLogin(); }

}  // namespace mm
