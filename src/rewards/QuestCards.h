// QuestCards: the quest book's content — every card's title, goal, reward kind and amount,
// and whether a cash prize is priced in play time — read from assets/quests.json (see
// docs/quests.md). The code fixes the ids and what feeds them; the file says what each asks
// and pays. A file that cannot be read, or any card that breaks a rule (ids in order from 0,
// four daily quests, at most the save's room of achievements, a goal above 0, a known reward
// kind, an amount of 0 or more), is reported and gives an empty book: a half-read book would
// pair saved progress with the wrong quests.
// Owns: the parsed cards. Relies on: DataFile, Reward (kinds).
#pragma once
#include <string>
#include <vector>

#include "rewards/Reward.h"

namespace mm {

struct QuestCard {
  int questID = 0;
  std::string title;
  double goal = 1;
  RewardType reward = RewardType::Coins;
  double amount = 0;
  bool useOfflineEarnings = false;
  // The card's goal comes from a machine still to arrive (the slot machine, the batteries,
  // the league): it shows "Coming soon" in place of its progress and cannot be claimed.
  bool comingSoon = false;
};

struct QuestCards {
  static constexpr const char* FILE = "quests.json";
  static constexpr const char* FAIL_MESSAGE = "Quest cards not loaded:";

  std::vector<QuestCard> daily;
  std::vector<QuestCard> achievements;

  // From the data folder; empty lists (and an error event) when the file is unusable.
  static QuestCards Load();
  // From text; false with the reason in `_error` (the cards are then empty).
  static bool Parse(const std::string& _text, QuestCards& _out, std::string& _error);
  // "Coins" -> Coins ...; false for an unknown name.
  static bool RewardTypeFromName(const std::string& _name, RewardType& _type);
  static const char* RewardTypeName(RewardType _type);
};

}  // namespace mm
