// CashRedirectUI: yes to the gem shop, no with a notice. See CashRedirectUI.h.
#include "rewards/CashRedirectUI.h"

#include "core/GameEvents.h"
#include "platform/runtime/StaticState.h"
#include "ui/PanelOpener.h"
#include "ui/UIMain.h"

namespace mm {

MM_STATIC_STATE(CashRedirectUI::ResetForTests);

CashRedirectUI* CashRedirectUI::instance = nullptr;

void CashRedirectUI::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void CashRedirectUI::TriggerCashRedirect() {
  if (panelOpener) panelOpener->OpenPanel();
}

void CashRedirectUI::ClickYes() {
  if (panelOpener) panelOpener->ForceClose();
  if (UIMain::instance) UIMain::instance->PressNavBar(GEM_SHOP_NAV_BUTTON);
}

void CashRedirectUI::ClickNo() {
  if (panelOpener) panelOpener->ForceClose();
  GameEvents::Of(*this).NotificationEventTrigger(Notification(NO_GEMS_TEXT, 0));
}

void CashRedirectUI::Redirect() {
  if (instance)
    instance->TriggerCashRedirect();
  else if (GameEvents* events = GameEvents::Active())
    events->NotificationEventTrigger(Notification(NO_GEMS_TEXT, 0));
}

}  // namespace mm
