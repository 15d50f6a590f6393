// An append-only file of JSON lines (analytics.jsonl, sdk.jsonl in the save folder). Owns one
// FILE*, opened on the first line so that merely building the services writes nothing. A file
// that cannot be opened is reported to the error log once and its lines are dropped: losing a
// local record must never stop the game. Relies on nlohmann/json for correct escaping.
#pragma once
#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

namespace mm {

class JsonLinesFile {
 public:
  explicit JsonLinesFile(std::string path) : path_(std::move(path)) {}
  ~JsonLinesFile();
  JsonLinesFile(const JsonLinesFile&) = delete;
  JsonLinesFile& operator=(const JsonLinesFile&) = delete;

  // Writes the record as one line and flushes it, so a crash keeps everything written so far.
  void Append(const nlohmann::ordered_json& record);
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  FILE* file_ = nullptr;
  bool failed_ = false;
};

// One line of JSON text: strings that are not valid UTF-8 are repaired rather than thrown on,
// because messages can carry bytes from anywhere.
std::string ToJsonLine(const nlohmann::ordered_json& record);

}  // namespace mm
