// MultiDropUI: the sale offer, its payments and the hand-over to the machine. See
// MultiDropUI.h.
#include "rewards/MultiDropUI.h"

#include "ads/Adverts.h"
#include "core/Currency.h"
#include "core/DesignEvents.h"
#include "core/EventQueue.h"
#include "core/ItemData.h"
#include "core/SceneContext.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UI.h"
#include "rewards/CashRedirectUI.h"
#include "rewards/GoldenBoxPopup.h"
#include "rewards/RewardGrants.h"
#include "ui/AudioManager.h"
#include "ui/PanelOpener.h"
#include "ui/UIMain.h"

namespace mm {

namespace {}  // namespace

void MultiDropUI::Awake() {
  // The sale offer is the one the machines reach; the golden twin has no opener.
  if (variant_ == DropOffer::Sales) SceneContext::Of(*this).Provide(this);
}

void MultiDropUI::OnDestroy() { SceneContext::Of(*this).Withdraw(this); }

const char* MultiDropUI::Header(DropOffer _variant) {
  return _variant == DropOffer::GoldenDrop ? "GOLDEN DROP!" : "SALES!";
}

// For example, the sale offer with "Gem" gives "Monetisation:ItemsOnSale:Gem".
std::string MultiDropUI::EventName(DropOffer _variant, const char* _what) {
  return std::string(_variant == DropOffer::GoldenDrop ? "Monetisation:GoldenBox:"
                                                       : "Monetisation:ItemsOnSale:") +
         _what;
}

// Three flags carry an offer through its life. offered_ holds from here until ClosePanel, showing_
// from OpenPanel until ClosePanel, and closeing from the hand-over in GiveItems until the next
// accepted offer clears it here. A call that comes while offered_ is set returns before touching
// any field, so the waiting offer keeps its item, amount and machine.
void MultiDropUI::SetupMultiDrop(int _dropAmount, int _machineIndex, int _itemIndex,
                                 bool _goldenDrop, int _mergeMachine) {
  (void)_goldenDrop;     // which offer it is comes from the component, as in the scene
  if (offered_) return;  // one offer at a time; the next machine offer comes later
  closeing = false;
  offered_ = true;
  itemIndex = _itemIndex;
  dropAmount = _dropAmount;
  // A negative _mergeMachine means the item's own machine receives the drop: machine 3 with -1
  // gives 3, with 5 gives 5. The icon and the background colour below still follow _machineIndex.
  mergeMachine = _mergeMachine < 0 ? _machineIndex : _mergeMachine;
  if (headerText) headerText->text = Header(variant_);
  if (dropIcon)
    dropIcon->picture = variant_ == DropOffer::GoldenDrop
                            ? ItemData::goldenBoxSprite
                            : ItemData::GetItem(_machineIndex, _itemIndex).graphic;
  if (multiplierText) multiplierText->text = "x" + std::to_string(_dropAmount);
  if (gemPriceText) gemPriceText->text = Currency::ReturnCurrencySuffix(gemAmount);
  const UIMain* ui = SceneContext::Of(*this).Find<UIMain>();
  if (bgImage && ui && _machineIndex >= 0 && _machineIndex < UIMain::MATERIAL_COUNT)
    bgImage->color = ui->UIStyle[static_cast<size_t>(_machineIndex)].popUpBgColor;
  // The close hint and button start hidden and locked; CloseLock releases them some time after the
  // panel opens, not after this set-up, since the offer may wait in the queue.
  if (tapToCloseText) tapToCloseText->gameObject()->transform.localScale = {0, 0, 1};
  if (closeButton) closeButton->interactable = false;
  // Comes last because without a queue the panel opens inside this call, and it must find
  // everything filled in.
  if (EventQueue* queue = SceneContext::Of(*this).Find<EventQueue>())
    queue->AddEventToQueue(Action::Of(this, &MultiDropUI::TriggerMultiDrop));
  else
    TriggerMultiDrop();
}

void MultiDropUI::TriggerMultiDrop() {
  if (showing_ || !offered_) return;
  OpenPanel();
}

void MultiDropUI::OpenPanel() {
  showing_ = true;
  if (panelOpener) panelOpener->OpenPanel();
  SendDesignEvent(EventName(variant_, "Seen"), 1);
  if (UIMain* ui = SceneContext::Of(*this).Find<UIMain>()) ui->BringTopBarForward(false);
  StartCoroutine(CloseLock());
}

// The tween is kept in tapTween_ so that ClosePanel can stop it; left running, it could grow the
// hint again after the next set-up has hidden it.
Routine MultiDropUI::CloseLock() {
  co_await WaitForSeconds{CLOSE_LOCK_SECONDS};
  if (tapToCloseText)
    tapTween_ = Tweens::Scale(tapToCloseText->gameObject(), Vec3{1, 1, 1}, TAP_TEXT_GROW_SECONDS);
  if (closeButton) closeButton->interactable = true;
}

void MultiDropUI::Update() {
  // Closed from outside (the back key, the home button): declined, and the queue moves on.
  if (showing_ && panelOpener && !panelOpener->IsOpen() && !panelOpener->opening) {
    // Goes straight to ClosePanel, past GiveItems, so nothing is handed over. A panel that is
    // still opening does not count as closed.
    ClosePanel();
    return;
  }
  Adverts* adverts = SceneContext::Of(*this).Find<Adverts>();
  if (showing_ && advertButton && adverts) adverts->AdvertReady(advertButton);
}

void MultiDropUI::GemButton() {
  // Refused once the items are given: a second tap must not take a second payment.
  if (!showing_ || closeing) return;
  // Payment comes before the hand-over. When the gems do not suffice, the flags stay as they are,
  // so the offer remains open behind the redirect and can still be paid for.
  if (!Currency::TakeCurrency(CurrencyType::Gems, gemAmount)) {
    CashRedirectUI::Redirect(*this);
    return;
  }
  SendDesignEvent(EventName(variant_, "Gem"), 1);
  GiveItems();
}

void MultiDropUI::AdvertButton() {
  Adverts* adverts = SceneContext::Of(*this).Find<Adverts>();
  if (!showing_ || closeing || !adverts) return;
  adverts->StartAdvert([this] { AdvertSeen(); }, advertButton);
}

// Runs as the advert's callback, so the state tested in AdvertButton may have changed by then. The
// flags are tested again: an offer already closed or already paid with gems sends no event and
// gives nothing.
void MultiDropUI::AdvertSeen() {
  if (!offered_ || closeing) return;
  SendDesignEvent(EventName(variant_, "Ad"), 1);
  GiveItems();
}

void MultiDropUI::GiveItems() {
  if (!closeing && offered_) {
    // Set before any grant is called, so a further tap or callback finds the offer used up and the
    // items are given once.
    closeing = true;
    SceneContext& context = SceneContext::Of(*this);
    RewardGrants& grants = context.Links<RewardGrants>();
    if (variant_ == DropOffer::GoldenDrop) {
      if (GoldenBoxPopup* popup = context.Find<GoldenBoxPopup>())
        popup->ShowGoldenBoxGiven(mergeMachine);
      if (grants.giveGoldenBoxes.connected())
        grants.giveGoldenBoxes(mergeMachine, itemIndex, dropAmount);
    } else if (grants.giveMultiDrop.connected()) {
      grants.giveMultiDrop(mergeMachine, itemIndex, dropAmount);
    }
  }
  ClosePanel();
}

// The shared end of an offer, whether paid, declined or closed from outside. The showing_ test
// lets it run once per showing: after GiveItems has closed the panel, Update finds showing_ false
// and does not signal the queue a second time. Clearing offered_ is what lets SetupMultiDrop
// accept the next offer.
void MultiDropUI::ClosePanel() {
  if (!showing_) return;
  showing_ = false;
  offered_ = false;
  tapTween_.Kill();
  if (panelOpener) panelOpener->ForceClose();
  if (EventQueue* queue = SceneContext::Of(*this).Find<EventQueue>())
    queue->SignalFinish(Action::Of(this, &MultiDropUI::TriggerMultiDrop));
  if (AudioManager* audio = SceneContext::Of(*this).Find<AudioManager>()) audio->PlaySFX(SFX_CLOSE);
  // Undoes the BringTopBarForward(false) of OpenPanel; the two calls must stay paired.
  if (UIMain* ui = SceneContext::Of(*this).Find<UIMain>()) ui->BringTopBarForward(true);
}

}  // namespace mm
