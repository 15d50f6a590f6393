// InterfaceLinks: the interface's calls to the parts above it — the merge view, the camera's
// size, the screens that follow the navigation bar, the scroller's flight to a place, the
// player's level, the drone screen and the perk giver. The scene connects the links (src/scenes/
// MainSceneLinks.cpp) to whatever holds each part at the moment of the call; the two lists
// with several listeners are small events of the scene's context that those parts join.
// Owns: the links. Relies on: SceneContext.
#pragma once
#include "core/Listener.h"
#include "core/SceneContext.h"

namespace mm {

class GameObject;

struct InterfaceLinks : LinkTable {
  // The merge view closes itself.
  Link<void()> closeMergeInterface{this, "interface.closeMergeInterface"};
  // The camera's size: true close-up, false the world. Several parts follow it (the game
  // manager, the scroller), each in the order it joined.
  Event<bool> cameraSize;
  // An accepted navigation button, after its menu opened: the quest book, the profile and the
  // shop refresh themselves, in the order they joined.
  Event<int> navBarPressed;
  // The scroller moves the camera to the object and signals UIMain::TriggerGoTo's finish when
  // done; false when nothing took the flight (then UIMain finishes at once).
  Link<bool(GameObject*)> autoMove{this, "interface.autoMove"};
  // The player level (progression sits above the interface); open: level 1.
  Link<int()> playerLevel{this, "interface.playerLevel"};
  // The drone screen's Open, for the drone landmark.
  Link<void()> openDroneScreen{this, "interface.openDroneScreen"};
  // PerkGiver::TriggerPerk: the world was pulled far past its top.
  Link<void()> triggerPerk{this, "interface.triggerPerk"};
};

}  // namespace mm
