// QuestCards: reading and checking the quest book's content. See QuestCards.h.
#include "rewards/QuestCards.h"

#include <cmath>

#include "core/DataFile.h"
#include "rewards/QuestManager.h"

namespace mm {

namespace {
// A name's place in this list is its RewardType value: RewardTypeFromName casts the index to the
// enum and RewardTypeName goes back the same way. The order must therefore match the enum's, since
// a kind added to one and not the other shifts the names after it onto the wrong rewards.
constexpr const char* TYPE_NAMES[] = {
    "Coins",    "Gems",    "Cogs",      "GoldenBoxes",    "IncomeMultiplier",
    "TimeWarp", "Battery", "mergeTile", "productionSlot", "Spin"};

// Stops at the first bad row and names it in `_error`, as in "daily[2]". Rows read before that
// stay in `_out`, which is why Parse passes a local book and drops it on failure.
bool ReadList(const nlohmann::json& _list, const char* _name, std::vector<QuestCard>& _out,
              std::string& _error) {
  if (!_list.is_array()) {
    _error = std::string("\"") + _name + "\" is not a list";
    return false;
  }
  for (size_t i = 0; i < _list.size(); ++i) {
    const nlohmann::json& row = _list[i];
    const std::string where = std::string(_name) + "[" + std::to_string(i) + "]";
    if (!row.is_object()) {
      _error = where + " is not an object";
      return false;
    }
    QuestCard card;
    // The id must equal the row's index because QuestManager::Find uses an id as a list position.
    // A third daily row with id 3 fails with "daily[2]: "id" must be 2".
    if (!row.contains("id") || !row["id"].is_number_integer() ||
        row["id"].get<long long>() != static_cast<long long>(i)) {
      _error = where + ": \"id\" must be " + std::to_string(i);
      return false;
    }
    card.questID = static_cast<int>(i);
    if (!row.contains("title") || !row["title"].is_string() ||
        row["title"].get<std::string>().empty()) {
      _error = where + ": \"title\" must be a text";
      return false;
    }
    card.title = row["title"].get<std::string>();
    // Written as "not above 0" so that a NaN fails too; the finite check then turns away infinity.
    if (!row.contains("goal") || !row["goal"].is_number() || !(row["goal"].get<double>() > 0) ||
        !std::isfinite(row["goal"].get<double>())) {
      _error = where + ": \"goal\" must be a number above 0";
      return false;
    }
    card.goal = row["goal"].get<double>();
    if (!row.contains("reward") || !row["reward"].is_string() ||
        !QuestCards::RewardTypeFromName(row["reward"].get<std::string>(), card.reward)) {
      _error = where + ": \"reward\" must be a reward kind";
      return false;
    }
    if (!row.contains("amount") || !row["amount"].is_number() ||
        !(row["amount"].get<double>() >= 0) || !std::isfinite(row["amount"].get<double>())) {
      _error = where + ": \"amount\" must be a number of 0 or more";
      return false;
    }
    card.amount = row["amount"].get<double>();
    // The two flags are optional: a missing key keeps the card's default of false, but a key of
    // the wrong type fails the whole book.
    if (row.contains("offlineEarnings")) {
      if (!row["offlineEarnings"].is_boolean()) {
        _error = where + ": \"offlineEarnings\" must be true or false";
        return false;
      }
      card.useOfflineEarnings = row["offlineEarnings"].get<bool>();
    }
    if (row.contains("comingSoon")) {
      if (!row["comingSoon"].is_boolean()) {
        _error = where + ": \"comingSoon\" must be true or false";
        return false;
      }
      card.comingSoon = row["comingSoon"].get<bool>();
    }
    _out.push_back(card);
  }
  return true;
}

// Goals count things done (up to 1e15 of them), rewards pay up to a billion.
constexpr NumberRange QUEST_RANGES[] = {
    {"/*/*/id", 0, 1000},
    {"/*/*/goal", 1e-9, 1e15},
    {"/*/*/amount", 0, 1e9},
};
}  // namespace

// The match is exact, so "coins" is unknown, and `_type` is written on success only.
bool QuestCards::RewardTypeFromName(const std::string& _name, RewardType& _type) {
  for (int i = 0; i < static_cast<int>(std::size(TYPE_NAMES)); ++i)
    if (_name == TYPE_NAMES[i]) {
      _type = static_cast<RewardType>(i);
      return true;
    }
  return false;
}

const char* QuestCards::RewardTypeName(RewardType _type) {
  const int i = static_cast<int>(_type);
  return i >= 0 && i < static_cast<int>(std::size(TYPE_NAMES)) ? TYPE_NAMES[i] : "";
}

// `_out` is emptied first and filled only by the move at the end, so each early return leaves it
// empty.
bool QuestCards::Parse(const std::string& _text, QuestCards& _out, std::string& _error) {
  _out = QuestCards();
  nlohmann::json doc;
  if (!ParseJsonText(_text, doc, _error)) return false;
  QuestCards cards;
  if (!doc.is_object() || !doc.contains("daily") || !doc.contains("achievements")) {
    _error = "needs \"daily\" and \"achievements\"";
    return false;
  }
  if (!ReadList(doc["daily"], "daily", cards.daily, _error) ||
      !ReadList(doc["achievements"], "achievements", cards.achievements, _error))
    return false;
  // Exactly four, because achievement records start at DAILY_QUEST_COUNT: with another number,
  // LoadRecords, which counts from the list's size, and RecordNumber, which adds the constant,
  // would disagree on which record is whose.
  if (static_cast<int>(cards.daily.size()) != QuestManager::DAILY_QUEST_COUNT) {
    _error = "needs " + std::to_string(QuestManager::DAILY_QUEST_COUNT) + " daily quests";
    return false;
  }
  if (static_cast<int>(cards.achievements.size()) > QuestManager::ACHIEVEMENT_RECORD_ROOM) {
    _error = "more achievements than the save has room for (" +
             std::to_string(QuestManager::ACHIEVEMENT_RECORD_ROOM) + ")";
    return false;
  }
  _out = std::move(cards);
  return true;
}

QuestCards QuestCards::Load() {
  QuestCards cards;
  LoadDataFile(FILE, FAIL_MESSAGE, QUEST_RANGES, Parse, cards);
  return cards;
}

}  // namespace mm
