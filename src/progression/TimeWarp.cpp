// TimeWarp: the time-warp offers, their payment and their hand-over. See the header.
#include "progression/TimeWarp.h"

#include <cmath>
#include <string>

#include "ads/AdvertDailyLimit.h"
#include "ads/Adverts.h"
#include "core/Currency.h"
#include "core/DesignEvents.h"
#include "core/ErrorEvents.h"
#include "core/GameEvents.h"
#include "core/SaveData.h"
#include "core/SceneContext.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UI.h"
#include "progression/PlayerStats.h"
#include "rewards/ClaimPanelUI.h"
#include "rewards/Reward.h"
#include "rewards/RewardGrants.h"
#include "tutorial/TutorialGuide.h"

namespace mm {

namespace {
void SetOwed(double _amount) { SaveData::SaveSet(TimeWarp::OWED_KEY, _amount > 0 ? _amount : 0.0); }
}  // namespace

double TimeWarp::OwedCash() {
  if (!PlayerPrefs::HasKey(OWED_KEY)) return 0;
  const double owed = SaveData::SaveGetDouble(OWED_KEY);
  if (std::isfinite(owed) && owed >= 0 && owed < 1e300) return owed;
  SendErrorEvent(ErrorSeverity::Error, "Time warp owed cash was unreadable, read as none");
  return 0;
}

double TimeWarp::WarpAmount(double _seconds) {
  SceneContext* context = SceneContext::Active();
  const double amount =
      context && context->Links<RewardGrants>().grabOfflineEarningsAmount.connected()
          ? context->Links<RewardGrants>().grabOfflineEarningsAmount(_seconds)
          : 0;
  return std::isfinite(amount) && amount > 0 ? amount : 0;
}

bool TimeWarp::Restricted() const {
  return TutorialGuide::IsTutorialComponentDisabled(*this, TUTORIAL_COMPONENT);
}

void TimeWarp::Start() {
  // A warp paid for in an earlier session and never claimed is handed over now.
  const double owed = OwedCash();
  if (owed > 0) Offer(owed);
}

void TimeWarp::OnEnable() { Refresh(); }

void TimeWarp::Refresh() {
  if (scrollView && TutorialGuide::IsTutorialActive(*this, WARP_TUTORIAL))
    if (GameObject* content = scrollView->content) {
      auto* rect = content->GetComponent<RectTransform>();
      if (rect) rect->anchoredPosition = {0, TUTORIAL_SCROLL_Y};
    }
  const bool shown = PlayerStats::playerLevel > HIDDEN_UP_TO_LEVEL;
  if (timewarpBox) timewarpBox->SetActive(shown);
  if (lockedNotice) lockedNotice->SetActive(!shown);
  if (!shown) return;
  // Estimates: the amount handed over is drawn again at purchase.
  const std::array<Text*, 4> texts = {mins10, hour4, day1, day2};
  const std::array<double, 4> seconds = {ADVERT_SECONDS, WARP_SECONDS[0], WARP_SECONDS[1],
                                         WARP_SECONDS[2]};
  for (size_t i = 0; i < texts.size(); ++i)
    if (texts[i]) texts[i]->text = Currency::ReturnCurrencySuffix(WarpAmount(seconds[i]));
}

void TimeWarp::Update() {
  if (advertButton && !(rvTimer && rvTimer->locked) && SceneContext::Of(*this).Find<Adverts>())
    SceneContext::Of(*this).Find<Adverts>()->AdvertReady(advertButton);
  const auto buttons = GemButtons();
  for (size_t i = 0; i < buttons.size(); ++i)
    if (buttons[i])
      buttons[i]->interactable = Currency::CanAfford(CurrencyType::Gems, GEM_PRICES[i]);
}

void TimeWarp::GemButton(int _index) {
  if (Restricted()) return;
  // One warp at a time: a second tap, or a tap while the claim panel comes up, buys nothing.
  if (OwedCash() > 0) return;
  SendDesignEvent("Monetisation:TimeWarp:Gem", 1);
  if (_index < 0 || _index >= OFFER_COUNT) return;
  const int price = GEM_PRICES[static_cast<size_t>(_index)];
  if (!Currency::CanAfford(CurrencyType::Gems, price)) {
    GameEvents::Of(*this).NotificationEventTrigger(Notification(NOT_ENOUGH_TEXT, 0));
    return;
  }
  const double amount = WarpAmount(WARP_SECONDS[static_cast<size_t>(_index)]);
  // The gems and the cash they are owed land in one commit.
  PlayerPrefs::HoldCommits();
  const bool paid = Currency::TakeCurrency(CurrencyType::Gems, price);
  if (paid) SetOwed(amount);
  PlayerPrefs::ReleaseCommits();
  PlayerPrefs::Save();
  if (paid) Offer(amount);
}

void TimeWarp::AdvertButton() {
  if (Restricted() || (rvTimer && rvTimer->locked) || OwedCash() > 0) return;
  if (!SceneContext::Of(*this).Find<Adverts>()) return;
  // The advert ends seconds later: a panel gone by then (its scene unloaded) pays nothing.
  ObjectRef self(gameObject());
  SceneContext::Of(*this).Find<Adverts>()->StartAdvert(
      [self] {
        GameObject* o = self.get();
        if (TimeWarp* warp = o ? o->GetComponent<TimeWarp>() : nullptr) warp->AdvertAwardTimeWarp();
      },
      advertButton);
}

void TimeWarp::AdvertAwardTimeWarp() {
  SendDesignEvent("Monetisation:TimeWarp:Ad", 1);
  const double amount = WarpAmount(ADVERT_SECONDS);
  // The day's use of the button and the cash it earned are saved together.
  PlayerPrefs::HoldCommits();
  SetOwed(OwedCash() + amount);
  if (rvTimer) rvTimer->AddPress();
  PlayerPrefs::ReleaseCommits();
  PlayerPrefs::Save();
  Offer(amount);
}

void TimeWarp::Offer(double _amount) {
  Reward reward;
  reward.SetupReward(RewardType::Coins, _amount, true);
  auto clear = [_amount] { SetOwed(OwedCash() - _amount); };
  if (SceneContext::Of(*this).Find<ClaimPanelUI>()) {
    reward.claim = false;
    reward.animate = true;
    SceneContext::Of(*this).Find<ClaimPanelUI>()->SetupClaimPanel(reward, Action(), clear);
    return;
  }
  // No claim panel in this scene: the cash is credited at once, with what is owed cleared.
  PlayerPrefs::HoldCommits();
  reward.GiveReward2(SceneContext::Of(*this));
  clear();
  PlayerPrefs::ReleaseCommits();
  PlayerPrefs::Save();
}

}  // namespace mm
