// The save as readable JSON. See SaveExport.h.
#include "cli/SaveExport.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/prefs/PreferencesStore.h"
#include "platform/prefs/PrefsDatabase.h"

namespace mm {
namespace {

// nlohmann writes a double in the shortest form that reads back to the same bits; a float
// goes out as the double it widens to, which narrows back to the same float.
nlohmann::json ValueJson(const PrefValue& _value) {
  // The kind picks the std::get, which throws if the variant holds another type, so a new PrefKind
  // needs a case here and in KindOfValue alike.
  switch (KindOfValue(_value)) {
    case PrefKind::Int: return std::get<int>(_value);
    case PrefKind::Float: return static_cast<double>(std::get<float>(_value));
    case PrefKind::Double: return std::get<double>(_value);
    case PrefKind::String: return std::get<std::string>(_value);
  }
  return nullptr;
}

// The JSON library writes NaN and infinity as null without an error, so they have to be caught
// before the dump. Ints and strings pass.
bool Finite(const PrefValue& _value) {
  if (const double* d = std::get_if<double>(&_value)) return std::isfinite(*d);
  if (const float* f = std::get_if<float>(&_value)) return std::isfinite(*f);
  return true;
}

}  // namespace

// Works on a local text that is moved to `_text` at the very end, so a failed export leaves the
// caller's string as it was. The layout is put together by hand to get one entry a line; keys and
// values still go through dump() for their escaping.
bool SaveExport::ToJson(const SaveEntries& _entries, std::string& _text, std::string& _error) {
  // Written as null when the save has no "save_data_version" key or holds it as something other
  // than an int.
  nlohmann::json schema = nullptr;
  for (const auto& [key, value] : _entries)
    if (key == "save_data_version" && std::holds_alternative<int>(value))
      schema = std::get<int>(value);
  // One key a line, so that a diff of two exports shows what changed.
  std::string text = "{\n  \"format\": \"" + std::string(FORMAT) + "\",\n";
  text += "  \"format_version\": " + std::to_string(FORMAT_VERSION) + ",\n";
  text += "  \"save_data_version\": " + schema.dump() + ",\n";
  text += "  \"keys\": [";
  bool first = true;
  for (const auto& [key, value] : _entries) {
    if (!Finite(value)) {
      _error = "key '" + key + "' holds a number that is not finite";
      return false;
    }
    // dump() throws on bytes that are not UTF-8, in the key as well as in a string value. The
    // message therefore quotes the key through QuoteForLog and not as raw text.
    try {
      text += first ? "\n    " : ",\n    ";
      text += "{\"key\": " + nlohmann::json(key).dump() + ", \"type\": \"" +
              PrefKindName(KindOfValue(value)) + "\", \"value\": " + ValueJson(value).dump() + "}";
    } catch (const nlohmann::json::exception&) {
      _error = "key " + QuoteForLog(key) + " holds text that is not UTF-8";
      return false;
    }
    first = false;
  }
  // With no entries the bracket closes on the same line, giving "keys": [].
  text += first ? "]\n}\n" : "\n  ]\n}\n";
  _text = std::move(text);
  return true;
}

int SaveExport::Run(const std::string& _saveDir, const std::string& _file, std::string& _message) {
  const std::string path = _saveDir + "/" + PreferencesStore::FILE_NAME;
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    _message = "--export-save: no save at '" + path + "'";
    return 2;
  }
  PrefMap values;
  std::string error;
  if (!PrefsDatabase::ReadOnly(path, values, error)) {
    _message = "--export-save: cannot read '" + path + "': " + error;
    return 2;
  }
  SaveEntries entries(values.begin(), values.end());
  // std::string compares bytes as unsigned values, without regard to the locale, so "Z" comes
  // before "a" on every machine and equal saves give equal files.
  std::sort(entries.begin(), entries.end(),
            [](const auto& _a, const auto& _b) { return _a.first < _b.first; });
  std::string text;
  if (!ToJson(entries, text, error)) {
    _message = "--export-save: " + error;
    return 2;
  }
  // Opened once the text is complete: truncating earlier would empty an existing file even when
  // the save turns out not to be exportable.
  std::ofstream out(_file, std::ios::binary | std::ios::trunc);
  out << text;
  // Closing flushes the buffer, so a full disk shows up in the test that follows and not after
  // success was reported.
  out.close();
  if (!out) {
    _message = "--export-save: cannot write '" + _file + "'";
    return 1;
  }
  _message =
      "exported " + std::to_string(entries.size()) + " keys of '" + path + "' to '" + _file + "'";
  return 0;
}

}  // namespace mm
