// Quest: progress, the card and the claim button. See Quest.h.
#include "rewards/Quest.h"

#include <algorithm>
#include <cmath>

#include "core/SaveData.h"
#include "platform/scene/GameObject.h"
#include "rewards/QuestAppearance.h"
#include "rewards/QuestManager.h"
#include "rewards/RewardGrants.h"

namespace mm {

namespace {
// The typical purchase price, written by the income estimate.
constexpr const char* PURCHASE_PRICE_KEY = "player_board_purchasePrice";
// A progress that is not a number counts as none; one below zero as zero.
double Sane(double _value) { return std::isnan(_value) || _value < 0 ? 0 : _value; }
// Before the income estimate first runs (half a second into a new player's first game) the
// typical purchase price is unknown, and its stand-in of 2 prices ten minutes of play at a few
// coins.
bool PurchasePriceKnown() { return SaveData::SaveGetDouble(PURCHASE_PRICE_KEY) > 0; }
}  // namespace

void Quest::FindView() {
  if (appearance) return;
  if (GameObject* first = gameObject()->GetChild(0))
    appearance = first->GetComponent<QuestAppearance>();
}

void Quest::Start() {
  if (appearance) return;
  FindView();
  if (rewardToGive == RewardType::Coins && useOfflineEarnings) {
    PriceInPlayTime();
    rewardAmountOffline = rewardAmount;
    offlineOnStandIn_ = amountOnStandIn_;
    if (appearance) appearance->SetupCard(questText, DisplayReward());
  }
}

int Quest::SecondsToGive(int _playerLevel) {
  if (_playerLevel <= 0) return 0;
  if (_playerLevel <= 9) return 600;
  if (_playerLevel <= 12) return 300;
  if (_playerLevel <= 15) return 60;
  return 30;
}

int Quest::SecondsToGive() const { return SecondsToGive(SaveData::SaveGetInt("player_level")); }

double Quest::OfflineAmount() const {
  // Without the offline earnings the card keeps the amount it was given.
  const auto& price = SceneContext::Of(*this).Links<RewardGrants>().grabOfflineEarningsAmount;
  if (!price.connected()) return rewardAmount;
  return price(static_cast<double>(SecondsToGive()));
}

void Quest::PriceInPlayTime() {
  // A price made on the stand-in is remembered as provisional.
  amountOnStandIn_ =
      SceneContext::Of(*this).Links<RewardGrants>().grabOfflineEarningsAmount.connected() &&
      !PurchasePriceKnown();
  rewardAmount = OfflineAmount();
}

void Quest::RepriceIfPricedOnStandIn() {
  if (!offlineOnStandIn_ || rewardToGive != RewardType::Coins || !useOfflineEarnings) return;
  if (!PurchasePriceKnown()) return;
  PriceInPlayTime();
  rewardAmountOffline = rewardAmount;
  offlineOnStandIn_ = false;
}

void Quest::OnEnable() {
  // The quest book opening shows the prize as it is now worth.
  if (!offlineOnStandIn_ || !appearance) return;
  RepriceIfPricedOnStandIn();
  RefreshCard(DisplayReward());
}

Reward Quest::DisplayReward() {
  Reward shown;
  if (rewardToGive == RewardType::Coins && useOfflineEarnings) {
    RepriceIfPricedOnStandIn();
    if (rewardAmountOffline <= 0) {
      rewardAmountOffline = rewardAmount;
      offlineOnStandIn_ = amountOnStandIn_;
    }
    shown.SetupReward(RewardType::Coins, rewardAmountOffline, false);
  } else {
    shown.SetupReward(rewardToGive, rewardAmount, false);
  }
  return shown;
}

double Quest::ShownAmount() { return DisplayReward().Amount(); }

void Quest::RefreshCard(const Reward& _shown) {
  if (!appearance) return;
  appearance->comingSoon = comingSoon;
  appearance->SetupCard(questText, _shown);
  appearance->UpdateProgression(curr, total);
}

void Quest::AddProgress(QuestManager* _manager, double _amount) {
  if (!appearance) Start();
  if (curr >= total || comingSoon) return;
  curr = std::min(curr + Sane(_amount), total);
  questManager = _manager;
  RefreshCard(DisplayReward());
  if (curr >= total) {
    if (!dailyReset) QuestManager::WriteGoalFlag(questID);
    QuestCompleteEvent();
  }
  if (appearance) appearance->SetButtonState(completed);
}

void Quest::UpdateProgress(double _newCurr, QuestManager* _manager) {
  curr = std::min(Sane(_newCurr), total);
  questManager = _manager;
  if (rewardToGive == RewardType::Coins && useOfflineEarnings) PriceInPlayTime();
  FindView();
  RefreshCard(DisplayReward());
  if (curr >= total) QuestCompleteEvent();
  if (appearance) appearance->SetButtonState(completed);
}

void Quest::QuestCompleteEvent() {
  completed = true;
  if (questManager) questManager->NotifyCompleted(true);
}

void Quest::ResetQuest() {
  curr = 0;
  completed = false;
  claimPending = false;
  FindView();
  if (appearance) appearance->SetButtonState(false);
  if (dailyReset) QuestManager::WriteDailyClaimed(questID, false);
  // A new round of the quest is priced anew (a cash prize follows the player's level).
  if (useOfflineEarnings) rewardAmountOffline = 0;
}

bool Quest::Hidden() const { return !gameObject()->activeSelf(); }
void Quest::Hide() { gameObject()->SetActive(false); }
void Quest::Show() { gameObject()->SetActive(true); }

void Quest::PressClaimReward() {
  // Guarded here and not by the button's look: a card that has no manager yet, is not
  // complete, or already waits on the claim panel claims nothing.
  if (!questManager || !completed || claimPending || Hidden() || comingSoon) return;
  if (dailyReset)
    questManager->ClaimDailyReward(questID);
  else
    questManager->ClaimAchievementReward(questID);
}

}  // namespace mm
