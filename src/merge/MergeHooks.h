// MergeHooks: the doors through which the merge machines reach parts of the game that sit
// above them or are not built yet — the merge view's screen part (progress bar, slot
// alignment, bin text, empty-production indicators, production particles, side navigation),
// the machine panel, the prestige panel, the claim panel, the world scroller and the
// tutorial's starter. Each part plugs its operation in when it exists; an empty hook does
// nothing, so the machines behave as if that part were idle.
// Owns: the hook pointers (no targets). Relies on: nothing.
#pragma once
#include "platform/math/Vec.h"

namespace mm {

struct MergeHooks {
  // MergeUI::UpdateProgressBar(instant, progress, machineLevel).
  static void (*updateProgressBar)(bool _instant, float _progress, int _machineLevel);
  // MergeUI::UpdateSlotUI: aligns the production slots with the view.
  static void (*updateSlotUI)();
  // MergeUI::TriggerBinUI: the sale amount shown on the bin.
  static void (*triggerBinUI)(double _value);
  // MergeUI::ShowEmptyProdIndicators(show, index).
  static void (*showEmptyProdIndicators)(bool _show, int _index);
  // MergeUI: plays production particle effect k (prodSlotPS).
  static void (*playProductionParticles)(int _k);
  // MachineSideNav::NotifyMergeAvailable / OpenMachine.
  static void (*notifyMergeAvailable)(int _machineID);
  static void (*openMachine)(int _machineID);
  // UIMain::OpenMachineUI(open): the machine panel, a menu while the view shows.
  static void (*openMachineUI)(bool _open);
  // UIMain::CloseAllMenus.
  static void (*closeAllMenus)();
  // PrestigeSystem::SetupUI(machineID).
  static void (*setupPrestigeUI)(int _machineID);
  // ClaimPanel::SetupClaimPanel for a production-slot reward of that amount.
  static void (*claimProductionSlot)(int _machineID, int _amount);
  // TutorialGuide::ActivateTutorial(id).
  static void (*activateTutorial)(int _id);
  // WorldScroller: StopMovement, and whether it is scrolling (ScrollMove).
  static void (*stopWorldMovement)();
  static bool (*worldScrolling)();
  // MergeUI::GetEmptyGradient: the cycling glow of an empty, usable production slot.
  static Color (*getEmptyGradient)();
  // PrestigeSystem::GetPrestige(machine); empty: the saved prestige count.
  static int (*getPrestige)(int _machineID);

  // Every hook empty again.
  static void ResetForTests();
};

}  // namespace mm
