// Attribution and social records: {"t", "sdk", "call", ...} per line.
#include "platform/services/StartupSdks.h"

#include <cstdint>
#include <cstdio>

namespace mm {
namespace {
// Writes the attribution and social start-up calls as JSON lines. BeginRecord starts each record
// with the time, SDK and call name, and ordered_json keeps them in that order;
// FileAttribution::Record then adds its extra fields before appending. An empty stamp function
// leaves "t" out.
nlohmann::ordered_json BeginRecord(const std::function<std::string()>& stamp, const char* sdk,
                                   const char* call) {
  nlohmann::ordered_json record;
  if (stamp) record["t"] = stamp();
  record["sdk"] = sdk;
  record["call"] = call;
  return record;
}
}  // namespace

std::string KeyFingerprint(const std::string& key) {
  uint32_t hash = 2166136261u;
  // Unsigned bytes keep values above 127 from being sign-extended into the upper bits of the hash.
  // The 32-bit multiplication is meant to wrap.
  for (unsigned char c : key) {
    hash ^= c;
    hash *= 16777619u;
  }
  // Eight zero-padded digits and the terminator; an empty key would give 811c9dc5.
  char text[9];
  std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(hash));
  return text;
}

FileAttribution::FileAttribution(std::string path, std::function<std::string()> stamp)
    : file_(std::move(path)), stamp_(std::move(stamp)) {}

void FileAttribution::Record(const char* call, nlohmann::ordered_json extra) {
  auto record = BeginRecord(stamp_, "attribution", call);
  // The real client only exists once started with a key; a call before that would be lost
  // there, so the record marks it.
  if (std::string(call) != "Start" && !started_) record["started"] = false;
  for (auto& [field, value] : extra.items()) record[field] = value;
  file_.Append(record);
}

void FileAttribution::Start(const std::string& sdkKey) {
  // Set anew on each Start: after an empty key, even one following a good key, OptIn and Connect
  // are marked "started": false.
  started_ = !sdkKey.empty();
  nlohmann::ordered_json extra;
  extra["keyGiven"] = !sdkKey.empty();
  if (!sdkKey.empty()) {
    extra["keyLength"] = sdkKey.size();
    extra["keyFingerprint"] = KeyFingerprint(sdkKey);
  }
  Record("Start", extra);
}

void FileAttribution::OptIn() { Record("OptIn"); }

void FileAttribution::Connect() { Record("Connect"); }

FileSocial::FileSocial(std::string path, std::function<std::string()> stamp)
    : file_(std::move(path)), stamp_(std::move(stamp)) {}

void FileSocial::Initialise() { file_.Append(BeginRecord(stamp_, "social", "Initialise")); }

}  // namespace mm
