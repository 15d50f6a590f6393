// CoinBoxUI: the offer shown when the player taps a money box on a merge board — ten minutes
// of play in cash for watching an advert. The advert's reward goes to the claim panel once
// per offer: a second reward report, or one arriving after the offer was closed, gives
// nothing.
// Owns: the pending cash reward. Relies on: the scene context (it provides itself there and finds
// its peers there), Reward, Adverts, RewardGrants (the price), PanelOpener, EventQueue.
#pragma once
#include "core/SceneContext.h"
#include "platform/scene/Component.h"
#include "rewards/Reward.h"

namespace mm {

class Text;
class Button;
class PanelOpener;

class CoinBoxUI : public ComponentT<CoinBoxUI> {
 public:
  static constexpr double OFFER_SECONDS = 600;

  Text* coinAmount = nullptr;
  Button* adButon = nullptr;
  Reward toGive;
  PanelOpener* panelOpener = nullptr;

  void TriggerCoinBoxPanel();
  void PressRV();
  void OnRvFinished();
  void PressClose();
  bool Offering() const { return offering_; }

  void Awake() override { SceneContext::Of(*this).Provide(this); }
  void Update() override;
  void OnDestroy() override;
  const char* TypeName() const override { return "CoinBoxUI"; }

 private:
  void OpenOffer();
  void Finish();
  bool offering_ = false;  // an offer is up (or waits its turn) and has not been answered
  bool showing_ = false;
};

}  // namespace mm
