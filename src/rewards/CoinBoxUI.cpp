// CoinBoxUI: pricing, the advert and the hand-over to the claim panel. See CoinBoxUI.h.
#include "rewards/CoinBoxUI.h"

#include "ads/Adverts.h"
#include "core/Currency.h"
#include "core/EventQueue.h"
#include "core/SceneContext.h"
#include "platform/ui/UI.h"
#include "rewards/RewardGrants.h"
#include "ui/AudioManager.h"
#include "ui/PanelOpener.h"

namespace mm {

namespace {
constexpr int SFX_CLOSE = 2;
}

void CoinBoxUI::OnDestroy() { SceneContext::Of(*this).Withdraw(this); }

void CoinBoxUI::TriggerCoinBoxPanel() {
  if (offering_) return;  // one offer at a time; the box that asked stays paid for once
  const auto& price = SceneContext::Of(*this).Links<RewardGrants>().grabOfflineEarningsAmount;
  const double amount = price.connected() ? price(OFFER_SECONDS) : 0;
  toGive.SetupReward(RewardType::Coins, amount, true);
  toGive.source = ClaimSource::MoneyBox;
  if (coinAmount) coinAmount->text = Currency::ReturnCurrencySuffix(amount);
  offering_ = true;
  if (EventQueue* queue = SceneContext::Of(*this).Find<EventQueue>())
    queue->AddEventToQueue(Action::Of(this, &CoinBoxUI::OpenOffer));
  else
    OpenOffer();
}

void CoinBoxUI::OpenOffer() {
  if (!offering_) {
    // Answered while it waited its turn: let the queue move on.
    if (EventQueue* queue = SceneContext::Of(*this).Find<EventQueue>())
      queue->SignalFinish(Action::Of(this, &CoinBoxUI::OpenOffer));
    return;
  }
  if (showing_) return;
  showing_ = true;
  if (panelOpener) panelOpener->OpenPanel();
}

void CoinBoxUI::Update() {
  // Closed from outside (the back key, the home button): the same as its close button, so
  // the pop-up queue moves on.
  if (showing_ && panelOpener && !panelOpener->IsOpen() && !panelOpener->opening) {
    PressClose();
    return;
  }
  Adverts* adverts = SceneContext::Of(*this).Find<Adverts>();
  if (showing_ && adButon && adverts) adverts->AdvertReady(adButon);
}

void CoinBoxUI::PressRV() {
  if (!offering_) return;
  Adverts* adverts = SceneContext::Of(*this).Find<Adverts>();
  if (!adverts) return;
  adverts->StartAdvert([this] { OnRvFinished(); }, adButon);
}

void CoinBoxUI::OnRvFinished() {
  if (!offering_) return;  // answered already: a late or repeated reward gives nothing
  offering_ = false;
  Reward reward = toGive;
  Finish();
  reward.GiveReward(SceneContext::Of(*this));
}

void CoinBoxUI::PressClose() {
  if (!offering_) return;
  offering_ = false;
  Finish();
}

void CoinBoxUI::Finish() {
  if (panelOpener) panelOpener->ForceClose();
  if (AudioManager* audio = SceneContext::Of(*this).Find<AudioManager>()) audio->PlaySFX(SFX_CLOSE);
  const bool wasShowing = showing_;
  showing_ = false;
  EventQueue* queue = SceneContext::Of(*this).Find<EventQueue>();
  if (queue && wasShowing) queue->SignalFinish(Action::Of(this, &CoinBoxUI::OpenOffer));
}

}  // namespace mm
