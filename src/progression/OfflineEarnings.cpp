// OfflineEarnings: pricing the time away, the saved offer and its one payment. See
// OfflineEarnings.h.
#include "progression/OfflineEarnings.h"

#include <algorithm>
#include <cmath>

#include "core/DesignEvents.h"
#include "core/SaveData.h"
#include "core/SceneContext.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/time/Random.h"
#include "progression/OfflineEarningsUI.h"
#include "progression/PlayerStats.h"
#include "rewards/ClaimPanelUI.h"
#include "rewards/Reward.h"
#include "tutorial/TutorialGuide.h"

namespace mm {

namespace {
constexpr const char* PURCHASE_PRICE_KEY = "player_board_purchasePrice";
constexpr double OFFLINE_PRICE_SHARE = 0.25;
constexpr double OFFLINE_FACTOR = 1.2 / 250;
constexpr double REWARD_SECONDS_DIVISOR = 30;
// The spread of the reward form is the single-precision 0.2, widened.
constexpr double REWARD_SPREAD = static_cast<double>(0.2f);
constexpr int ANY_TUTORIAL = -1;

// The typical purchase price, or the stand-in when the save has none worth using.
double PurchasePrice(double _fallback) {
  const double p = SaveData::SaveGetDouble(PURCHASE_PRICE_KEY);
  return std::isfinite(p) && p > 0 ? p : _fallback;
}
}  // namespace

// ---- pricing ----

double OfflineEarnings::TimeToGold(TimeSpan _time) {
  const double p = PurchasePrice(1);
  // Whole cash per second of share, halves to the even neighbour (the current rounding mode).
  const double x = std::nearbyint(_time.count() * (p * OFFLINE_PRICE_SHARE));
  return x * OFFLINE_FACTOR;
}

double OfflineEarnings::GrabOfflineEarningsAmount(TimeSpan _time) {
  const double p = PurchasePrice(2);
  const double b = _time.count() * (p * OFFLINE_PRICE_SHARE) / REWARD_SECONDS_DIVISOR;
  return b + GetRandomNumber(b * -REWARD_SPREAD, b * REWARD_SPREAD);
}

double OfflineEarnings::GetRandomNumber(double _minimum, double _maximum) {
  Engine* engine = Engine::Current();
  const double u = engine ? engine->random().NextDouble() : 0.5;
  return (_maximum - _minimum) * u + _minimum;
}

// ---- component ----

void OfflineEarnings::Awake() {
  SceneContext& context = SceneContext::Of(*this);
  context.Provide(this);
  context.Provide<GameReturnReceiver>(this);
}

void OfflineEarnings::Start() { OnGameReturn(true); }

void OfflineEarnings::OnDestroy() {
  SceneContext& context = SceneContext::Of(*this);
  if (context.Find<OfflineEarnings>() != this) return;
  context.Withdraw(this);
  context.Withdraw<GameReturnReceiver>(this);
}

int OfflineEarnings::UncountedSeconds() const {
  int seconds = std::max(PlayerStats::secondsSinceLogin, 0);
  // An absence an earlier offer already counted (a restart from an older last-login stamp,
  // after a collect that landed) is not counted again.
  const std::string counted = SaveData::SaveGetString(KEY_COUNTED_UNTIL);
  if (!counted.empty() && SaveData::ParseTimeStamp(counted))
    seconds = std::min(seconds, SaveData::SecondsSinceTimeStamp(counted));
  return seconds;
}

std::optional<OfflineOffer> OfflineEarnings::LoadSavedOffer() {
  OfflineOffer o;
  o.seconds = SaveData::SaveGetInt(KEY_SECONDS);
  if (o.seconds <= 0) return std::nullopt;  // none (missing keys read as -1)
  o.seconds = std::min(o.seconds, 7200);
  o.amount = SaveData::SaveGetDouble(KEY_AMOUNT);
  // An amount that is not a sound number is priced again from its seconds.
  if (!std::isfinite(o.amount) || o.amount <= 0) o.amount = TimeToGold(TimeSpan(o.seconds));
  if (!(o.amount > 0)) return std::nullopt;
  o.multiple = SaveData::SaveGetInt(KEY_MULTIPLE);
  if (o.multiple < MIN_MULTIPLE || o.multiple > MAX_MULTIPLE) o.multiple = MIN_MULTIPLE;
  return o;
}

void OfflineEarnings::SaveOffer(const OfflineOffer& _offer) {
  // The offer and the moment its absence is counted up to land in one commit.
  PlayerPrefs::HoldCommits();
  SaveData::SaveSet(KEY_SECONDS, _offer.seconds);
  SaveData::SaveSet(KEY_AMOUNT, _offer.amount);
  SaveData::SaveSet(KEY_MULTIPLE, _offer.multiple);
  SaveData::SaveSetTimeStamp(KEY_COUNTED_UNTIL);
  PlayerPrefs::ReleaseCommits();
  SaveData::SaveGame();
}

void OfflineEarnings::ClearSavedOffer() {
  SaveData::SaveSet(KEY_SECONDS, 0);
  SaveData::SaveSet(KEY_AMOUNT, 0.0);
  SaveData::SaveSet(KEY_MULTIPLE, 0);
}

void OfflineEarnings::OnGameReturn(bool /*_appBootUp*/) {
  // The advert's amount waits on the claim panel: nothing new until it is taken.
  if (handedToClaim_) return;
  std::optional<OfflineOffer> saved = offer_ ? offer_ : LoadSavedOffer();
  const int away = UncountedSeconds();
  const bool fresh = away > minTimer;
  if (!fresh && !saved) return;
  // No offer during a tutorial; a saved one waits for a later return.
  if (TutorialGuide::IsTutorialActive(*this, ANY_TUTORIAL)) return;

  OfflineOffer o = saved.value_or(OfflineOffer{});
  if (fresh) {
    const int before = saved ? saved->seconds : 0;
    o.seconds = std::min(before + std::min(away, maxTimer), maxTimer);
    o.amount = TimeToGold(TimeSpan(o.seconds));
    if (!(o.amount > 0)) {
      if (!saved) return;
      o = *saved;
    } else {
      if (!saved) o.multiple = Random::Range(MIN_MULTIPLE, MAX_MULTIPLE + 1);
      SaveOffer(o);
    }
  }
  offer_ = o;
  amountToGive = o.amount;
  if (offlineUI)
    offlineUI->TriggerOfflineEarnings(o.amount, o.multiple, o.AmountWithAdvert(),
                                      o.seconds >= maxTimer);
}

bool OfflineEarnings::ClaimOffer(OfflineClaim _how) {
  if (!offer_ || handedToClaim_) return false;
  const OfflineOffer o = *offer_;
  offer_.reset();
  if (_how == OfflineClaim::Advert && SceneContext::Of(*this).Find<ClaimPanelUI>()) {
    // The claim panel grants the multiplied amount when the player presses claim, and the
    // saved offer is cleared in that same commit; a quit before leaves it offered.
    handedToClaim_ = true;
    Reward reward;
    reward.SetupReward(RewardType::Coins, o.AmountWithAdvert(), true);
    // The claim may come after this component has gone: it is found again through its object.
    const ObjectRef self = gameObject();
    SceneContext::Of(*this).Find<ClaimPanelUI>()->SetupClaimPanel(reward, Action(), [self] {
      ClearSavedOffer();
      GameObject* owner = self.get();
      if (auto* offline = owner ? owner->GetComponent<OfflineEarnings>() : nullptr)
        offline->handedToClaim_ = false;
    });
    SendDesignEvent("Monetisation:OfflineEarning:Ad", 1);
    return true;
  }
  const double amount = _how == OfflineClaim::Advert ? o.AmountWithAdvert() : o.amount;
  // The cash and the end of the offer in one commit.
  PlayerPrefs::HoldCommits();
  Reward reward;
  reward.SetupReward(RewardType::Coins, amount, false);
  reward.GiveReward2(SceneContext::Of(*this));
  ClearSavedOffer();
  PlayerPrefs::ReleaseCommits();
  SaveData::SaveGame();
  SendDesignEvent(_how == OfflineClaim::Advert ? "Monetisation:OfflineEarning:Ad"
                                               : "Monetisation:OfflineEarning:Close",
                  1);
  return true;
}

}  // namespace mm
