// QuestManager: initial quest records and the progress event. See QuestManager.h.
#include "rewards/QuestManager.h"

#include <string>

#include "core/Currency.h"
#include "core/SaveData.h"
#include "platform/runtime/StaticState.h"

namespace mm {

MM_STATIC_STATE(QuestManager::ResetForTests);

Event<int, int, double> QuestManager::questProgressEvent;

namespace {
// The achievements that count cash earned.
constexpr int CASH_QUESTS[] = {25, 26, 27, 28};

void WriteRecord(int _record, int _kind, int _index) {
  const std::string key = "Quest" + std::to_string(_record);
  SaveData::SaveSetSplitStringValueNoTimes(QuestManager::KIND_POSITION, _kind, key,
                                           QuestManager::KIND_WIDTH);
  SaveData::SaveSetSplitStringValueNoTimes(QuestManager::INDEX_POSITION, _index, key,
                                           QuestManager::INDEX_WIDTH);
  SaveData::SaveSetSplitStringValueNoTimes(QuestManager::PROGRESS_POSITION, 0, key,
                                           QuestManager::PROGRESS_WIDTH);
  SaveData::SaveSetSplitStringValueNoTimes(QuestManager::GOAL_FLAG_POSITION, 0, key,
                                           QuestManager::GOAL_FLAG_WIDTH);
}
}  // namespace

void QuestManager::FirstTimeSetup() {
  for (int i = 0; i < DAILY_QUEST_COUNT; ++i) WriteRecord(i, 0, i);
  for (int i = 0; i < ACHIEVEMENT_RECORDS_AT_START; ++i) WriteRecord(i + DAILY_QUEST_COUNT, 1, i);
}

void QuestManager::ListenForCashEarned() {
  const auto listener = Currency::OnCashEarned::Of(&QuestManager::OnCashEarned);
  Currency::RemoveCashEarnedListener(listener);
  Currency::AddCashEarnedListener(listener);
}

void QuestManager::OnCashEarned(double _amount) {
  for (int quest : CASH_QUESTS) QuestProgressEventTrigger(1, quest, _amount);
}

void QuestManager::QuestProgressEventTrigger(int _type, int _questID, double _amount) {
  questProgressEvent.Invoke(_type, _questID, _amount);
}

}  // namespace mm
