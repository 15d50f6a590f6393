// Data-file reading and its failure reports.
#include "core/DataFile.h"

#include <type_traits>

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

namespace {

// Builds the document like the library's own parser, but hears every error (bad syntax and a
// number beyond a double, such as 1e400, alike) with its place instead of letting it throw.
class PlaceKeepingParser : public nlohmann::detail::json_sax_dom_parser<nlohmann::json> {
 public:
  explicit PlaceKeepingParser(nlohmann::json& _doc) : json_sax_dom_parser(_doc, false) {}
  template <class Exception>
  bool parse_error(std::size_t _byte, const std::string& /*token*/, const Exception& _e) {
    byte = _byte;
    numberOutOfRange = std::is_same_v<Exception, nlohmann::json::out_of_range>;
    (void)_e;
    return false;
  }
  std::size_t byte = 0;
  bool numberOutOfRange = false;
};

}  // namespace

bool ParseJsonText(const std::string& _text, nlohmann::json& _doc, std::string& _error) {
  nlohmann::json doc;
  PlaceKeepingParser parser(doc);
  bool ok = false;
  try {
    ok = nlohmann::json::sax_parse(_text, &parser);
  } catch (const nlohmann::json::exception& e) {
    // Not expected with errors heard above; a data file must never end the game all the same.
    _error = std::string("not valid JSON (") + e.what() + ")";
    return false;
  }
  if (!ok) {
    _error = std::string(parser.numberOutOfRange ? "a number out of range" : "not valid JSON") +
             " (at byte " + std::to_string(parser.byte) + ")";
    return false;
  }
  _doc = std::move(doc);
  return true;
}

}  // namespace mm
