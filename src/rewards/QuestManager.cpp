// QuestManager: initial quest records and the progress event. See QuestManager.h.
#include "rewards/QuestManager.h"

#include <string>

#include "core/SaveData.h"

namespace mm {

Event<int, int, double> QuestManager::questProgressEvent;

namespace {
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

void QuestManager::QuestProgressEventTrigger(int _type, int _questID, double _amount) {
  questProgressEvent.Invoke(_type, _questID, _amount);
}

}  // namespace mm
