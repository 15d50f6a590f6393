// ControllerHooks: the doors through which the merge controller and the machine item shop
// reach parts of the game that sit above them or are not built yet — the merge view's screen
// part (set-up on opening, value texts, shop alerts, cash texts), the new-item panel and the
// information message, the coin-box and multi-drop panels, and the panel system (pop-up
// query, back button, top bar). Each part plugs its operation in when
// it exists; an empty hook does nothing (queries answer "no"), so the controller behaves as if
// that part were idle. The machines' own doors are in MergeHooks.
// Owns: the hook pointers (no targets). Relies on: nothing.
#pragma once
#include <vector>

#include "platform/math/Vec.h"

namespace mm {

class MergeMachine;

struct ControllerHooks {
  // MergeUI::SetupOnOpening(shop, controller, machineID, machineLevel).
  static void (*setupOnOpening)(int _machineID, int _machineLevel);
  // MergeUI::UpdateValueText: the production value of each producing slot.
  static void (*updateValueText)(const std::vector<double>& _values);
  // MergeUI::ToggleShopAlert(machineID, on).
  static void (*toggleShopAlert)(int _machineID, bool _on);
  // MergeUI::TriggerCashText(position, amount) over a production slot.
  static void (*triggerCashText)(Vec3 _position, double _amount);
  // NewItemPanel::SetupNewItem(machineID, tier): the new-tier panel. It calls
  // MergeController::ResetNewItemSafety when it closes.
  static void (*setupNewItem)(int _machineID, int _tier);
  // InfoMessage::SetupInfoText(text).
  static void (*setupInfoText)(const char* _text);
  // CoinBoxPanel::TriggerCoinBoxPanel: offers the money box's payout. While no panel is
  // plugged in, a money box stays on the board when tapped, so its payout is never lost.
  static void (*triggerCoinBoxPanel)(int _machineID);
  // MultiDropPanel::SetupMultiDrop(amount, machineID, tier, fromAdvert, machine).
  static void (*setupMultiDrop)(int _amount, int _machineID, int _tier, bool _advert,
                                MergeMachine* _machine);
  // UIMain::IsPopupOpen: a pop-up covers the board.
  static bool (*isPopupOpen)();
  // UIMain::GoToMachineUI: the back button of the machine view.
  static void (*goToMachineUI)();
  // UIMain::BringTopBarForward(forward).
  static void (*bringTopBarForward)(bool _forward);

  // Every hook empty again.
  static void ResetForTests();
};

}  // namespace mm
