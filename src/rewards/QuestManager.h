// QuestManager: the quest book's records in the save and the quest progress event. This first
// version writes the initial records of a new save and carries progress reports to whoever
// subscribes; with no subscriber (no quest book yet) a report goes nowhere.
// Owns: the "Quest" + i record layout and the progress listener list. Relies on: SaveData,
// Currency (the cash-earned list).
#pragma once
#include "core/Listener.h"

namespace mm {

class QuestManager {
 public:
  static constexpr int DAILY_QUEST_COUNT = 4;
  static constexpr int ACHIEVEMENT_RECORDS_AT_START = 30;

  // Record layout inside "Quest" + i, by character position.
  static constexpr int KIND_POSITION = 0, KIND_WIDTH = 2;
  static constexpr int INDEX_POSITION = 2, INDEX_WIDTH = 2;
  static constexpr int PROGRESS_POSITION = 4, PROGRESS_WIDTH = 32;
  static constexpr int GOAL_FLAG_POSITION = 37, GOAL_FLAG_WIDTH = 1;

  using QuestProgressEvent = Listener<int, int, double>;
  static Event<int, int, double> questProgressEvent;

  // Writes the quest records of a new save: the daily quests in "Quest0".."Quest3", then the
  // first achievements from "Quest4".
  static void FirstTimeSetup();

  // `_type` 0 is a daily quest, 1 an achievement.
  static void QuestProgressEventTrigger(int _type, int _questID, double _amount);
  static void AddQuestEvent(const QuestProgressEvent& _method) { questProgressEvent.Add(_method); }
  static void RemoveQuestEvent(const QuestProgressEvent& _method) {
    questProgressEvent.Remove(_method);
  }

  // The cash achievements count every amount of cash earned: subscribes to the currencies'
  // cash-earned list (once, however often it is called). The start-up sequence calls it.
  static void ListenForCashEarned();
  static void OnCashEarned(double _amount);

  static void ResetForTests() { questProgressEvent.Clear(); }
};

}  // namespace mm
