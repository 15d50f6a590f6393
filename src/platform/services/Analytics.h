// The desktop analytics client: design events (with an optional value) and error events (with
// a severity) appended as JSON lines to analytics.jsonl in the save folder, each stamped with
// the local time from an injected function (the engine's clock, so headless runs are
// repeatable). Relies on JsonLinesFile.
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "platform/services/JsonLinesFile.h"
#include "platform/services/Services.h"

namespace mm {

// "debug", "info", "warning", "error", "critical".
const char* SeverityName(ErrorSeverity severity);

class FileAnalytics final : public IAnalytics {
 public:
  static constexpr const char* FILE_NAME = "analytics.jsonl";

  // `path` is the full file path; `stamp` gives the local time text for the "t" field (no
  // "t" field when it is empty).
  FileAnalytics(std::string path, std::function<std::string()> stamp);

  void Initialise() override;
  void DesignEvent(const std::string& name) override;
  void DesignEvent(const std::string& name, double value) override;
  void ErrorEvent(ErrorSeverity severity, const std::string& message) override;

  bool IsInitialised() const { return initialised_; }

 private:
  nlohmann::ordered_json Begin(const char* kind) const;
  void Design(const std::string& name, std::optional<double> value);

  JsonLinesFile file_;
  std::function<std::string()> stamp_;
  bool initialised_ = false;
};

}  // namespace mm
