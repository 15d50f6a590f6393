// The progression pop-ups of the main scene: the level-up panel (with its milestone bar, badge
// beam, confetti and perk cards), the new-store popup and the welcome-back offline-earnings
// popup, on the pop-up canvas beside UIMain's pop-ups, and the offline-earnings component on
// the game manager. They close through their own code (also on the back key), so they are not
// in UIMain's pop-up folder.
// Their links to the parts above progression are connected with the scene's other links
// (src/scenes/MainSceneLinks.cpp).
// Owns: nothing after building. Relies on: SceneKit, the progression and rewards components.
#pragma once

namespace mm {

class Scene;

// Builds the three pop-ups; call after BuildMainInterface (it uses the pop-up canvas).
void BuildProgressionPopups(Scene& scene);

}  // namespace mm
