// The desktop stand-ins for the install-attribution and social SDKs: each call is appended as
// a JSON line to sdk.jsonl in the save folder, so a run shows what the game asked of them and
// when. The attribution key is a secret of the build: the record says that a key was given,
// its length and a short fingerprint, never the key itself. Relies on JsonLinesFile.
#pragma once
#include <functional>
#include <string>

#include "platform/services/JsonLinesFile.h"
#include "platform/services/Services.h"

namespace mm {

// Eight hex digits (32-bit FNV-1a): enough to tell two keys apart in a record, far too little
// to recover one.
std::string KeyFingerprint(const std::string& key);

class FileAttribution final : public IAttribution {
 public:
  static constexpr const char* FILE_NAME = "sdk.jsonl";
  FileAttribution(std::string path, std::function<std::string()> stamp);

  void Start(const std::string& sdkKey) override;
  void OptIn() override;
  void Connect() override;

  bool IsStarted() const { return started_; }

 private:
  void Record(const char* call, nlohmann::ordered_json extra = nlohmann::ordered_json::object());

  JsonLinesFile file_;
  std::function<std::string()> stamp_;
  bool started_ = false;
};

class FileSocial final : public ISocial {
 public:
  FileSocial(std::string path, std::function<std::string()> stamp);
  void Initialise() override;

 private:
  JsonLinesFile file_;
  std::function<std::string()> stamp_;
};

}  // namespace mm
