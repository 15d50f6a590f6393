// The reward screens of the main scene: the quest book inside the quests menu (its cards
// from assets/quests.json), the claim panel and the golden box pop-up, and the merge board's
// calls to the offers. The rewards' own links to the machines, the effects and the boosts are
// connected in MainSceneLinks.cpp.
// Owns: nothing after building. Relies on: SceneKit, UIMain's menu and pop-up folders, the
// rewards components.
#pragma once

namespace mm {

class Scene;
class UIMain;

// Call after BuildMainInterface (it needs the interface's folders and the nav bar's badge).
void BuildRewardScreens(Scene& scene, UIMain& _ui);
// Plugs the merge board's calls to the coin box, the sale offer and the claim panel.
void PlugRewardGrants();

}  // namespace mm
