// The progression pop-ups of the main scene: the level-up panel (with its milestone bar, badge
// beam, confetti and perk cards), the new-store popup and the welcome-back offline-earnings
// popup, on the pop-up canvas beside UIMain's pop-ups, and the offline-earnings component on
// the game manager. They close through their own code (also on the back key), so they are not
// in UIMain's pop-up folder.
// Owns: nothing after building. Relies on: SceneKit, the progression and rewards components,
// and (when linking) the factory shop and the merge controller.
#pragma once

namespace mm {

class Scene;

// Builds the three pop-ups; call after BuildMainInterface (it uses the pop-up canvas).
void BuildProgressionPopups(Scene& scene);
// Plugs the level-up panel's hooks into the parts above progression (the shop's looks, the
// merge board's drag). Call after the factory floor and the merge view are built.
void LinkProgressionPopups(Scene& scene);

}  // namespace mm
