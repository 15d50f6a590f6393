// ControllerLinks: what the merge controller and the machine item shop ask of the parts of
// the game around them — the merge view's screen part (set-up on opening, value texts, shop
// alerts, cash texts), the new-item panel and the information message, the coin-box and
// multi-drop panels, and the panel system (pop-up query, back button, top bar). The scene
// connects each link to whatever holds that part at the moment of the call. A few calls ask
// whether a link is connected at all: a board in a scene without that panel behaves as if the
// panel never existed (a money box stays put, no new-item guard is raised). The machines' own
// links are in MergeLinks.
// Owns: the links. Relies on: SceneContext.
#pragma once
#include <vector>

#include "core/SceneContext.h"
#include "platform/math/Vec.h"

namespace mm {

class MergeMachine;

struct ControllerLinks : LinkTable {
  // MergeUI::SetupOnOpening(shop, controller, machineID, machineLevel).
  Link<void(int, int)> setupOnOpening{this, "controller.setupOnOpening"};
  // MergeUI::UpdateValueText: the production value of each producing slot.
  Link<void(const std::vector<double>&)> updateValueText{this, "controller.updateValueText"};
  // MergeUI::ToggleShopAlert(machineID, on).
  Link<void(int, bool)> toggleShopAlert{this, "controller.toggleShopAlert"};
  // MergeCashText::TriggerCashText(position, amount) over a production slot.
  Link<void(Vec3, double)> triggerCashText{this, "controller.triggerCashText"};
  // NewItemPanel::SetupNewItem(machineID, tier): the new-tier panel. It hands the machine's
  // new-item guard back (MergeController::ResetNewItemSafety) when it closes.
  Link<void(int, int)> setupNewItem{this, "controller.setupNewItem"};
  // InfoMessageUI::SetupInfoText(text).
  Link<void(const char*)> setupInfoText{this, "controller.setupInfoText"};
  // The coin-box panel: offers the money box's payout. While nothing is connected, a money
  // box stays on the board when tapped, so its payout is never lost.
  Link<void(int)> triggerCoinBoxPanel{this, "controller.triggerCoinBoxPanel"};
  // The multi-drop panel: SetupMultiDrop(amount, machineID, tier, fromAdvert, machine).
  Link<void(int, int, int, bool, MergeMachine*)> setupMultiDrop{this, "controller.setupMultiDrop"};
  // UIMain::IsPopupOpen: a pop-up covers the board.
  Link<bool()> isPopupOpen{this, "controller.isPopupOpen"};
  // UIMain::GoToMachineUI (shows the interface's back button). Left open on purpose: the merge
  // view closes with its own close button, and the back button stays as it was while the view
  // shows; connecting it would raise the back button over the view.
  Link<void()> goToMachineUI{this, "controller.goToMachineUI", LinkNeed::Optional};
  // UIMain::BringTopBarForward(forward).
  Link<void(bool)> bringTopBarForward{this, "controller.bringTopBarForward"};
};

}  // namespace mm
