// MergeLinks: what a merge machine asks of the parts of the game around it — the merge view's
// screen part (progress bar, slot alignment, bin text, empty-production indicators,
// production particles, side navigation), the panels, the prestige tab, the claim panel, the
// world scroller and the tutorial. The scene connects each link to whatever holds that part
// at the moment of the call; a part that is absent answers as an idle one would.
// Owns: the links. Relies on: SceneContext.
#pragma once
#include <optional>

#include "core/SceneContext.h"
#include "platform/math/Vec.h"

namespace mm {

struct MergeLinks : LinkTable {
  // MergeUI::UpdateProgressBar(instant, progress, machineLevel).
  Link<void(bool, float, int)> updateProgressBar{this, "merge.updateProgressBar"};
  // ProdSlotSetup::UpdateSlotUI: aligns the production slots with the view.
  Link<void()> updateSlotUI{this, "merge.updateSlotUI"};
  // MergeUI::TriggerBinUI: the sale amount shown on the bin.
  Link<void(double)> triggerBinUI{this, "merge.triggerBinUI"};
  // MergeUI::ShowEmptyProdIndicators(show, index).
  Link<void(bool, int)> showEmptyProdIndicators{this, "merge.showEmptyProdIndicators"};
  // MergeUI: plays production particle effect k.
  Link<void(int)> playProductionParticles{this, "merge.playProductionParticles"};
  // MachineSideNav::NotifyMergeAvailable / OpenMachine.
  Link<void(int)> notifyMergeAvailable{this, "merge.notifyMergeAvailable"};
  Link<void(int)> openMachine{this, "merge.openMachine"};
  // UIMain::OpenMachineUI(open). Left open on purpose: the merge view opens and closes its
  // machine panel itself (MergeUI), and the interface holds no machine panel of its own, so
  // the call would change nothing.
  Link<void(bool)> openMachineUI{this, "merge.openMachineUI", LinkNeed::Optional};
  // UIMain::CloseAllMenus.
  Link<void()> closeAllMenus{this, "merge.closeAllMenus"};
  // PrestigeUI::SetupUI(machineID).
  Link<void(int)> setupPrestigeUI{this, "merge.setupPrestigeUI"};
  // The claim panel for a production-slot reward of that amount.
  Link<void(int, int)> claimProductionSlot{this, "merge.claimProductionSlot"};
  // A tutorial asked of the TutorialGuide (RequestTutorial(id)): the full board's lesson.
  Link<void(int)> activateTutorial{this, "merge.activateTutorial"};
  // The world scroller: StopMovement, and whether the finger was dragging the world.
  Link<void()> stopWorldMovement{this, "merge.stopWorldMovement"};
  Link<bool()> worldScrolling{this, "merge.worldScrolling"};
  // MergeUI::GetEmptyGradient: the cycling glow of an empty, usable production slot; nothing
  // while no view is there (the slot then shows its own default glow).
  Link<std::optional<Color>()> getEmptyGradient{this, "merge.getEmptyGradient"};
  // The line's prestige count; unconnected, the machine reads the saved count.
  Link<int(int)> getPrestige{this, "merge.getPrestige"};
};

}  // namespace mm
