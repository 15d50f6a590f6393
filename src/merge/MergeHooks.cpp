// The merge hooks, empty until their parts plug in. See MergeHooks.h.
#include "merge/MergeHooks.h"
#include "platform/runtime/StaticState.h"

namespace mm {

// Registers the reset with the other static state, so hooks plugged in by one run do not stay set
// for the next.
MM_STATIC_STATE(MergeHooks::ResetForTests);

// A null pointer means the part is absent, so callers test a hook before calling it.
void (*MergeHooks::updateProgressBar)(bool, float, int) = nullptr;
void (*MergeHooks::updateSlotUI)() = nullptr;
void (*MergeHooks::triggerBinUI)(double) = nullptr;
void (*MergeHooks::showEmptyProdIndicators)(bool, int) = nullptr;
void (*MergeHooks::playProductionParticles)(int) = nullptr;
void (*MergeHooks::notifyMergeAvailable)(int) = nullptr;
void (*MergeHooks::openMachine)(int) = nullptr;
void (*MergeHooks::openMachineUI)(bool) = nullptr;
void (*MergeHooks::closeAllMenus)() = nullptr;
void (*MergeHooks::setupPrestigeUI)(int) = nullptr;
void (*MergeHooks::claimProductionSlot)(int, int) = nullptr;
void (*MergeHooks::activateTutorial)(int) = nullptr;
void (*MergeHooks::stopWorldMovement)() = nullptr;
// Hooks that return a value need a fallback at the call: without this one MergeMachine2 takes the
// world as standing still, and without getPrestige it reads the saved count.
bool (*MergeHooks::worldScrolling)() = nullptr;
Color (*MergeHooks::getEmptyGradient)() = nullptr;
int (*MergeHooks::getPrestige)(int) = nullptr;

// Names every hook by hand. A new hook needs its declaration, its definition above and a line
// here, or it would keep its old target after a reset.
void MergeHooks::ResetForTests() {
  updateProgressBar = nullptr;
  updateSlotUI = nullptr;
  triggerBinUI = nullptr;
  showEmptyProdIndicators = nullptr;
  playProductionParticles = nullptr;
  notifyMergeAvailable = nullptr;
  openMachine = nullptr;
  openMachineUI = nullptr;
  closeAllMenus = nullptr;
  setupPrestigeUI = nullptr;
  claimProductionSlot = nullptr;
  activateTutorial = nullptr;
  stopWorldMovement = nullptr;
  worldScrolling = nullptr;
  getEmptyGradient = nullptr;
  getPrestige = nullptr;
}

}  // namespace mm
