// Desktop analytics: one JSON object per line, fields in a fixed order ("t", "kind", then the
// event's own fields) so the file reads well by eye as well as by tools.
#include "platform/services/Analytics.h"

namespace mm {

const char* SeverityName(ErrorSeverity severity) {
  switch (severity) {
    case ErrorSeverity::Debug: return "debug";
    case ErrorSeverity::Info: return "info";
    case ErrorSeverity::Warning: return "warning";
    case ErrorSeverity::Error: return "error";
    case ErrorSeverity::Critical: return "critical";
  }
  return "undefined";
}

FileAnalytics::FileAnalytics(std::string path, std::function<std::string()> stamp)
    : file_(std::move(path)), stamp_(std::move(stamp)) {}

nlohmann::ordered_json FileAnalytics::Begin(const char* kind) const {
  nlohmann::ordered_json record;
  if (stamp_) record["t"] = stamp_();
  record["kind"] = kind;
  return record;
}

void FileAnalytics::Initialise() {
  // A second start is harmless but says something about the boot sequence, so it is kept.
  initialised_ = true;
  file_.Append(Begin("start"));
}

// Events sent before Initialise are still written: the local record is for us, and dropping
// them would hide exactly the start-up faults we most want to see.
void FileAnalytics::Design(const std::string& name, std::optional<double> value) {
  auto record = Begin("design");
  record["name"] = name;
  if (value) record["value"] = *value;  // NaN and infinities come out as null
  file_.Append(record);
}

void FileAnalytics::DesignEvent(const std::string& name) { Design(name, std::nullopt); }

void FileAnalytics::DesignEvent(const std::string& name, double value) { Design(name, value); }

void FileAnalytics::ErrorEvent(ErrorSeverity severity, const std::string& message) {
  auto record = Begin("error");
  record["severity"] = SeverityName(severity);
  record["message"] = message;
  file_.Append(record);
}

}  // namespace mm
