// ProblemReport: "Report a problem" writes one JSON file into the save folder that holds the
// save as it was at start-up (the files themselves, base64), the save now (readable), the
// recording since start-up, the state dump and the error log, with the flags that replay it.
// JSON because the game already reads and writes it (no new library), a player can open it in
// any text editor to see what is sent, and a developer reads it with a one-line script
// (tools/unpack-report.py). Keys of the build's services (attribution, adverts) and the
// player's home folder are taken out of every text before it is written.
// Owns: the start-up save's bytes. Relies on: the Recorder, StateDump, the preferences store,
// the error log's file.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/services/Services.h"

namespace mm {

class Engine;
class Recorder;

// What a replay must be given to start where the run started.
struct ReplayStart {
  uint64_t seed = 1;
  std::string now;  // the clock at start-up, local time
  int utcOffsetMinutes = 0;
  bool scriptedClock = true;  // false: the run read the system clock
  int width = 0, height = 0;  // the screen at start-up
};

class ProblemReport final : public IProblemReport {
 public:
  ProblemReport(std::string _saveDir, ReplayStart _start,
                std::map<std::string, std::string> _startSave);
  // Once the engine and the recorder exist (the engine owns this service).
  void Connect(Engine& _engine, Recorder& _recorder);
  bool Write(std::string& _where, std::string& _error) override;

  // The report as JSON, as Write puts it in the file.
  nlohmann::json Build() const;
  // The files of the save folder's store as they are now (save.db and what SQLite keeps
  // beside it), by name: read before the store opens, they are the start-up save.
  static std::map<std::string, std::string> ReadSaveFiles(const std::string& _saveDir);
  // The command line that replays a recording of this start.
  static std::string ReplayCommand(const ReplayStart& _start);

 private:
  std::string Scrub(std::string _text) const;

  std::string saveDir_;
  ReplayStart start_;
  std::map<std::string, std::string> startSave_;
  Engine* engine_ = nullptr;
  Recorder* recorder_ = nullptr;
};

std::string Base64(const std::string& _bytes);

}  // namespace mm
