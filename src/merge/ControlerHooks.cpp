// ControlerHooks: the hook pointers, empty until their parts plug in. See the header.
#include "merge/ControlerHooks.h"
#include "platform/runtime/StaticState.h"

namespace mm {

// Defines the eleven static function pointers, which are null at start-up and again after
// ResetForTests. Nothing here calls a hook or tests it, so a caller has to check for null before
// calling through one.
MM_STATIC_STATE(ControlerHooks::ResetForTests);

void (*ControlerHooks::setupOnOpening)(int, int) = nullptr;
void (*ControlerHooks::updateValueText)(const std::vector<double>&) = nullptr;
void (*ControlerHooks::toggleShopAlert)(int, bool) = nullptr;
void (*ControlerHooks::triggerCashText)(Vec3, double) = nullptr;
void (*ControlerHooks::setupNewItem)(int, int) = nullptr;
void (*ControlerHooks::setupInfoText)(const char*) = nullptr;
void (*ControlerHooks::triggerCoinBoxPanel)(int) = nullptr;
void (*ControlerHooks::setupMultiDrop)(int, int, int, bool, MergeMachine2*) = nullptr;
bool (*ControlerHooks::isPopupOpen)() = nullptr;
void (*ControlerHooks::goToMachineUI)() = nullptr;
void (*ControlerHooks::bringTopBarForward)(bool) = nullptr;

// Clears each pointer by name, so a hook added above needs its own line here as well; otherwise a
// function plugged in by one test stays in place for the next.
void ControlerHooks::ResetForTests() {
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
