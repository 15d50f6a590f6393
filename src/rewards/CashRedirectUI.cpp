// CashRedirectUI: yes to the gem shop, no with a notice. See CashRedirectUI.h.
#include "rewards/CashRedirectUI.h"

#include "core/GameEvents.h"
#include "core/SceneContext.h"
#include "ui/PanelOpener.h"
#include "ui/UIMain.h"

namespace mm {

// Undoes the Provide in Awake, so a later Redirect falls back to the notice instead of reaching a
// destroyed pop-up.
void CashRedirectUI::OnDestroy() { SceneContext::Of(*this).Withdraw(this); }

void CashRedirectUI::TriggerCashRedirect() {
  if (panelOpener) panelOpener->OpenPanel();
}

void CashRedirectUI::ClickYes() {
  if (panelOpener) panelOpener->ForceClose();
  // Where the scene context holds no UIMain, yes only closes the pop-up.
  if (UIMain* ui = SceneContext::Of(*this).Find<UIMain>()) ui->PressNavBar(GEM_SHOP_NAV_BUTTON);
}

void CashRedirectUI::ClickNo() {
  if (panelOpener) panelOpener->ForceClose();
  // The same notice Redirect sends when it finds no pop-up, so declining still tells the player
  // why the payment failed.
  GameEvents::Of(*this).NotificationEventTrigger(Notification(NO_GEMS_TEXT, 0));
}

void CashRedirectUI::Redirect(const Component& _from) {
  if (CashRedirectUI* redirect = SceneContext::Of(_from).Find<CashRedirectUI>())
    redirect->TriggerCashRedirect();
  else
    GameEvents::Of(_from).NotificationEventTrigger(Notification(NO_GEMS_TEXT, 0));
}

}  // namespace mm
