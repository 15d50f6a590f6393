// Settings loader: parse without exceptions, check every field into a copy, commit the copy
// only when all of it is good, so a half-read file never leaves mixed settings behind.
#include "platform/services/SettingsLoader.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/services/Browser.h"
#include "platform/services/ErrorLog.h"

namespace mm {
namespace {

// Turns the settings file into a Settings value, all or nothing. LoadSettings parses the text,
// ReadString and ReadNumber check that each field is there and has the right type, and the format
// and range checks follow. The first problem found ends the load through Fail, so one bad file
// gives one log message.
constexpr size_t ATTRIBUTION_KEY_LENGTH = 32;
constexpr double MAX_ADVERT_SECONDS = 600;

// Compares with fixed character ranges, so the locale has no say. A key of 31 characters fails,
// and so does one with a small letter.
bool IsAttributionKey(const std::string& key) {
  if (key.size() != ATTRIBUTION_KEY_LENGTH) return false;
  for (char c : key) {
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

bool Fail(const std::string& problem) {
  ErrorLog::Write(std::string(SETTINGS_FILE) + ": " + problem + "; using the built-in defaults");
  return false;
}

// On failure `out` is untouched and `error` holds the text; logging is left to the caller.
bool ReadString(const nlohmann::json& doc, const char* field, std::string& out,
                std::string& error) {
  auto it = doc.find(field);
  if (it == doc.end()) {
    error = std::string("missing \"") + field + "\"";
    return false;
  }
  // The type test must come first, because get_ref throws on a value that is not a string.
  if (!it->is_string() || it->get_ref<const std::string&>().empty()) {
    error = std::string("\"") + field + "\" must be a non-empty string";
    return false;
  }
  out = it->get<std::string>();
  return true;
}

bool ReadNumber(const nlohmann::json& doc, const char* field, double& out, std::string& error) {
  auto it = doc.find(field);
  if (it == doc.end()) {
    error = std::string("missing \"") + field + "\"";
    return false;
  }
  // Whole numbers pass too, so 5 is read as 5.0, while "5" in quotes or true is refused.
  if (!it->is_number()) {
    error = std::string("\"") + field + "\" must be a number";
    return false;
  }
  out = it->get<double>();
  return true;
}

}  // namespace

bool LoadSettings(const IFiles& _files, Settings& _settings) {
  std::string text;
  if (!_files.ReadText(SETTINGS_FILE, text)) {
    return Fail("cannot read the file in " + _files.AssetsDir());
  }
  // The last argument turns exceptions off: bad text, an empty file included, gives a discarded
  // value instead of a throw.
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded()) return Fail("not valid JSON");
  // Text such as [] is valid JSON but has no named fields to look up.
  if (!doc.is_object()) return Fail("must hold a JSON object");

  Settings read = _settings;
  std::string error;
  // The chain stops at the first reader that fails, so with several bad fields the message names
  // the first in this order.
  if (!ReadString(doc, "attributionKey", read.attributionKey, error) ||
      !ReadString(doc, "advertSdkKey", read.advertSdkKey, error) ||
      !ReadString(doc, "advertUnitId", read.advertUnitId, error) ||
      !ReadString(doc, "privacyPolicyUrl", read.privacyPolicyUrl, error) ||
      !ReadNumber(doc, "advertFillRate", read.advertFillRate, error) ||
      !ReadNumber(doc, "advertDurationSeconds", read.advertDurationSeconds, error)) {
    return Fail(error);
  }
  // The key is not quoted in the message: the log is no place for it.
  if (!IsAttributionKey(read.attributionKey)) {
    return Fail("\"attributionKey\" must be 32 capital letters or digits");
  }
  if (!IsOpenableUrl(read.privacyPolicyUrl)) {
    return Fail("\"privacyPolicyUrl\" must be an http:// or https:// address");
  }
  // Written as the negation of the accepted range so that a NaN would be refused as well; 0 and 1
  // both pass.
  if (!(read.advertFillRate >= 0 && read.advertFillRate <= 1)) {
    return Fail("\"advertFillRate\" must be between 0 and 1");
  }
  // 0 fails, 0.1 and 600 pass, 600.5 fails.
  if (!(read.advertDurationSeconds > 0 && read.advertDurationSeconds <= MAX_ADVERT_SECONDS)) {
    return Fail("\"advertDurationSeconds\" must be above 0 and at most 600");
  }
  _settings = std::move(read);
  return true;
}

}  // namespace mm
