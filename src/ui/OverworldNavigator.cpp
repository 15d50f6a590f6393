// OverworldNavigator: the park's landmarks. See the header.
#include "ui/OverworldNavigator.h"

#include <string>

#include "core/GameEvents.h"
#include "core/Notification.h"
#include "core/SceneContext.h"
#include "platform/draw/Sprite.h"
#include "platform/scene/GameObject.h"
#include "tutorial/TutorialGuide.h"
#include "ui/AudioManager.h"
#include "ui/InterfaceLinks.h"
#include "ui/ScreenScroller.h"
#include "ui/UIMain.h"

namespace mm {

// Without a connected link the level is 1, so landmarks with a higher unlockLevel stay locked.
int OverworldNavigator::PlayerLevel() const {
  const InterfaceLinks& links = SceneContext::Of(*this).Links<InterfaceLinks>();
  return links.playerLevel.connected() ? links.playerLevel() : 1;
}

namespace {
// With no UIMain in the context, nothing counts as open.
bool AnyInterfaceOpen(const Component& _asker) {
  const UIMain* ui = SceneContext::Of(_asker).Find<UIMain>();
  return ui && ui->IsAnyInterfaceOpen();
}
}  // namespace

void OverworldNavigator::Update() {
  // The unlocked flag makes the change of looks happen once; after that the level is no longer
  // asked for here.
  if (unlocked || PlayerLevel() < unlockLevel) return;
  for (SpriteRenderer* s : lockedSprites)
    if (s) s->color = unlockedColor;
  if (lockedSign) lockedSign->SetActive(false);
  unlocked = true;
}

void OverworldNavigator::OnMouseUpAsButton() {
  // An open interface or either intro tutorial swallows the tap silently, before the locked notice
  // can appear.
  if (AnyInterfaceOpen(*this) || TutorialGuide::IsTutorialActive(*this, INTRO_SECOND_TUTORIAL) ||
      TutorialGuide::IsTutorialActive(*this, INTRO_TUTORIAL))
    return;
  // A drag that ends over a landmark is a scroll, locked or not: no notice, nothing opens.
  const ScreenScroller* scroller = SceneContext::Of(*this).Find<ScreenScroller>();
  if (scroller && scroller->ScrollMove()) return;
  // The level is compared afresh instead of reading the unlocked flag, so a tap does not depend on
  // Update having run since the level rose.
  if (PlayerLevel() < unlockLevel) {
    GameEvents::Of(*this).NotificationEventTrigger(
        Notification("Unlocked at level " + std::to_string(unlockLevel), 0));
    return;
  }
  // The sound follows only a tap that opened something; one refused by a running tutorial stays
  // silent.
  if (!Open()) return;
  if (AudioManager* audio = SceneContext::Of(*this).Find<AudioManager>()) audio->PlaySFX(SFX_OPEN);
}

// Returns true when a branch asked for its screen. The first three destinations need UIMain and
// return false without it; the drone goes through its link instead.
bool OverworldNavigator::Open() {
  UIMain* ui = SceneContext::Of(*this).Find<UIMain>();
  bool opened = false;
  // During a landmark's own tutorial the step advances first; the ordinary branch after it
  // opens the screen once the tutorial lets go (opening an open menu changes nothing).
  switch (destination) {
    case Destination::Gacha:
      // The landmark answers during its own tutorial only while the current step leaves its
      // component usable and no interface covers the world.
      if (TutorialGuide::IsTutorialActive(*this, GACHA_TUTORIAL) &&
          !TutorialGuide::IsTutorialComponentDisabled(*this, GACHA_COMPONENT) &&
          !AnyInterfaceOpen(*this) && ui) {
        GameEvents::Of(*this).TutorialEventTrigger();
        ui->OpenMenu(static_cast<int>(MenuIndex::SlotMachine));
        opened = true;
      }
      // The id -1 asks about any tutorial, so a different one in progress fails both conditions
      // and the tap does nothing.
      if (!TutorialGuide::IsTutorialActive(*this, -1) && ui) {
        ui->OpenMenu(static_cast<int>(MenuIndex::SlotMachine));
        opened = true;
      }
      break;
    case Destination::Boost:
      // Two tutorials lead to this same landmark, and either one may be advanced by the tap.
      if ((TutorialGuide::IsTutorialActive(*this, BOOST_TUTORIAL) ||
           TutorialGuide::IsTutorialActive(*this, COG_BOOST_TUTORIAL)) &&
          !TutorialGuide::IsTutorialComponentDisabled(*this, BOOST_COMPONENT) &&
          !AnyInterfaceOpen(*this) && ui) {
        GameEvents::Of(*this).TutorialEventTrigger();
        ui->PressNavBar(BOOST_NAV_BUTTON);
        opened = true;
      }
      if (!TutorialGuide::IsTutorialActive(*this, -1) && ui) {
        ui->PressNavBar(BOOST_NAV_BUTTON);
        opened = true;
      }
      break;
    case Destination::Timewarp:
      // No component id is asked about here: the active tutorial and a clear screen are enough.
      if (TutorialGuide::IsTutorialActive(*this, TIME_WARP_TUTORIAL) && !AnyInterfaceOpen(*this) &&
          ui) {
        GameEvents::Of(*this).TutorialEventTrigger();
        ui->PressNavBar(TIME_WARP_NAV_BUTTON);
        opened = true;
      }
      if (!TutorialGuide::IsTutorialActive(*this, -1) && ui) {
        ui->PressNavBar(TIME_WARP_NAV_BUTTON);
        opened = true;
      }
      break;
    case Destination::Drone:
      const InterfaceLinks& links = SceneContext::Of(*this).Links<InterfaceLinks>();
      // The drone has no tutorial branch, so any running tutorial keeps its screen shut.
      if (!TutorialGuide::IsTutorialActive(*this, -1)) {
        links.openDroneScreen();
        opened = true;
      }
      break;
  }
  return opened;
}

}  // namespace mm
