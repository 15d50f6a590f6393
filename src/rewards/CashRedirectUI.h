// CashRedirectUI: the pop-up shown when a gem payment fails, offering the shop's gems.
// Owns: nothing. Relies on: PanelOpener, UIMain (the shop's gem section), the notification
// event.
#pragma once
#include "platform/scene/Component.h"

namespace mm {

class PanelOpener;

class CashRedirectUI : public ComponentT<CashRedirectUI> {
 public:
  static CashRedirectUI* instance;
  static constexpr int GEM_SHOP_NAV_BUTTON = 5;
  static inline const char* NO_GEMS_TEXT = "Not enough gems";

  PanelOpener* panelOpener = nullptr;

  void TriggerCashRedirect();
  void ClickYes();
  void ClickNo();
  // Null-safe: a gem payment that fails where no pop-up exists only tells the player.
  static void Redirect();

  void Awake() override { instance = this; }
  void OnDestroy() override;
  const char* TypeName() const override { return "CashRedirectUI"; }

  static void ResetForTests() { instance = nullptr; }
};

}  // namespace mm
