// The reward screens of the main scene: the quest book inside the quests menu (its cards
// from assets/quests.json), the claim panel and the golden box pop-up, and the offers. The
// rewards' and the board's links to the machines, the effects and the boosts are
// connected in MainSceneLinks.cpp.
// Owns: nothing after building. Relies on: SceneKit, UIMain's menu and pop-up folders, the
// rewards components.
#pragma once

namespace mm {

class Scene;
class UIMain;

// Call after BuildMainInterface (it needs the interface's folders and the nav bar's badge).
void BuildRewardScreens(Scene& scene, UIMain& _ui);

}  // namespace mm
