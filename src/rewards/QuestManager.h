// QuestManager: the quest book. Four daily quests that start over each new calendar day and
// the achievements, done once. Any part of the game reports progress through the static
// progress event (kind, quest id, amount); the manager on the quests menu adds it to the
// matching quest, keeps every quest's progress in its "Quest" + i record and hands claimed
// rewards to the claim panel.
// Records: "Quest" + i holds daily quest i for i = 0..3 and achievement i - 4 above; the
// record's number, not its stored kind and index, says which quest it is (a record never
// written reads as all zeros, which would otherwise name daily quest 0). A claimed flag is
// saved with the reward's grant: "QuestDaily" character i for daily quest i, character 36 of
// its record for an achievement. A reached but unclaimed achievement is offered again after a
// restart.
// The daily reset runs when the calendar date has moved forward since the last quest-panel
// update: a clock set back changes nothing (and does not move the stamp back), and any
// absence, a month or a week, gives one reset.
// Owns: the quest lists (cards owned by the scene), the progress listener list, the record
// layout. Relies on: SaveData, Currency (cash earned), Quest, ClaimPanelUI, ButtonAlert, the
// engine clock.
#pragma once
#include <vector>

#include "core/Listener.h"
#include "platform/scene/Component.h"

namespace mm {

class Quest;
class ButtonAlert;

class QuestManager : public ComponentT<QuestManager> {
 public:
  static QuestManager* instance;

  static constexpr int DAILY_QUEST_COUNT = 4;
  static constexpr int ACHIEVEMENT_RECORDS_AT_START = 30;
  static constexpr int ACHIEVEMENT_COUNT = 36;        // ids the game raises
  static constexpr int ACHIEVEMENT_RECORD_ROOM = 44;  // records "Quest4".."Quest47"
  static constexpr int PROGRESS_CAP = 2147483647;     // what a 32-bit progress field holds

  // Record layout inside "Quest" + i, by character position.
  static constexpr int KIND_POSITION = 0, KIND_WIDTH = 2;
  static constexpr int INDEX_POSITION = 2, INDEX_WIDTH = 2;
  static constexpr int PROGRESS_POSITION = 4, PROGRESS_WIDTH = 32;
  static constexpr int CLAIMED_POSITION = 36, CLAIMED_WIDTH = 1;
  static constexpr int GOAL_FLAG_POSITION = 37, GOAL_FLAG_WIDTH = 1;

  static constexpr const char* DAILY_KEY = "QuestDaily";
  static constexpr const char* LAST_OPEN_KEY = "player_last_quest_open";

  using QuestProgressEvent = Listener<int, int, double>;
  // Static, as the progress it carries is save-backed: it is raised by static code with no scene
  // at hand (the statistics sheet, the cash-earned listener that lasts the whole run).
  static Event<int, int, double> questProgressEvent;

  // Scene settings.
  ButtonAlert* alert = nullptr;
  std::vector<Quest*> dailyQuests;
  std::vector<Quest*> achievements;
  GameObject* dailyHeading = nullptr;        // completed daily cards move just below it
  GameObject* achievementHeading = nullptr;  // completed achievements move just below it
  // Runs after the cards changed (shown, hidden, moved): the menu lays its list out again.
  Event<> cardsChangedEvent;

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

  // The manager's own subscriber.
  void AddProgress(int _type, int _questID, double _amount);
  // On its first frame and each time the quests menu opens.
  void UpdateQuestPanel();
  void OnNavBar(int _buttonIndex);
  void ClaimDailyReward(int _questIndex);
  void ClaimAchievementReward(int _questIndex);
  double CheckQuestProgress(bool _daily, int _questID);
  void ResetAtMidnight();
  void NotifyCompleted(bool _flag);
  // The claimed flag, saved by the claim panel in the commit of the reward's grant. A quest
  // that is no longer waiting (a daily reset came between) is left as it is.
  void MarkClaimed(bool _daily, int _questID);

  // Saved flags.
  static void WriteGoalFlag(int _achievementID);
  static void WriteDailyClaimed(int _dailyID, bool _claimed);
  static bool DailyClaimed(int _dailyID);
  static bool AchievementClaimed(int _achievementID);
  static int RecordNumber(bool _daily, int _questID) {
    return _daily ? _questID : _questID + DAILY_QUEST_COUNT;
  }

  Quest* Find(bool _daily, int _questID) const;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationQuit() override;
  const char* TypeName() const override { return "QuestManager"; }

  static void ResetForTests() {
    questProgressEvent.Clear();
    instance = nullptr;
  }

 private:
  void LoadRecords();
  void Unsubscribe();
  void Claim(bool _daily, int _questIndex);
  void MoveBelow(Quest* _quest, GameObject* _heading);
  bool subscribed_ = false;
};

}  // namespace mm
