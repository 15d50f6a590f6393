// ControllerHooks: the hook pointers, empty until their parts plug in. See the header.
#include "merge/ControllerHooks.h"
#include "platform/runtime/StaticState.h"

namespace mm {

MM_STATIC_STATE(ControllerHooks::ResetForTests);

// Constant initialisation sets these pointers before any dynamic initialiser runs, so a hook
// plugged in during static start-up is not overwritten with null afterwards.
void (*ControllerHooks::setupOnOpening)(int, int) = nullptr;
void (*ControllerHooks::updateValueText)(const std::vector<double>&) = nullptr;
void (*ControllerHooks::toggleShopAlert)(int, bool) = nullptr;
void (*ControllerHooks::triggerCashText)(Vec3, double) = nullptr;
void (*ControllerHooks::setupNewItem)(int, int) = nullptr;
void (*ControllerHooks::setupInfoText)(const char*) = nullptr;
void (*ControllerHooks::triggerCoinBoxPanel)(int) = nullptr;
void (*ControllerHooks::setupMultiDrop)(int, int, int, bool, MergeMachine*) = nullptr;
// The one hook with a result: calling through null is undefined, so a caller has to test the
// pointer first and take false itself.
bool (*ControllerHooks::isPopupOpen)() = nullptr;
void (*ControllerHooks::goToMachineUI)() = nullptr;
void (*ControllerHooks::bringTopBarForward)(bool) = nullptr;

// Clears by hand, so a new hook needs a line here besides its definition above, or its old target
// outlives the reset.
void ControllerHooks::ResetForTests() {
  setupOnOpening = nullptr;
  updateValueText = nullptr;
  toggleShopAlert = nullptr;
  triggerCashText = nullptr;
  setupNewItem = nullptr;
  setupInfoText = nullptr;
  triggerCoinBoxPanel = nullptr;
  setupMultiDrop = nullptr;
  isPopupOpen = nullptr;
  goToMachineUI = nullptr;
  bringTopBarForward = nullptr;
}

}  // namespace mm
