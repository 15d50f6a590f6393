// The problem report's file. See ProblemReport.h.
#include "cli/ProblemReport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/Recorder.h"
#include "cli/StateDump.h"
#include "platform/engine/Engine.h"

namespace mm {
namespace {
// The error log's tail: a log that has grown for months is not all worth sending.
constexpr size_t MAX_LOG_BYTES = 256 * 1024;
constexpr const char* REMOVED = "[removed]";
// A save's packed strings and a log may hold bytes that are not UTF-8: shown, not refused.
constexpr auto REPLACE = nlohmann::json::error_handler_t::replace;

// Binary mode keeps the bytes as they are on disk. An empty file counts as read: inserting nothing
// sets failbit on `text`, while the result tests `in`. When the file cannot be opened `_out` is
// left untouched, which Build relies on for a missing error log.
bool ReadWhole(const std::string& _path, std::string& _out) {
  std::ifstream in(_path, std::ios::binary);
  if (!in) return false;
  std::stringstream text;
  text << in.rdbuf();
  _out = text.str();
  return !in.bad();
}

std::string Offset(int _minutes) {
  char text[24];
  // The sign is printed apart from the digits, because / and % on a negative number would give two
  // negative parts. So -330 becomes m = 330 and prints "-05:30", and 0 prints "+00:00".
  const int m = std::abs(_minutes);
  std::snprintf(text, sizeof text, "%c%02d:%02d", _minutes < 0 ? '-' : '+', m / 60, m % 60);
  return text;
}

nlohmann::json SaveRows(const PreferencesStore& _store) {
  // Started as an object so that a store without keys gives {} and not null. A row is an object
  // whose one field names the kind, so an int 5 reads {"int": 5} and cannot be mistaken for a
  // float 5.
  nlohmann::json rows = nlohmann::json::object();
  for (const auto& [key, kind] : _store.Keys()) {
    switch (kind) {
      case PrefKind::Int: rows[key] = {{"int", _store.GetInt(key, 0)}}; break;
      case PrefKind::Float: rows[key] = {{"float", _store.GetFloat(key, 0)}}; break;
      case PrefKind::Double: rows[key] = {{"double", _store.GetDouble(key, 0)}}; break;
      case PrefKind::String: rows[key] = {{"string", _store.GetString(key, "")}}; break;
    }
  }
  return rows;
}
}  // namespace

std::string Base64(const std::string& _bytes) {
  static const char* ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  // Four characters for every three bytes begun: 4 bytes give (4 + 2) / 3 * 4 = 8.
  out.reserve((_bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  // Written as i + 2 < size because size() - 2 is unsigned and would wrap to a huge number for an
  // input of 0 or 1 bytes.
  for (; i + 2 < _bytes.size(); i += 3) {
    // The cast to uint8_t comes first: where char is signed, a byte of 0x80 or more would widen
    // with its upper bits set and spoil the neighbouring bytes in `v`.
    const uint32_t v = uint32_t(uint8_t(_bytes[i])) << 16 | uint32_t(uint8_t(_bytes[i + 1])) << 8 |
                       uint32_t(uint8_t(_bytes[i + 2]));
    // Cuts the 24 bits into four groups of six, highest first: "Man" is 0x4D616E, the groups are
    // 19, 22, 5 and 46, and the text is "TWFu".
    for (int shift : {18, 12, 6, 0}) out += ALPHABET[(v >> shift) & 63];
  }
  // One or two bytes are left over. The absent ones count as zero bits and '=' fills the group up
  // to four characters: "M" gives "TQ==" and "Ma" gives "TWE=".
  if (i < _bytes.size()) {
    uint32_t v = uint32_t(uint8_t(_bytes[i])) << 16;
    if (i + 1 < _bytes.size()) v |= uint32_t(uint8_t(_bytes[i + 1])) << 8;
    out += ALPHABET[(v >> 18) & 63];
    out += ALPHABET[(v >> 12) & 63];
    out += i + 1 < _bytes.size() ? ALPHABET[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

ProblemReport::ProblemReport(std::string _saveDir, ReplayStart _start,
                             std::map<std::string, std::string> _startSave)
    : saveDir_(std::move(_saveDir)), start_(std::move(_start)), startSave_(std::move(_startSave)) {}

// Keeps bare pointers and owns neither object, so both must still exist when Build or Write runs.
// Until this call both are null, and Build leaves out the sections that need them.
void ProblemReport::Connect(Engine& _engine, Recorder& _recorder) {
  engine_ = &_engine;
  recorder_ = &_recorder;
}

std::map<std::string, std::string> ProblemReport::ReadSaveFiles(const std::string& _saveDir) {
  std::map<std::string, std::string> files;
  const std::string base = PreferencesStore::FILE_NAME;
  // SQLite may hold committed changes in the -wal file that are not yet in the database file, so
  // the companions are read along with it. A file that is absent or cannot be read gets no entry
  // in the map.
  for (const std::string& name : {base, base + "-wal", base + "-journal"}) {
    std::error_code ec;
    const std::string path = _saveDir + "/" + name;
    std::string bytes;
    if (std::filesystem::is_regular_file(path, ec) && ReadWhole(path, bytes)) files[name] = bytes;
  }
  return files;
}

// DIR, recording.txt and state.json are literal names for the reader to fill in or create. Build
// puts the same command into the JSON and into the recording's header, so the two cannot differ.
std::string ProblemReport::ReplayCommand(const ReplayStart& _start) {
  return "mergemill --headless --size " + std::to_string(_start.width) + "x" +
         std::to_string(_start.height) + " --seed " + std::to_string(_start.seed) + " --now " +
         _start.now + " --utc-offset " + Offset(_start.utcOffsetMinutes) +
         " --save-dir DIR --script recording.txt --dump-state state.json";
}

std::string ProblemReport::Scrub(std::string _text) const {
  std::vector<std::string> secrets;
  if (engine_) {
    const Settings& s = engine_->services().settings;
    // Keys under four characters are passed over. An empty one would match at every position and
    // the replacing loop would never end; a very short one would blot out ordinary text.
    for (const std::string* key : {&s.attributionKey, &s.advertSdkKey, &s.advertUnitId})
      if (key->size() >= 4) secrets.push_back(*key);
  }
  const char* home = std::getenv("HOME");
  auto replaceAll = [&_text](const std::string& _what, const std::string& _with) {
    // The search goes on behind the text just put in, so a replacement that contains the searched
    // text is not found again.
    for (size_t at = _text.find(_what); at != std::string::npos;
         at = _text.find(_what, at + _with.size()))
      _text.replace(at, _what.size(), _with);
  };
  for (const std::string& secret : secrets) replaceAll(secret, REMOVED);
  // A home of "/" is left alone, or every slash in the text would become "~".
  if (home && std::string(home).size() > 1) replaceAll(home, "~");
  return _text;
}

nlohmann::json ProblemReport::Build() const {
  nlohmann::json j;
  j["report"] = "Merge Mill problem report";
  j["format"] = 1;
  j["version"] = MM_VERSION;
  j["saveDir"] = Scrub(saveDir_);
  nlohmann::json replay = {
      {"seed", start_.seed},
      {"now", start_.now},
      {"utcOffset", Offset(start_.utcOffsetMinutes)},
      {"size", std::to_string(start_.width) + "x" + std::to_string(start_.height)},
      {"scriptedClock", start_.scriptedClock},
      {"command", ReplayCommand(start_)}};
  nlohmann::json startSave = nlohmann::json::object();
  for (const auto& [name, bytes] : startSave_) startSave[name] = Base64(bytes);
  j["startSave"] = startSave;
  // Without an engine the report still gets made, with the start values, the start-up save and the
  // error log.
  if (engine_) {
    j["written"] = engine_->clock().Now().ToString();
    j["time"] = engine_->time().time;
    j["save"] = SaveRows(engine_->prefs());
    // The state is turned into text so that Scrub can go over keys and values at once, then parsed
    // back so that it sits in the report as JSON and not as one long string. REPLACE keeps dump
    // from throwing on bytes that are not UTF-8.
    j["state"] =
        nlohmann::json::parse(Scrub(StateDump::Build(*engine_).dump(-1, ' ', false, REPLACE)));
  }
  if (recorder_) {
    replay["recordingFull"] = recorder_->full();
    std::string script =
        recorder_->Script({"Merge Mill " + std::string(MM_VERSION) + ", recorded since start-up",
                           "replay: " + ReplayCommand(start_)});
    // The replay stops after the frame the report was made in.
    if (engine_ && !recorder_->full()) {
      char at[40];
      // 17 significant digits are enough for a double to read back as the same value, so the quit
      // line carries the engine's exact time. A full recording gets no such line, since its
      // entries end at an earlier moment.
      std::snprintf(at, sizeof at, "%.17g", engine_->time().time);
      script += std::string(at) + " quit\n";
    }
    j["recording"] = script;
  }
  // Stored after the recorder's block, because that block still adds "recordingFull" to `replay`;
  // assigning copies the object.
  j["replay"] = replay;
  std::string log;
  // Keeps the last MAX_LOG_BYTES. The cut goes by bytes and may land inside a line or a UTF-8
  // character; the REPLACE in Write's dump deals with the broken character.
  if (ReadWhole(saveDir_ + "/error.log", log) && log.size() > MAX_LOG_BYTES)
    log = log.substr(log.size() - MAX_LOG_BYTES);
  j["errorLog"] = Scrub(log);
  return j;
}

// Makes the whole text first, writes it under a .tmp name and then renames it, so the final name
// does not appear with half a report in it. `_where` is set on success, `_error` on failure.
bool ProblemReport::Write(std::string& _where, std::string& _error) {
  namespace fs = std::filesystem;
  std::string stamp = engine_ ? engine_->clock().Now().ToString() : "report";
  // Windows does not allow a colon in a file name: a time of 10:30:00 becomes 10-30-00.
  for (char& c : stamp)
    if (c == ':') c = '-';
  std::error_code ec;
  std::string path = saveDir_ + "/report-" + stamp + ".json";
  // A second report with the same stamp gets "-2", the next "-3", up to "-99", where the search
  // ends.
  for (int n = 2; fs::exists(path, ec) && n < 100; ++n)
    path = saveDir_ + "/report-" + stamp + "-" + std::to_string(n) + ".json";
  const std::string tmp = path + ".tmp";
  // Only our own half-written file is taken away again, never what stood there before.
  auto dropTmp = [&tmp, &ec] {
    if (fs::is_regular_file(tmp, ec)) fs::remove(tmp, ec);
  };
  std::string text;
  try {
    // Built before the file is opened, so an exception from the JSON library leaves nothing on
    // disk.
    text = Build().dump(1, ' ', false, REPLACE) + "\n";
  } catch (const std::exception& e) {
    _error = std::string("the report could not be made: ") + e.what();
    return false;
  }
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << text;
    // Closed before the test, because buffered bytes may fail to reach the disk only now, and
    // close reports that in the stream's state.
    out.close();
    if (!out) {
      dropTmp();
      _error = "cannot write in " + Scrub(saveDir_);
      return false;
    }
  }
  fs::rename(tmp, path, ec);
  if (ec) {
    dropTmp();
    _error = "cannot write in " + Scrub(saveDir_);
    return false;
  }
  // The path handed back for display is absolute, with the home folder shown as "~", so it is text
  // to show and not a path to open.
  _where = Scrub(fs::absolute(path, ec).string());
  return true;
}

}  // namespace mm
