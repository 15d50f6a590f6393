// JSON lines file: lazy open in append mode, one fwrite and one flush per record.
#include "platform/services/JsonLinesFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/services/ErrorLog.h"

namespace mm {

std::string ToJsonLine(const nlohmann::ordered_json& record) {
  return record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

JsonLinesFile::~JsonLinesFile() {
  if (file_) std::fclose(file_);
}

void JsonLinesFile::Append(const nlohmann::ordered_json& record) {
  if (failed_ || path_.empty()) return;
  if (!file_) {
    // The save folder normally exists already; making it here keeps a first headless run from
    // losing its record.
    std::error_code ec;
    const auto parent = std::filesystem::path(path_).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    file_ = OpenLogForAppend(path_);
    if (!file_) {
      failed_ = true;
      ErrorLog::Write("cannot open " + path_ + " for appending: " + std::strerror(errno) +
                      "; its records are dropped");
      return;
    }
  }
  std::string line = ToJsonLine(record);
  line += '\n';
  if (std::fwrite(line.data(), 1, line.size(), file_) != line.size() || std::fflush(file_) != 0) {
    failed_ = true;
    ErrorLog::Write("cannot write to " + path_ + ": " + std::strerror(errno) +
                    "; its records are dropped");
  }
}

}  // namespace mm
