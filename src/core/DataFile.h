// Reading the game's data files (catalogue, balancing, layouts, cards) from the read-only
// data folder: the one way every table opens a file, parses its JSON and reports a failure, so
// a missing or broken file is told the same way everywhere and changes nothing.
#pragma once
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

// Reads `_file` and parses it with `_parse(text, values, error)` into a copy of `_out`; only a
// whole good file reaches `_out`. A file that cannot be read or does not parse is reported with
// `_failMessage` and leaves `_out` as it was. True when `_out` took the file.
template <class T, class Parse>
bool LoadDataFile(const char* _file, const char* _failMessage, Parse&& _parse, T& _out) {
  std::string text;
  if (!ReadDataFile(_file, _failMessage, text)) return false;
  T values = _out;
  std::string error;
  if (!_parse(text, values, error)) {
    ReportBadDataFile(_file, _failMessage, error);
    return false;
  }
  _out = std::move(values);
  return true;
}

}  // namespace mm
