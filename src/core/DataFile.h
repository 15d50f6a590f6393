// Reading the game's data files (itemData10.json, balancing.json) from the read-only data
// folder: the one way both tables open a file, parse its JSON and report a failure, so a
// missing or broken file is told the same way everywhere and changes nothing.
#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace mm {

// The file's text; false (and `_failMessage` in the error log) when it cannot be read.
bool ReadDataFile(const char* _file, const char* _failMessage, std::string& _text);
// "<fail message> <file>: <error>" to the error log and as an analytics error event.
void ReportBadDataFile(const char* _file, const char* _failMessage, const std::string& _error);
// Parses the text; false with "not valid JSON (at byte N)" in `_error`.
bool ParseJsonText(const std::string& _text, nlohmann::json& _doc, std::string& _error);

}  // namespace mm
