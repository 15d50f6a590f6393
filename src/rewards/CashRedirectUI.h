// CashRedirectUI: the pop-up shown when a gem payment fails, offering the shop's gems.
// Owns: nothing. Relies on: the scene context (it provides itself there and finds its peers there),
// PanelOpener, UIMain (the shop's gem section), the notification event.
#pragma once
#include "core/SceneContext.h"
#include "platform/scene/Component.h"

namespace mm {

class PanelOpener;

class CashRedirectUI : public ComponentT<CashRedirectUI> {
 public:
  static constexpr int GEM_SHOP_NAV_BUTTON = 5;
  static inline const char* NO_GEMS_TEXT = "Not enough gems";

  PanelOpener* panelOpener = nullptr;

  void TriggerCashRedirect();
  void ClickYes();
  void ClickNo();
  // Null-safe: a gem payment that fails where no pop-up exists only tells the player.
  static void Redirect(const Component& _from);

  void Awake() override { SceneContext::Of(*this).Provide(this); }
  void OnDestroy() override;
  const char* TypeName() const override { return "CashRedirectUI"; }
};

}  // namespace mm
