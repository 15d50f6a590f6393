// Reading the game's data files (catalogue, balancing, layouts, cards) from the read-only
// data folder: the one way every table opens a file, parses its JSON and reports a failure, so
// a missing or broken file, or a number outside its range, is told the same way everywhere
// and changes nothing.
#pragma once
#include <span>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

namespace mm {

// The file's text; false (and `_failMessage` in the error log) when it cannot be read.
bool ReadDataFile(const char* _file, const char* _failMessage, std::string& _text);
// "<fail message> <file>: <error>" to the error log and as an analytics error event.
void ReportBadDataFile(const char* _file, const char* _failMessage, const std::string& _error);
// Parses the text; false with "not valid JSON (at byte N)" in `_error`.
bool ParseJsonText(const std::string& _text, nlohmann::json& _doc, std::string& _error);

// The range the numbers at one place of a data file must lie in, both ends included. The place
// is a JSON pointer in which "*" stands for any array index or object key: "/cells/*/at/*".
struct NumberRange {
  const char* place;
  double lowest;
  double highest;
};
// Empty when every number of the document lies in the range of its place (the first range
// whose place matches); otherwise what is wrong with the first that does not, or that has no
// range at all: "\"/cellSize\" is 1e-308, outside 0.1 to 10".
std::string CheckNumberRanges(const nlohmann::json& _doc, std::span<const NumberRange> _ranges);

// Reads `_file`, parses it with `_parse(text, values, error)` into a copy of `_out` and checks
// every number in it against `_ranges`; only a whole good file reaches `_out`. A
// file that cannot be read, holds a number out of its range or does not parse is reported with
// `_failMessage` and leaves `_out` as it was (the built-in copy, until a good file came). True
// when `_out` took the file.
template <class T, class Parse>
bool LoadDataFile(const char* _file, const char* _failMessage, std::span<const NumberRange> _ranges,
                  Parse&& _parse, T& _out) {
  std::string text;
  if (!ReadDataFile(_file, _failMessage, text)) return false;
  T values = _out;
  std::string error;
  if (!_parse(text, values, error)) {
    ReportBadDataFile(_file, _failMessage, error);
    return false;
  }
  // A file of the right shape still gives its numbers only when each lies in its range.
  nlohmann::json doc;
  if (ParseJsonText(text, doc, error)) error = CheckNumberRanges(doc, _ranges);
  if (!error.empty()) {
    ReportBadDataFile(_file, _failMessage, error);
    return false;
  }
  _out = std::move(values);
  return true;
}

}  // namespace mm
