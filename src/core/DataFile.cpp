// Data-file reading and its failure reports.
#include "core/DataFile.h"

#include "core/ErrorEvents.h"
#include "platform/engine/Engine.h"
#include "platform/services/ErrorLog.h"

namespace mm {

bool ReadDataFile(const char* _file, const char* _failMessage, std::string& _text) {
  Engine* engine = Engine::Current();
  if (!engine || !engine->services().files || !engine->services().files->ReadText(_file, _text)) {
    ErrorLog::Write(_failMessage);
    return false;
  }
  return true;
}

void ReportBadDataFile(const char* _file, const char* _failMessage, const std::string& _error) {
  const std::string message = std::string(_failMessage) + " " + _file + ": " + _error;
  ErrorLog::Write(message);
  SendErrorEvent(ErrorSeverity::Error, message);
}

bool ParseJsonText(const std::string& _text, nlohmann::json& _doc, std::string& _error) {
  try {
    _doc = nlohmann::json::parse(_text);
  } catch (const nlohmann::json::parse_error& e) {
    _error = "not valid JSON (at byte " + std::to_string(e.byte) + ")";
    return false;
  }
  return true;
}

}  // namespace mm
