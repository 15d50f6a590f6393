// OverworldNavigator: the park's landmarks. See the header.
#include "ui/OverworldNavigator.h"

#include <string>

#include "core/GameEvents.h"
#include "core/Notification.h"
#include "platform/draw/Sprite.h"
#include "platform/runtime/StaticState.h"
#include "platform/scene/GameObject.h"
#include "tutorial/TutorialGuide.h"
#include "ui/AudioManager.h"
#include "ui/ScreenScroller.h"
#include "ui/UIMain.h"

namespace mm {

int (*OverworldNavigator::playerLevel)() = nullptr;
void (*OverworldNavigator::openDroneScreen)() = nullptr;
MM_STATIC_STATE(OverworldNavigator::ResetForTests);

void OverworldNavigator::ResetForTests() {
  playerLevel = nullptr;
  openDroneScreen = nullptr;
}

int OverworldNavigator::PlayerLevel() { return playerLevel ? playerLevel() : 1; }

namespace {
bool AnyInterfaceOpen() { return UIMain::instance && UIMain::instance->IsAnyInterfaceOpen(); }
}  // namespace

void OverworldNavigator::Update() {
  if (unlocked || PlayerLevel() < unlockLevel) return;
  for (SpriteRenderer* s : lockedSprites)
    if (s) s->color = unlockedColor;
  if (lockedSign) lockedSign->SetActive(false);
  unlocked = true;
}

void OverworldNavigator::OnMouseUpAsButton() {
  if (AnyInterfaceOpen() || TutorialGuide::IsTutorialActive(INTRO_SECOND_TUTORIAL) ||
      TutorialGuide::IsTutorialActive(INTRO_TUTORIAL))
    return;
  // A drag that ends over a landmark is a scroll, locked or not: no notice, nothing opens.
  if (ScreenScroller::IsWorldScrolling()) return;
  if (PlayerLevel() < unlockLevel) {
    GameEvents::Of(*this).NotificationEventTrigger(
        Notification("Unlocked at level " + std::to_string(unlockLevel), 0));
    return;
  }
  if (Open() && AudioManager::instance) AudioManager::instance->PlaySFX(SFX_OPEN);
}

bool OverworldNavigator::Open() {
  UIMain* ui = UIMain::instance;
  bool opened = false;
  // During a landmark's own tutorial the step advances first; the ordinary branch after it
  // opens the screen once the tutorial lets go (opening an open menu changes nothing).
  switch (destination) {
    case Destination::Gacha:
      if (TutorialGuide::IsTutorialActive(GACHA_TUTORIAL) &&
          !TutorialGuide::IsTutorialComponentDisabled(GACHA_COMPONENT) && !AnyInterfaceOpen() &&
          ui) {
        GameEvents::Of(*this).TutorialEventTrigger();
        ui->OpenMenu(static_cast<int>(MenuIndex::SlotMachine));
        opened = true;
      }
      if (!TutorialGuide::IsTutorialActive(-1) && ui) {
        ui->OpenMenu(static_cast<int>(MenuIndex::SlotMachine));
        opened = true;
      }
      break;
    case Destination::Boost:
      if ((TutorialGuide::IsTutorialActive(BOOST_TUTORIAL) ||
           TutorialGuide::IsTutorialActive(COG_BOOST_TUTORIAL)) &&
          !TutorialGuide::IsTutorialComponentDisabled(BOOST_COMPONENT) && !AnyInterfaceOpen() &&
          ui) {
        GameEvents::Of(*this).TutorialEventTrigger();
        ui->PressNavBar(BOOST_NAV_BUTTON);
        opened = true;
      }
      if (!TutorialGuide::IsTutorialActive(-1) && ui) {
        ui->PressNavBar(BOOST_NAV_BUTTON);
        opened = true;
      }
      break;
    case Destination::Timewarp:
      if (TutorialGuide::IsTutorialActive(TIME_WARP_TUTORIAL) && !AnyInterfaceOpen() && ui) {
        GameEvents::Of(*this).TutorialEventTrigger();
        ui->PressNavBar(TIME_WARP_NAV_BUTTON);
        opened = true;
      }
      if (!TutorialGuide::IsTutorialActive(-1) && ui) {
        ui->PressNavBar(TIME_WARP_NAV_BUTTON);
        opened = true;
      }
      break;
    case Destination::Drone:
      if (!TutorialGuide::IsTutorialActive(-1) && openDroneScreen) {
        openDroneScreen();
        opened = true;
      }
      break;
  }
  return opened;
}

}  // namespace mm
