// TapBonusScreen: the visitors' parts of the main scene — the visitor flying over the factory
// (the world object `Visitor`) with its manager, the tap-bonus pop-up, the merge view's
// visitor notice, and the perk giver with its gift (the world object `Perk`).
// Owns: nothing after building. Relies on: TapEventsManager, TapBonusUI, PerkGiver, Perk,
// MergePrompts, PromptTrigger, VisitorContent (assets/visitors.json), UIMain (the pop-ups'
// folder), SceneKit.
#pragma once

namespace mm {

class Scene;
class GameObject;

// The visitors, their pop-up and the perk giver; after the interface and the top bar.
void BuildTapBonusScreens(Scene& _scene);
// The merge view's notice of the visitor on screen, on the view's canvas.
void BuildMergeViewVisitorNotice(GameObject* _viewCanvas);

}  // namespace mm
