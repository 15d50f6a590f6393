// The player profile menu's contents and the upgrades screen it opens.
// Owns: nothing (builds objects into the scene). Relies on: the profile menu and the pop-up
// folder built by the main interface, PlayerProfileSetup, UpgradesUI and the shop cards.
#pragma once

namespace mm {

class Scene;
class UIMain;

// Fills the profile menu ("Profile") and adds the upgrades pop-up ("Upgrades") to the pop-ups.
void BuildProfileScreens(Scene& _scene, UIMain& _ui);

}  // namespace mm
