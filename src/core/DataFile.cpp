// Data-file reading and its failure reports.
#include "core/DataFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/ErrorEvents.h"
#include "platform/engine/Engine.h"
#include "platform/services/ErrorLog.h"

namespace mm {

// Takes a data file from disk to checked values: the text is read through the current engine's
// file service, parsed into a JSON document, and the numbers in it are then compared with a table
// of places and ranges. Reading logs its own failure. Parsing and range checking only hand back an
// error text, which ReportBadDataFile can write to the log and raise as an error event. The range
// check needs a parsed document, so it comes after ParseJsonText.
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
  // Hides the base class's handler; the library calls it through the parser's static type, so no
  // virtual is needed. Returning false ends the parse at the first error.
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

namespace {

bool PlaceMatches(const char* _place, const std::vector<std::string>& _path) {
  std::string_view rest(_place);
  for (const std::string& segment : _path) {
    if (rest.empty() || rest.front() != '/') return false;
    rest.remove_prefix(1);
    const size_t end = std::min(rest.find('/'), rest.size());
    const std::string_view want = rest.substr(0, end);
    if (want != "*" && want != segment) return false;
    rest.remove_prefix(end);
  }
  return rest.empty();
}

std::string PlaceText(const std::vector<std::string>& _path) {
  std::string out;
  for (const std::string& segment : _path) out += "/" + segment;
  return out.empty() ? "/" : out;
}

std::string NumberText(double _v) {
  char text[32];
  // Without this branch 100000 would come out of the loop below as "1e+05".
  if (std::abs(_v) < 1e15 && _v == std::trunc(_v)) {
    std::snprintf(text, sizeof text, "%.0f", _v);
    return text;
  }
  std::snprintf(text, sizeof text, "%.17g", _v);
  // The shortest form that reads back the same.
  for (int digits = 1; digits <= 17; ++digits) {
    char shorter[32];
    std::snprintf(shorter, sizeof shorter, "%.*g", digits, _v);
    if (std::strtod(shorter, nullptr) == _v) return shorter;
  }
  return text;
}

// Walks depth first and stops at the first error. _path is shared by the whole walk, so each push
// needs its pop. Strings, booleans and nulls pass unchecked.
void CheckNode(const nlohmann::json& _node, std::vector<std::string>& _path,
               std::span<const NumberRange> _ranges, std::string& _error) {
  if (!_error.empty()) return;
  if (_node.is_object()) {
    for (auto it = _node.begin(); it != _node.end() && _error.empty(); ++it) {
      _path.push_back(it.key());
      CheckNode(it.value(), _path, _ranges, _error);
      _path.pop_back();
    }
  } else if (_node.is_array()) {
    for (size_t i = 0; i < _node.size() && _error.empty(); ++i) {
      _path.push_back(std::to_string(i));
      CheckNode(_node[i], _path, _ranges, _error);
      _path.pop_back();
    }
  } else if (_node.is_number()) {
    const double v = _node.get<double>();
    // The first matching place decides, so an exact place must stand before a wildcard that also
    // covers it. Both ends of a range are allowed.
    for (const NumberRange& r : _ranges) {
      if (!PlaceMatches(r.place, _path)) continue;
      if (!(v >= r.lowest && v <= r.highest))
        _error = "\"" + PlaceText(_path) + "\" is " + NumberText(v) + ", outside " +
                 NumberText(r.lowest) + " to " + NumberText(r.highest);
      return;
    }
    _error = "\"" + PlaceText(_path) + "\" is a number where none is expected";
  }
}

}  // namespace

// An empty result means that every number found has a place and lies in its range; a place with no
// number in the document goes unreported.
std::string CheckNumberRanges(const nlohmann::json& _doc, std::span<const NumberRange> _ranges) {
  std::string error;
  std::vector<std::string> path;
  CheckNode(_doc, path, _ranges, error);
  return error;
}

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
  // Handed over only after a full parse, so a failure leaves the caller's document as it was.
  _doc = std::move(doc);
  return true;
}

}  // namespace mm
