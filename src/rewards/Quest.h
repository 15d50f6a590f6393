// Quest: one card of the quest book — a daily quest or an achievement — with its goal,
// progress and reward. Progress never passes the goal; a reached goal waits to be claimed.
// A quest is claimed once: the card's button is refused while its reward waits on the claim
// panel, and the claimed flag is saved with the grant (QuestManager::MarkClaimed).
// Owns: its progress. Relies on: QuestManager (records, claims), QuestAppearance, Reward,
// RewardGrants (the offline-earnings price), SaveData (the player level).
#pragma once
#include <string>

#include "platform/scene/Component.h"
#include "rewards/Reward.h"

namespace mm {

class QuestManager;
class QuestAppearance;

class Quest : public ComponentT<Quest> {
 public:
  // Content, set by the scene from the quest cards.
  int questID = 0;
  double total = 1;
  std::string questText;
  bool dailyReset = true;
  RewardType rewardToGive = RewardType::Coins;
  double rewardAmount = 0;
  double rewardAmountOffline = 0;
  bool useOfflineEarnings = false;
  // The goal belongs to a machine still to arrive: no progress counts and nothing is claimed.
  bool comingSoon = false;

  // State.
  bool completed = false;
  double curr = 0;
  // The reward waits on the claim panel: the card is hidden and claiming again is refused
  // until the grant lands (or a daily reset starts the quest over).
  bool claimPending = false;
  QuestManager* questManager = nullptr;
  QuestAppearance* appearance = nullptr;

  void AddProgress(QuestManager* _manager, double _amount);
  void UpdateProgress(double _newCurr, QuestManager* _manager);
  void ResetQuest();
  void QuestCompleteEvent();
  // The play time a cash prize is worth, in whole seconds, by player level.
  int SecondsToGive() const;
  static int SecondsToGive(int _playerLevel);
  void PressClaimReward();

  // The amount the card shows, which is the amount a claim pays.
  double ShownAmount();

  bool Completed() const { return completed; }
  double Curr() const { return curr; }
  // Hidden: claimed, or waiting on the claim panel. Hidden quests ignore progress.
  bool Hidden() const;
  void Hide();
  void Show();

  void Start() override;
  void OnEnable() override;
  const char* TypeName() const override { return "Quest"; }

 private:
  void FindView();
  double OfflineAmount() const;
  // Sets `rewardAmount` to the cash of the quest's span of play, noting whether the price was
  // the stand-in one (the factory's typical purchase price not known yet).
  void PriceInPlayTime();
  // Prices the shown cash prize again when it was priced on the stand-in and the factory now
  // knows its typical purchase price (a new player's first frames).
  void RepriceIfPricedOnStandIn();
  bool amountOnStandIn_ = false;   // `rewardAmount` was priced on the stand-in
  bool offlineOnStandIn_ = false;  // `rewardAmountOffline` (what the card shows) was
  Reward DisplayReward();
  void RefreshCard(const Reward& _shown);
};

}  // namespace mm
