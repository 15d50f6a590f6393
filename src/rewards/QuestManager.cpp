// QuestManager: records, the progress event, the daily reset and claims. See QuestManager.h.
#include "rewards/QuestManager.h"

#include <cmath>
#include <string>
#include <tuple>

#include "core/Currency.h"
#include "core/SaveData.h"
#include "core/SceneContext.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/GameObject.h"
#include "rewards/ClaimPanelUI.h"
#include "rewards/Quest.h"
#include "ui/ButtonAlert.h"

namespace mm {

namespace {
// The achievements that count cash earned.
constexpr int CASH_QUESTS[] = {25, 26, 27, 28};
constexpr int UPDATE_PANEL_NAV_BUTTON = 0;

std::string RecordKey(int _record) { return "Quest" + std::to_string(_record); }

// Starts a record at zero progress with its goal flag down. Achievement 5 gets kind 1 in
// characters 0-1, index 5 in 2-3, progress in 4-35 and the goal flag at 37.
void WriteRecord(int _record, int _kind, int _index) {
  const std::string key = RecordKey(_record);
  SaveData::SaveSetSplitStringValueNoTimes(QuestManager::KIND_POSITION, _kind, key,
                                           QuestManager::KIND_WIDTH);
  SaveData::SaveSetSplitStringValueNoTimes(QuestManager::INDEX_POSITION, _index, key,
                                           QuestManager::INDEX_WIDTH);
  SaveData::SaveSetSplitStringValueNoTimes(QuestManager::PROGRESS_POSITION, 0, key,
                                           QuestManager::PROGRESS_WIDTH);
  SaveData::SaveSetSplitStringValueNoTimes(QuestManager::GOAL_FLAG_POSITION, 0, key,
                                           QuestManager::GOAL_FLAG_WIDTH);
}

int ReadField(int _record, int _position, int _width) {
  return SaveData::SaveGetSplitStringValueNoTimes(SaveData::SaveGetStringView(RecordKey(_record)),
                                                  _position, _width);
}

// A string of `_length` characters, repaired if the save holds something shorter (a record
// cut short would refuse every later write).
void EnsureLength(const std::string& _key, int _length) {
  // Looked at without a copy: every item made checks its quest's record.
  if (static_cast<int>(SaveData::SaveGetStringView(_key).size()) >= _length) return;
  std::string stored = SaveData::SaveGetString(_key);
  // Zeros go on the end, so the characters already stored keep their positions and the added
  // fields read as 0. The subtraction cannot wrap, as a long enough string has returned above.
  stored.append(static_cast<size_t>(_length) - stored.size(), '0');
  SaveData::SaveSet(_key, stored);
}

}  // namespace

// Achievements 0 to 29 land in "Quest4" to "Quest33". Records for later achievements need no setup
// here: LoadRecords pads out the record of each card in the lists.
void QuestManager::FirstTimeSetup() {
  for (int i = 0; i < DAILY_QUEST_COUNT; ++i) WriteRecord(i, 0, i);
  for (int i = 0; i < ACHIEVEMENT_RECORDS_AT_START; ++i) WriteRecord(i + DAILY_QUEST_COUNT, 1, i);
}

void QuestManager::ListenForCashEarned() {
  const auto listener = Currency::OnCashEarned::Of(&QuestManager::OnCashEarned);
  // Removed before it is added, so repeated calls leave one subscription; a second one would count
  // the same cash twice.
  Currency::RemoveCashEarnedListener(listener);
  Currency::AddCashEarnedListener(listener);
}

void QuestManager::OnCashEarned(double _amount) {
  SceneContext* context = SceneContext::Active();
  // Each cash achievement receives the full amount: earning 500 adds 500 to all four.
  for (int quest : CASH_QUESTS) QuestProgressEventTrigger(context, 1, quest, _amount);
}

void QuestManager::QuestProgressEventTrigger(const Component& _from, int _type, int _questID,
                                             double _amount) {
  QuestProgressEventTrigger(&SceneContext::Of(_from), _type, _questID, _amount);
}

// The listener list belongs to the scene context, so a report reaches the managers subscribed in
// that scene. With no context the report is dropped.
void QuestManager::QuestProgressEventTrigger(SceneContext* _context, int _type, int _questID,
                                             double _amount) {
  if (_context) _context->Links<QuestEvents>().progress.Invoke(_type, _questID, _amount);
}

void QuestManager::AddQuestEvent(SceneContext& _context, const QuestProgressEvent& _method) {
  _context.Links<QuestEvents>().progress.Add(_method);
}

void QuestManager::RemoveQuestEvent(SceneContext& _context, const QuestProgressEvent& _method) {
  _context.Links<QuestEvents>().progress.Remove(_method);
}

// ---- lifecycle ----

void QuestManager::Awake() {
  SceneContext::Of(*this).Provide(this);
  // The flag keeps a repeated Awake from subscribing twice, which would add each report of
  // progress twice.
  if (!subscribed_) {
    AddQuestEvent(SceneContext::Of(*this),
                  QuestProgressEvent::Of(this, &QuestManager::AddProgress));
    subscribed_ = true;
  }
}

// Reached from both OnApplicationQuit and OnDestroy; whichever comes second finds the flag down
// and does nothing. It must run before the manager goes, because the listener holds a pointer to
// it.
void QuestManager::Unsubscribe() {
  if (!subscribed_) return;
  RemoveQuestEvent(SceneContext::Of(*this),
                   QuestProgressEvent::Of(this, &QuestManager::AddProgress));
  subscribed_ = false;
}

void QuestManager::OnDestroy() {
  Unsubscribe();
  SceneContext::Of(*this).Withdraw(this);
}

void QuestManager::OnApplicationQuit() { Unsubscribe(); }

void QuestManager::Start() {
  // Loading must come first: UpdateQuestPanel writes each daily quest's in-memory progress to its
  // record, and before loading that would replace the saved progress with the starting 0.
  LoadRecords();
  UpdateQuestPanel();
}

// Null for an id outside the list, and also for an empty slot inside it, so callers need the one
// null check for both.
Quest* QuestManager::Find(bool _daily, int _questID) const {
  const std::vector<Quest*>& list = _daily ? dailyQuests : achievements;
  if (_questID < 0 || _questID >= static_cast<int>(list.size())) return nullptr;
  return list[static_cast<size_t>(_questID)];
}

// Walks the records in save order, daily quests first: with four of them, record 9 is achievement
// 5. Each record is padded before it is read, so later field writes find the length they need.
void QuestManager::LoadRecords() {
  EnsureLength(DAILY_KEY, SaveData::QUEST_DAILY_STRING_LENGTH);
  const int records = static_cast<int>(dailyQuests.size() + achievements.size());
  for (int p = 0; p < records; ++p) {
    EnsureLength(RecordKey(p), SaveData::QUEST_STRING_LENGTH);
    const bool daily = p < static_cast<int>(dailyQuests.size());
    const int index = daily ? p : p - static_cast<int>(dailyQuests.size());
    Quest* quest = Find(daily, index);
    if (!quest) continue;
    // Unreadable, negative or oversized progress reads as 0 (the save store's rule); a
    // value above the goal is held at the goal by UpdateProgress.
    const double progress = ReadField(p, PROGRESS_POSITION, PROGRESS_WIDTH);
    if (daily) {
      if (DailyClaimed(index))
        quest->Hide();
      else
        quest->UpdateProgress(progress, this);
      continue;
    }
    if (AchievementClaimed(index)) {
      quest->Hide();
      continue;
    }
    // The goal flag outranks the stored number, which stops at PROGRESS_CAP. An achievement with a
    // goal of 1e12 can store at most 2147483647, so the flag is what brings it back as reached and
    // ready to claim.
    const bool reached = ReadField(p, GOAL_FLAG_POSITION, GOAL_FLAG_WIDTH) == 1;
    quest->UpdateProgress(reached ? quest->total : progress, this);
  }
}

// ---- the panel and the daily reset ----

void QuestManager::OnNavBar(int _buttonIndex) {
  if (_buttonIndex == UPDATE_PANEL_NAV_BUTTON) UpdateQuestPanel();
}

// The day check comes before the loops, so the cards are saved and sorted in their state after any
// reset. With no engine there is no clock to ask: the check is skipped and the cards are still
// refreshed.
void QuestManager::UpdateQuestPanel() {
  Engine* engine = Engine::Current();
  if (engine) {
    const DateTime now = engine->clock().Now();
    const std::optional<DateTime> last = SaveData::SaveGetTimeStamp(LAST_OPEN_KEY);
    // Compares dates, not hours passed: from 23:59 to 00:01 is a new day after two minutes. With
    // no stamp yet, the first update also resets and then writes one.
    if (!last || IsLaterCalendarDay(*last, now)) ResetAtMidnight();
    // A clock set back leaves the stamp where it was, so returning to the right time
    // cannot give a second reset on the same day.
    if (!last || now.SecondsSince(*last) >= 0) SaveData::SaveSetTimeStamp(LAST_OPEN_KEY);
  }
  for (Quest* quest : dailyQuests) {
    if (!quest) continue;
    // CheckQuestProgress saves the progress and returns it, and UpdateProgress then takes that
    // same value, so record and card agree.
    quest->UpdateProgress(CheckQuestProgress(true, quest->questID), this);
    // Each finished card goes directly under the heading, so the last one moved ends on top: with
    // quests 1 and 3 finished, 3 stands above 1.
    if (quest->Completed() && !quest->Hidden()) MoveBelow(quest, dailyHeading);
  }
  for (Quest* quest : achievements) {
    if (!quest) continue;
    // A claimed achievement starts over at 0 in memory; its record keeps its progress.
    if (!quest->Hidden()) quest->UpdateProgress(CheckQuestProgress(false, quest->questID), this);
    if (quest->Completed() && !quest->Hidden()) MoveBelow(quest, achievementHeading);
  }
  NotifyCompleted(false);
  // Raised after the moves, so a listener laying out the list sees the final order.
  cardsChangedEvent.Invoke();
}

void QuestManager::MoveBelow(Quest* _quest, GameObject* _heading) {
  GameObject* card = _quest->gameObject();
  // Sibling indexes compare only under one parent, so a card kept elsewhere than its heading stays
  // put.
  if (!_heading || _heading->parent() != card->parent()) return;
  const int target = _heading->GetSiblingIndex() + 1;
  if (card->GetSiblingIndex() != target) card->SetSiblingIndex(target);
}

// Runs at the first panel update of a new day, not at midnight itself. Achievements are left
// alone.
void QuestManager::ResetAtMidnight() {
  for (Quest* quest : dailyQuests) {
    if (!quest) continue;
    quest->ResetQuest();
    quest->Show();
  }
}

// Writes as well as reads: the quest's in-memory progress is the source, and its kind, index and
// progress are stored in the record. An id the book lacks gives 0 and writes nothing.
double QuestManager::CheckQuestProgress(bool _daily, int _questID) {
  Quest* quest = Find(_daily, _questID);
  if (!quest) return 0;
  const int record = RecordNumber(_daily, _questID);
  const std::string key = RecordKey(record);
  EnsureLength(key, SaveData::QUEST_STRING_LENGTH);
  SaveData::SaveSetSplitStringValueNoTimes(KIND_POSITION, _daily ? 0 : 1, key, KIND_WIDTH);
  SaveData::SaveSetSplitStringValueNoTimes(INDEX_POSITION, _questID, key, INDEX_WIDTH);
  // Ties to even, as the default rounding mode does.
  const double curr = quest->Curr();
  // The cap is tested before the cast, since converting a double beyond the int range is
  // undefined. 2.5 is stored as 2, 3.5 as 4, 5e9 as 2147483647 and a negative as 0.
  const int stored =
      curr >= PROGRESS_CAP ? PROGRESS_CAP : static_cast<int>(std::nearbyint(std::max(0.0, curr)));
  SaveData::SaveSetSplitStringValueNoTimes(PROGRESS_POSITION, stored, key, PROGRESS_WIDTH);
  // The exact value goes back, not the stored one, so refreshing the panel does not round or cap
  // the progress in memory.
  return curr;
}

// ---- progress ----

void QuestManager::AddProgress(int _type, int _questID, double _amount) {
  // Any kind other than 0 is looked up among the achievements.
  const bool daily = _type == 0;
  Quest* quest = Find(daily, _questID);
  if (!quest || quest->Hidden()) return;  // an id the book does not hold, or a hidden card
  quest->AddProgress(this, _amount);
  // Saved with each report, so progress does not wait for the quests menu to open.
  CheckQuestProgress(daily, _questID);
}

void QuestManager::NotifyCompleted(bool _flag) {
  if (alert) alert->Toggle(_flag);
}

// ---- claims ----

void QuestManager::ClaimDailyReward(int _questIndex) { Claim(true, _questIndex); }
void QuestManager::ClaimAchievementReward(int _questIndex) { Claim(false, _questIndex); }

void QuestManager::Claim(bool _daily, int _questIndex) {
  Quest* quest = Find(_daily, _questIndex);
  // Refuses an unfinished quest, and also a second press while the first claim waits or after it
  // was paid.
  if (!quest || !quest->Completed() || quest->claimPending || quest->Hidden()) return;
  Reward reward;
  // The amount the card shows: a cash prize priced in play time is priced once per round,
  // so the player is paid what the card promised.
  reward.SetupReward(quest->rewardToGive, quest->ShownAmount(), quest->gameObject()->position(),
                     true);
  // Set before the grant because MarkClaimed ignores a quest that is not pending, and without a
  // claim panel it runs before this method returns.
  quest->claimPending = true;
  quest->Hide();
  // Holds a reference to the object instead of `this`, as the panel may run it after this method
  // has returned. If the object or its manager is gone by then, it does nothing.
  auto save = [manager = ObjectRef(gameObject()), _daily, _questIndex] {
    GameObject* o = manager.get();
    if (QuestManager* m = o ? o->GetComponent<QuestManager>() : nullptr)
      m->MarkClaimed(_daily, _questIndex);
  };
  if (ClaimPanelUI* panel = SceneContext::Of(*this).Find<ClaimPanelUI>()) {
    reward.claim = false;
    reward.animate = true;
    panel->SetupClaimPanel(reward, Action(), save);
  } else {
    // No claim panel in this scene: granted now, in one commit with the flag.
    reward.claim = false;
    // Held so that nothing is committed between grant and flag: a reward saved without its flag
    // would be offered, and paid, again after a restart.
    PlayerPrefs::HoldCommits();
    reward.GiveReward2(SceneContext::Of(*this));
    save();
    PlayerPrefs::ReleaseCommits();
    PlayerPrefs::Save();
  }
  NotifyCompleted(false);
  cardsChangedEvent.Invoke();
}

void QuestManager::MarkClaimed(bool _daily, int _questID) {
  Quest* quest = Find(_daily, _questID);
  if (!quest || !quest->claimPending) return;
  // Cleared at once, so a second call for the same claim stops at the check above.
  quest->claimPending = false;
  if (_daily) {
    WriteDailyClaimed(_questID, true);
    return;
  }
  const std::string key = RecordKey(RecordNumber(false, _questID));
  EnsureLength(key, SaveData::QUEST_STRING_LENGTH);
  // Written to the record before the quest starts over in memory; LoadRecords reads this flag to
  // keep the card hidden after a restart.
  SaveData::SaveSetSplitStringValueNoTimes(CLAIMED_POSITION, 1, key, CLAIMED_WIDTH);
  quest->ResetQuest();
}

// ---- saved flags ----

void QuestManager::WriteGoalFlag(int _achievementID) {
  // LoadRecords reads this flag to restore a reached achievement at its full goal.
  const std::string key = RecordKey(RecordNumber(false, _achievementID));
  EnsureLength(key, SaveData::QUEST_STRING_LENGTH);
  SaveData::SaveSetSplitStringValueNoTimes(GOAL_FLAG_POSITION, 1, key, GOAL_FLAG_WIDTH);
}

void QuestManager::WriteDailyClaimed(int _dailyID, bool _claimed) {
  EnsureLength(DAILY_KEY, SaveData::QUEST_DAILY_STRING_LENGTH);
  // The daily id is itself the character position: claiming quest 2 sets the third character to 1.
  SaveData::SaveSetSplitStringValueNoTimes(_dailyID, _claimed ? 1 : 0, DAILY_KEY, 1);
}

bool QuestManager::DailyClaimed(int _dailyID) {
  return SaveData::SaveGetSplitStringValueNoTimes(SaveData::SaveGetString(DAILY_KEY), _dailyID,
                                                  1) == 1;
}

bool QuestManager::AchievementClaimed(int _achievementID) {
  // Achievement 5 is looked up in "Quest9", character 36.
  return ReadField(RecordNumber(false, _achievementID), CLAIMED_POSITION, CLAIMED_WIDTH) == 1;
}

}  // namespace mm
