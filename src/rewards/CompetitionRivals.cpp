// CompetitionRivals: reading and checking the league's rivals. See CompetitionRivals.h.
#include "rewards/CompetitionRivals.h"

#include <cmath>

#include "core/DataFile.h"

namespace mm {

namespace {
// The checks run in this order because each makes the next one legal: the row is const, so the key
// must be known to exist before it is indexed, and get<std::string> throws on another type. A
// missing, non-text or empty field gives the same message, such as rivals[4]: "logo" must be a
// text.
bool ReadText(const nlohmann::json& _row, const char* _field, const std::string& _where,
              std::string& _out, std::string& _error) {
  if (!_row.contains(_field) || !_row[_field].is_string() ||
      _row[_field].get<std::string>().empty()) {
    _error = _where + ": \"" + _field + "\" must be a text";
    return false;
  }
  _out = _row[_field].get<std::string>();
  return true;
}

bool ReadAmount(const nlohmann::json& _row, const char* _field, const std::string& _where,
                double& _out, std::string& _error) {
  // Written as !(x >= 0) rather than x < 0 so that NaN, which fails every comparison, is refused
  // too; infinity passes that test and is caught by isfinite. Zero is accepted.
  if (!_row.contains(_field) || !_row[_field].is_number() || !(_row[_field].get<double>() >= 0) ||
      !std::isfinite(_row[_field].get<double>())) {
    _error = _where + ": \"" + _field + "\" must be a number of 0 or more";
    return false;
  }
  _out = _row[_field].get<double>();
  return true;
}

// Start amounts up to what the richest rival could sensibly hold; growth up to a thousand
// times the top rival's.
constexpr NumberRange RIVAL_RANGES[] = {
    {"/rivals/*/startCash", 0, 1e18},
    {"/rivals/*/earningsPerSecond", 0, 1e15},
};
}  // namespace

bool CompetitionRivals::Parse(const std::string& _text, CompetitionRivals& _out,
                              std::string& _error) {
  // Emptied first and filled only by the move at the end, so every early return leaves no rivals,
  // not the rows read so far.
  _out = CompetitionRivals();
  nlohmann::json doc;
  if (!ParseJsonText(_text, doc, _error)) return false;
  if (!doc.is_object() || !doc.contains("rivals") || !doc["rivals"].is_array()) {
    _error = "needs a \"rivals\" list";
    return false;
  }
  const nlohmann::json& list = doc["rivals"];
  if (static_cast<int>(list.size()) != RIVAL_COUNT) {
    _error = "needs " + std::to_string(RIVAL_COUNT) + " rivals, has " + std::to_string(list.size());
    return false;
  }
  CompetitionRivals read;
  for (size_t i = 0; i < list.size(); ++i) {
    const nlohmann::json& row = list[i];
    const std::string where = "rivals[" + std::to_string(i) + "]";
    if (!row.is_object()) {
      _error = where + " is not an object";
      return false;
    }
    Competition rival;
    // The || chain stops at the first bad field, so _error names that one. An empty motto rejects
    // the whole table just as an empty name does.
    if (!ReadText(row, "name", where, rival.name, _error) ||
        !ReadText(row, "motto", where, rival.motto, _error) ||
        !ReadText(row, "logo", where, rival.logo, _error) ||
        !ReadAmount(row, "startCash", where, rival.startCash, _error) ||
        !ReadAmount(row, "earningsPerSecond", where, rival.earningsPerSecond, _error))
      return false;
    read.rivals.push_back(std::move(rival));
  }
  _out = std::move(read);
  return true;
}

// Parse sets no upper limit on the amounts; those limits stand in RIVAL_RANGES, which is handed
// over beside it.
CompetitionRivals CompetitionRivals::Load() {
  CompetitionRivals rivals;
  LoadDataFile(FILE, FAIL_MESSAGE, RIVAL_RANGES, CompetitionRivals::Parse, rivals);
  return rivals;
}

}  // namespace mm
