// TapBonusUI: the offer, its three payments and the one close. See TapBonusUI.h.
#include "rewards/TapBonusUI.h"

#include <cmath>
#include <string>

#include "ads/Adverts.h"
#include "core/Currency.h"
#include "core/DesignEvents.h"
#include "core/ErrorEvents.h"
#include "core/EventQueue.h"
#include "core/SaveData.h"
#include "core/SceneContext.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UI.h"
#include "rewards/CashRedirectUI.h"
#include "rewards/Reward.h"
#include "rewards/RewardGrants.h"
#include "rewards/TapEventsManager.h"
#include "ui/AudioManager.h"
#include "ui/PanelOpener.h"

namespace mm {

namespace {
// Prices a visitor's offer, waits for its turn in the pop-up queue, shows it and turns one gem,
// advert or free press into one award. SetupTapBonus fills the panel and resets the flags,
// TriggerTapBonus opens it when the queue calls, and the three payments meet in GiveAward, which
// closes through ClosePanel. The offering, showing and awarded flags decide which calls still
// count, so the order in which they change matters. The queue is told of the end with the same
// action that was queued.
std::string EventName(const Prompt& _prompt, const char* _what) {
  return std::string("Monetisation:") + PromptTypeName(_prompt.theType) + ":" + _what;
}

// A whole amount as digits ("4"), anything else with its fraction.
std::string PlainNumber(double _amount) {
  // The size limit keeps the cast within the range of long long. 4.0 gives "4", while 2.5 gives
  // "2.500000".
  if (std::isfinite(_amount) && std::floor(_amount) == _amount && std::fabs(_amount) < 1e15)
    return std::to_string(static_cast<long long>(_amount));
  return std::to_string(_amount);
}

void Show(GameObject* _object, bool _on) {
  if (_object) _object->SetActive(_on);
}
}  // namespace

void TapBonusUI::Awake() { SceneContext::Of(*this).Provide(this); }

void TapBonusUI::OnDestroy() { SceneContext::Of(*this).Withdraw(this); }

int TapBonusUI::ReadOpeningCount() {
  // No saved count reads as -1, which NextOpeningCount turns into 0, so the first opening is free.
  // A saved 15 also gives 0, and a saved 0 gives 1, a paid opening.
  if (!PlayerPrefs::HasKey(COUNT_KEY)) return -1;
  const bool isInt = PlayerPrefs::KindOf(COUNT_KEY) == PrefKind::Int;
  // The value is read as an int only when it is stored as one; another kind falls through to the
  // error report.
  const int saved = isInt ? PlayerPrefs::GetInt(COUNT_KEY, 0) : 0;
  if (isInt && saved >= -1 && saved < FREE_EVERY) return saved;
  SendErrorEvent(ErrorSeverity::Error, std::string("Tap bonus - the opening count under ") +
                                           COUNT_KEY +
                                           " is not a count of -1 to 15; it reads as 0");
  return 0;
}

void TapBonusUI::SetupTapBonus(const Prompt& _prompt, int _visitor) {
  if (offering_) return;  // one offer at a time: the one on show is the same visitor's
  countBefore_ = ReadOpeningCount();
  const int count = NextOpeningCount(countBefore_);
  // The opening counts from here, before the pop-up is seen. countBefore_ keeps the old value so
  // that ClosePanel can undo a free opening that was not taken.
  SaveData::SaveSet(COUNT_KEY, count);
  free_ = count == 0;
  Show(freeButtons, free_);
  Show(paidButtons, !free_);
  if (freeButton) Show(freeButton->gameObject(), free_);
  if (gemButton) Show(gemButton->gameObject(), !free_);
  if (advertButton) Show(advertButton->gameObject(), !free_);

  currPrompt = _prompt;
  // Only income and cash offers are priced by play time, 1 second and 1200 seconds of it; other
  // reward types keep the prompt's amount. The result goes into the panel's own copy of the
  // prompt, which GiveAward later pays from, so the amount shown is the amount given.
  const Link<double(double)>& worth =
      SceneContext::Of(*this).Links<RewardGrants>().grabOfflineEarningsAmount;
  if (currPrompt.rewardType == RewardType::IncomeMultiplier)
    currPrompt.rewardAmount = worth(INCOME_SECONDS);
  else if (currPrompt.rewardType == RewardType::Coins)
    currPrompt.rewardAmount = worth(COINS_SECONDS);
  Show(x5Badge, currPrompt.rewardType == RewardType::IncomeMultiplier);

  if (tapToCloseText) tapToCloseText->gameObject()->transform.localScale = {0, 0, 1};
  // The close button stays off, and its hint at zero size, until CloseLock has waited 1.5 s after
  // the opening.
  if (closeButton) closeButton->interactable = false;
  if (visitorIcon) visitorIcon->picture = currPrompt.graphic;
  if (titleText) titleText->text = currPrompt.title;
  if (infoText) infoText->text = currPrompt.info;
  Reward shown;
  shown.SetupReward(currPrompt.rewardType, currPrompt.rewardAmount, false);
  if (rewardIcon) rewardIcon->picture = shown.RewardGraphic(SceneContext::Of(*this));
  if (gemPriceText) gemPriceText->text = PlainNumber(GEM_PRICE);
  if (currPrompt.multiplier) {
    if (multiplierText) multiplierText->text = "x" + PlainNumber(currPrompt.rewardAmount);
    if (amountText) amountText->text = "";
    Show(multiplierHolder, true);
  } else {
    if (amountText)
      amountText->text = currPrompt.rewardType == RewardType::IncomeMultiplier
                             ? std::string(INCOME_LINE)
                             : "+" + Currency::ReturnCurrencySuffix(currPrompt.rewardAmount);
    Show(multiplierHolder, false);
  }

  // The flags must be set before the queue is asked: without a queue TriggerTapBonus runs at once,
  // and it opens nothing unless offering_ is true.
  offering_ = true;
  awarded_ = false;
  advertAsked_ = false;
  visitor_ = _visitor;
  if (EventQueue* queue = SceneContext::Of(*this).Find<EventQueue>())
    queue->AddEventToQueue(Action::Of(this, &TapBonusUI::TriggerTapBonus));
  else
    TriggerTapBonus();
}

void TapBonusUI::TriggerTapBonus() {
  if (!offering_) {
    // Closed while it waited its turn: let the queue move on.
    if (EventQueue* queue = SceneContext::Of(*this).Find<EventQueue>())
      queue->SignalFinish(Action::Of(this, &TapBonusUI::TriggerTapBonus));
    return;
  }
  // A repeated trigger for a panel already on screen must not restart its sound and close lock.
  if (showing_) return;
  OpenPanel();
}

void TapBonusUI::OpenPanel() {
  showing_ = true;
  bounce_.Kill();
  // Killing the endless bounce can leave the icon at any size up to 1.07, so each opening starts
  // it again from 1.
  if (rewardIcon) rewardIcon->gameObject()->transform.localScale = {1, 1, 1};
  if (panelOpener) panelOpener->OpenPanel();
  if (AudioManager* audio = SceneContext::Of(*this).Find<AudioManager>()) audio->PlaySFX(SFX_OPEN);
  StartCoroutine(CloseLock());
}

Routine TapBonusUI::CloseLock() {
  co_await WaitForSeconds{CLOSE_LOCK_SECONDS};
  // The offer may have been taken or closed during the wait; the hint and the bounce would then
  // start on a closed panel.
  if (!showing_) co_return;
  if (tapToCloseText)
    tapTween_ = Tweens::Scale(tapToCloseText->gameObject(), Vec3{1, 1, 1}, TAP_TEXT_GROW_SECONDS);
  if (rewardIcon) {
    GameObject* icon = rewardIcon->gameObject();
    bounce_ = Tweens::NewSequence(icon);
    // The bounce runs without end, 0.75 s up and 0.75 s back, until ClosePanel kills it.
    bounce_.Append(Tweens::Scale(icon, BOUNCE_SCALE, BOUNCE_HALF_SECONDS))
        .SetLoops(-1, LoopType::Yoyo);
  }
  if (closeButton) closeButton->interactable = true;
}

void TapBonusUI::Update() {
  if (!showing_) return;
  // Closed from outside (the back key, the home button, a tutorial): the same close as its
  // own button, so the queue moves on.
  if (panelOpener && !panelOpener->IsOpen() && !panelOpener->opening) {
    ClosePanel();
    return;
  }
  Adverts* adverts = SceneContext::Of(*this).Find<Adverts>();
  if (adverts && advertButton && !free_) adverts->AdvertReady(advertButton);
}

void TapBonusUI::PressGem() {
  if (!showing_ || awarded_ || free_) return;
  // The gems and the award's claim go into one commit: a stop after the tap keeps both.
  PlayerPrefs::HoldCommits();
  if (!Currency::TakeCurrency(CurrencyType::Gems, GEM_PRICE)) {
    // The hold is released on this path too, since every HoldCommits needs its release.
    PlayerPrefs::ReleaseCommits();
    CashRedirectUI::Redirect(*this);
    return;
  }
  SendDesignEvent(EventName(currPrompt, "Gem"), 1);
  GiveAward();
  PlayerPrefs::ReleaseCommits();
  PlayerPrefs::Save();
}

void TapBonusUI::PressRV() {
  if (!showing_ || awarded_ || free_) return;
  Adverts* adverts = SceneContext::Of(*this).Find<Adverts>();
  if (!adverts) return;
  // Set before the advert starts, because PressAVFinished pays nothing without it. SetupTapBonus
  // clears it for the next offer.
  advertAsked_ = true;
  adverts->StartAdvert([this] { PressAVFinished(); }, advertButton);
}

void TapBonusUI::PressAVFinished() {
  // The advert was watched for this opening: it pays even if the pop-up closed meanwhile,
  // and only once.
  if (!advertAsked_ || awarded_) return;
  SendDesignEvent(EventName(currPrompt, "Ad"), 1);
  PlayerPrefs::HoldCommits();
  GiveAward();
  PlayerPrefs::ReleaseCommits();
  PlayerPrefs::Save();
}

void TapBonusUI::PressFree() {
  // No currency is taken here; the hold puts everything the award writes into one commit.
  if (!showing_ || awarded_ || !free_) return;
  PlayerPrefs::HoldCommits();
  GiveAward();
  PlayerPrefs::ReleaseCommits();
  PlayerPrefs::Save();
}

void TapBonusUI::GiveAward() {
  if (awarded_) return;
  // Set before ClosePanel runs, which would otherwise take a free opening for one left without its
  // award and put the old count back.
  awarded_ = true;
  SceneContext& context = SceneContext::Of(*this);
  Reward reward;
  reward.SetupReward(currPrompt.rewardType, currPrompt.rewardAmount, true);
  reward.GiveReward(context);
  // Does nothing when the offer is already closed, as when an advert reports after the pop-up has
  // gone; the reward above is still given.
  ClosePanel();
  // The visitor it was opened for leaves; one that came after it stays.
  if (TapEventsManager* visitors = context.Find<TapEventsManager>();
      visitors && visitors->VisitorNumber() == visitor_)
    visitors->SetFlag(false);
}

void TapBonusUI::ClosePanel() {
  if (!offering_) return;
  // Cleared first, so a second call during or after the close returns at once and neither signals
  // the queue nor plays the sound again.
  offering_ = false;
  const bool wasShowing = showing_;
  showing_ = false;
  // A free opening left without its award stays free: the next opening is counted from the
  // count before this one.
  if (free_ && !awarded_) SaveData::SaveSet(COUNT_KEY, countBefore_);
  tapTween_.Kill();
  bounce_.Kill();
  if (panelOpener) panelOpener->ForceClose();
  // An offer closed while still waiting is not signalled here; TriggerTapBonus does that when its
  // turn comes and it finds offering_ false.
  if (wasShowing)
    if (EventQueue* queue = SceneContext::Of(*this).Find<EventQueue>())
      queue->SignalFinish(Action::Of(this, &TapBonusUI::TriggerTapBonus));
  if (AudioManager* audio = SceneContext::Of(*this).Find<AudioManager>()) audio->PlaySFX(SFX_CLOSE);
}

}  // namespace mm
