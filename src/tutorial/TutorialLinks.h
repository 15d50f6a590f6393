// TutorialLinks: what the tutorial guide asks of the interface above it: clearing the screen
// as a tutorial (or a step) begins. The main scene connects it to UIMain.
// Owns: the links. Relies on: SceneContext.
#pragma once
#include "core/SceneContext.h"

namespace mm {

struct TutorialLinks : LinkTable {
  // UIMain::CloseAllMenus and CloseAllPopups: every menu and pop-up through its own close.
  Link<void()> closeAllMenusAndPopups{this, "tutorial.closeAllMenusAndPopups"};
};

}  // namespace mm
