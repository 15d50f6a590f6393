// A save from a JSON file. See SaveImport.h.
#include "cli/SaveImport.h"

#include <algorithm>
#include <cfloat>
#include <chrono>
#include <climits>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "cli/SaveSchema.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/prefs/PrefsDatabase.h"

namespace mm {
namespace {

using json = nlohmann::json;

// Walks the text before it is built into a document, to refuse a file nested deeper than the
// format ever is: a deep file costs memory and time to build and to free.
class DepthCheck : public json::json_sax_t {
 public:
  // The greatest depth reached. It outlives the walk, so that Parse can tell a file that is too
  // deep from one that is not JSON; sax_parse returns false for both.
  int deepest = 0;
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(json::number_integer_t) override { return true; }
  bool number_unsigned(json::number_unsigned_t) override { return true; }
  bool number_float(json::number_float_t, const json::string_t&) override { return true; }
  bool string(json::string_t&) override { return true; }
  bool binary(json::binary_t&) override { return true; }
  bool start_object(std::size_t) override { return Enter(); }
  bool key(json::string_t&) override { return true; }
  bool end_object() override { return Leave(); }
  bool start_array(std::size_t) override { return Enter(); }
  bool end_array() override { return Leave(); }
  bool parse_error(std::size_t, const std::string&, const json::exception&) override {
    return false;
  }

 private:
  int depth_ = 0;
  // Counts the level before testing it, so a refused file leaves `deepest` at MAX_DEPTH + 1.
  // Returning false stops the walk at once. A save needs three levels: the document, the "keys"
  // list and an entry.
  bool Enter() {
    deepest = std::max(deepest, ++depth_);
    return depth_ <= SaveImport::MAX_DEPTH;
  }
  bool Leave() {
    --depth_;
    return true;
  }
};

// Looks for surplus fields and names the first one found in `_extra`. A missing field is not
// noticed here; Parse tests for those itself.
bool HasOnlyFields(const json& _object, std::initializer_list<const char*> _fields,
                   std::string& _extra) {
  for (const auto& item : _object.items()) {
    if (std::none_of(_fields.begin(), _fields.end(),
                     [&](const char* _f) { return item.key() == _f; })) {
      _extra = item.key();
      return false;
    }
  }
  return true;
}

// The entry's value as the kind it names; false when it is not one.
bool ReadValue(PrefKind _kind, const json& _value, PrefValue& _out) {
  switch (_kind) {
    case PrefKind::Int:
      // True for signed and unsigned whole numbers alike. A number written as 3.0 is a float to
      // the parser and is refused for an int.
      if (_value.is_number_integer()) {
        const auto wide = _value.get<int64_t>();
        // Has to be tested as unsigned: 18446744073709551615 read as int64_t becomes -1, which
        // would pass the range check below.
        if (_value.is_number_unsigned() && _value.get<uint64_t>() > uint64_t(INT_MAX)) return false;
        if (wide < INT_MIN || wide > INT_MAX) return false;
        _out = static_cast<int>(wide);
        return true;
      }
      return false;
    case PrefKind::Float:
    case PrefKind::Double: {
      // A whole number is accepted here too, so a double may be written as 5.
      if (!_value.is_number()) return false;
      const double d = _value.get<double>();
      if (!std::isfinite(d)) return false;
      if (_kind == PrefKind::Double) {
        _out = d;
        return true;
      }
      // Tested before the cast, because converting a double beyond float's range is undefined.
      // 3.5e38 is a good double but is refused as a float.
      if (std::fabs(d) > double(FLT_MAX)) return false;
      _out = static_cast<float>(d);
      return true;
    }
    case PrefKind::String:
      if (!_value.is_string()) return false;
      _out = _value.get<std::string>();
      return true;
  }
  return false;
}

// A value of the file as it may stand in a message: the file is not ours, its text may be
// anything of any length.
std::string Shown(const json& _value) {
  // The `true` escapes everything outside ASCII, and control characters are escaped too, so the
  // text stays on one line and the cut below cannot split a character. A long text ends up at 77 +
  // 3 = 80 bytes.
  std::string text = _value.dump(-1, ' ', true, json::error_handler_t::replace);
  if (text.size() > 80) text = text.substr(0, 77) + "...";
  return text;
}
std::string KeyText(const std::string& _key) { return Shown(json(_key)); }

// Taken in UTC, so the names of the kept copies sort by time even when the clock's zone or
// daylight saving changes in between.
std::string Stamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
  return text;
}

// Copies the save (and a WAL left by a run that was stopped) to a dated name beside it, never
// over an earlier copy. Empty when it cannot.
std::string KeepAside(const std::string& _path, std::string& _error) {
  namespace fs = std::filesystem;
  const std::string base = _path + ".before-import-" + Stamp();
  std::string target = base;
  std::error_code ec;
  // A name counts as taken when either of its two files exists. Looking at the main file alone
  // could pair this copy with the WAL of an earlier one.
  for (int n = 2; fs::exists(target, ec) || fs::exists(target + "-wal", ec); ++n)
    target = base + "-" + std::to_string(n);
  // The empty companion is the save itself. A file that does not exist is skipped, as there may be
  // no WAL.
  for (const char* companion : {"", "-wal"}) {
    const std::string from = _path + companion;
    if (!fs::exists(from, ec)) continue;
    // Without options copy_file refuses an existing target, so an earlier copy is not overwritten
    // even if one appears after the search for a free name.
    if (!fs::copy_file(from, target + companion, ec)) {
      _error = "cannot copy '" + from + "' aside: " + ec.message();
      return {};
    }
  }
  return target;
}

}  // namespace

// Checks from the outside in: size, depth, syntax, the document's fields, each entry, then the
// keys as a set. `_entries` and `_warnings` are touched after the last check has passed, so a
// refused file leaves both as they were.
bool SaveImport::Parse(const std::string& _text, SaveEntries& _entries,
                       std::vector<std::string>& _warnings, std::string& _error) {
  if (_text.size() > MAX_FILE_BYTES) {
    _error = "the file is larger than " + std::to_string(MAX_FILE_BYTES) + " bytes";
    return false;
  }
  DepthCheck depth;
  // The last argument lets this walk ignore text after the document. json::parse below does not,
  // so trailing text is still refused there.
  const bool walked = json::sax_parse(_text, &depth, json::input_format_t::json, false);
  if (depth.deepest > MAX_DEPTH) {
    _error = "the file is nested deeper than a save is";
    return false;
  }
  // The document is built only after a complete walk. Otherwise it becomes a discarded value, the
  // same thing json::parse returns on a syntax error when exceptions are off, and one test covers
  // both.
  const json doc = walked ? json::parse(_text, nullptr, false) : json(json::value_t::discarded);
  if (doc.is_discarded()) {
    _error = "the file is not JSON";
    return false;
  }
  std::string extra;
  // contains() must come before []: on a const document, [] with a key that is absent is
  // undefined. The same order is kept for the other fields.
  if (!doc.is_object() || !doc.contains("format") || doc["format"] != SaveExport::FORMAT) {
    _error = std::string("the file is not a save (no \"format\": \"") + SaveExport::FORMAT + "\")";
    return false;
  }
  if (!HasOnlyFields(doc, {"format", "format_version", "save_data_version", "keys"}, extra)) {
    _error = "the file has a field " + KeyText(extra) + " a save does not have";
    return false;
  }
  if (!doc.contains("format_version") || doc["format_version"] != SaveExport::FORMAT_VERSION) {
    _error = "\"format_version\" is not " + std::to_string(SaveExport::FORMAT_VERSION);
    return false;
  }
  if (!doc.contains("keys") || !doc["keys"].is_array()) {
    _error = "\"keys\" is not a list";
    return false;
  }
  const json& keys = doc["keys"];
  if (keys.empty() || keys.size() > SaveSchema::MAX_KEY_COUNT) {
    _error = "\"keys\" must hold 1 to " + std::to_string(SaveSchema::MAX_KEY_COUNT) + " keys";
    return false;
  }
  SaveEntries entries;
  std::vector<std::string> unknown;
  for (size_t i = 0; i < keys.size(); ++i) {
    const json& entry = keys[i];
    // Counted from 1 for the reader. Messages use it until the key is known to be text, and name
    // the key from then on.
    const std::string where = "entry " + std::to_string(i + 1);
    // The type tests come before the get<std::string>() calls below, which throw on any other kind
    // of value.
    if (!entry.is_object() || !entry.contains("key") || !entry.contains("type") ||
        !entry.contains("value") || !entry["key"].is_string() || !entry["type"].is_string()) {
      _error = where + " is not {\"key\", \"type\", \"value\"}";
      return false;
    }
    const std::string key = entry["key"].get<std::string>();
    if (!HasOnlyFields(entry, {"key", "type", "value"}, extra)) {
      _error = "key " + KeyText(key) + " has a field " + KeyText(extra) + " an entry does not have";
      return false;
    }
    const std::optional<PrefKind> kind = PrefKindFromName(entry["type"].get<std::string>());
    if (!kind) {
      _error = "key " + KeyText(key) + " has type " + Shown(entry["type"]) +
               ", not int, float, double or string";
      return false;
    }
    PrefValue value;
    if (!ReadValue(*kind, entry["value"], value)) {
      _error = "key " + KeyText(key) + ": " + Shown(entry["value"]) + " is not a value of type " +
               PrefKindName(*kind);
      return false;
    }
    // A fault refuses the whole file, while a key that is merely unknown is imported and gets a
    // warning.
    const SaveCheck check = SaveSchema::Check(key, value);
    if (!check.fault.empty()) {
      _error = check.fault;
      return false;
    }
    if (!check.known) unknown.push_back(key);
    entries.emplace_back(key, std::move(value));
  }
  // Sorting gives SaveEntries the order its declaration asks for and puts equal keys side by side,
  // so comparing neighbours is enough to find a key given twice.
  std::sort(entries.begin(), entries.end(),
            [](const auto& _a, const auto& _b) { return _a.first < _b.first; });
  for (size_t i = 1; i < entries.size(); ++i) {
    if (entries[i].first == entries[i - 1].first) {
      _error = "key " + KeyText(entries[i].first) + " is given twice";
      return false;
    }
  }
  const auto version = std::find_if(entries.begin(), entries.end(),
                                    [](const auto& _e) { return _e.first == "save_data_version"; });
  if (version == entries.end()) {
    _error = "key \"save_data_version\" is missing";
    return false;
  }
  // The version stands in the file twice and both must agree: 3 at the top and 4 under the key is
  // refused. std::get throws unless the key's value is an int, so the schema check above must not
  // let another kind through for it.
  if (!doc.contains("save_data_version") ||
      doc["save_data_version"] != std::get<int>(version->second)) {
    _error = "\"save_data_version\" does not match the key \"save_data_version\"";
    return false;
  }
  // Sorted apart from the entries, so the warnings come in key order and not in the file's order.
  std::sort(unknown.begin(), unknown.end());
  for (const std::string& key : unknown)
    _warnings.push_back("key " + KeyText(key) + " is not one this game knows; kept as it is");
  _entries = std::move(entries);
  return true;
}

// Returns 2 when the file to import is refused, which happens before the save folder is touched, 1
// when copying aside, writing or reading back fails, and 0 when done.
int SaveImport::Run(const std::string& _saveDir, const std::string& _file, std::string& _message,
                    std::vector<std::string>& _warnings) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_regular_file(_file, ec)) {
    _message = "--import-save: '" + _file + "' is not a file; the save was not changed";
    return 2;
  }
  // Asked before reading, so an oversized file is not loaded into memory. If the size cannot be
  // found, file_size returns the largest possible number and the file is refused here as well.
  if (fs::file_size(_file, ec) > MAX_FILE_BYTES) {
    _message = "--import-save: " + _file + ": the file is larger than " +
               std::to_string(MAX_FILE_BYTES) + " bytes; the save was not changed";
    return 2;
  }
  std::ifstream in(_file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // Catches a file that could not be opened. An empty one gets past, since that failure is set on
  // `text`, and Parse then refuses it as not JSON.
  if (!in) {
    _message = "--import-save: cannot read '" + _file + "'";
    return 2;
  }
  SaveEntries entries;
  std::string error;
  if (!Parse(text.str(), entries, _warnings, error)) {
    _message = "--import-save: " + _file + ": " + error + "; the save was not changed";
    return 2;
  }

  fs::create_directories(_saveDir, ec);
  const std::string path = _saveDir + "/" + PreferencesStore::FILE_NAME;
  std::string keptAs;
  // `keptAs` stays empty when there was no save, and the messages below use that to decide whether
  // to mention an old one. The copy has to be made before the store is opened and emptied.
  if (fs::exists(path, ec)) {
    keptAs = KeepAside(path, error);
    if (keptAs.empty()) {
      _message = "--import-save: " + error + "; the save was not changed";
      return 1;
    }
  }
  {
    // The store lives in a block of its own, so it is destroyed before the file is opened again
    // for the check below.
    auto store = PreferencesStore::Open(_saveDir);
    store->HoldCommits();
    // Clearing first makes the import a replacement and not a merge: a key of the old save that
    // the file lacks is gone afterwards. The delete and the sets belong together between
    // HoldCommits and ReleaseCommits.
    store->DeleteAll();
    for (const auto& [key, value] : entries) {
      // Each kind goes through its own setter, because the check below compares variants, and
      // those differ when the type differs even if the number is the same.
      switch (KindOfValue(value)) {
        case PrefKind::Int: store->SetInt(key, std::get<int>(value)); break;
        case PrefKind::Float: store->SetFloat(key, std::get<float>(value)); break;
        case PrefKind::Double: store->SetDouble(key, std::get<double>(value)); break;
        case PrefKind::String: store->SetString(key, std::get<std::string>(value)); break;
      }
    }
    store->ReleaseCommits();
    store->Flush();
    // Flush gives no result here, so a failed write is recognised by the store's state: an empty
    // path, or writes still waiting after the flush.
    if (store->Path().empty() || store->HasPendingWrites()) {
      _message = "--import-save: the save in '" + _saveDir +
                 "' cannot be written (is the game running?); the save was not changed";
      return 1;
    }
  }
  // Read back from the file, as the game will read it.
  PrefMap stored;
  // ReadOnly must stay first, as it fills `stored` for the other two tests. Keys in `entries` are
  // unique, so equal counts plus a match for each entry mean that nothing is missing, changed or
  // extra.
  if (!PrefsDatabase::ReadOnly(path, stored, error) || stored.size() != entries.size() ||
      std::any_of(entries.begin(), entries.end(), [&](const auto& _e) {
        auto found = stored.find(_e.first);
        return found == stored.end() || !(found->second == _e.second);
      })) {
    // By now the save has been replaced, so unlike the earlier messages this one does not say it
    // is unchanged, but names the copy of the old save if there is one.
    _message = "--import-save: the save read back from '" + path + "' is not the file's" +
               (keptAs.empty() ? std::string() : "; the old save is in '" + keptAs + "'");
    return 1;
  }
  _message = "imported " + std::to_string(entries.size()) + " keys into '" + path + "'" +
             (keptAs.empty() ? std::string(" (there was no save before)")
                             : "; the old save is kept as '" + keptAs + "'");
  return 0;
}

}  // namespace mm
