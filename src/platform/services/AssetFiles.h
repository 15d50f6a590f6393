// Reading from the read-only data folder (assets/). Only relative paths that stay inside the
// folder are accepted; the check is on the text of the path, before the file system is asked
// anything. Failures are returned, not reported: the caller knows what a missing file means.
#pragma once
#include <string>

#include "platform/services/Services.h"

namespace mm {

// True for a non-empty relative path with no ".." component, no leading slash or backslash and
// no NUL byte. Backslashes count as separators too, so "..\\x" is refused on every platform.
bool IsSafeAssetPath(const std::string& relativePath);

class AssetFiles final : public IFiles {
 public:
  explicit AssetFiles(std::string assetsDir) : dir_(std::move(assetsDir)) {}
  bool ReadText(const std::string& relativePath, std::string& out) const override;
  std::string AssetsDir() const override { return dir_; }

 private:
  std::string dir_;
};

}  // namespace mm
