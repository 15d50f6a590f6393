// Asset files: path check, then a whole-file read of a regular file.
#include "platform/services/AssetFiles.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace mm {

bool IsSafeAssetPath(const std::string& relativePath) {
  if (relativePath.empty()) return false;
  if (relativePath.front() == '/' || relativePath.front() == '\\') return false;
  if (relativePath.find('\0') != std::string::npos) return false;
  size_t start = 0;
  while (start <= relativePath.size()) {
    size_t end = relativePath.find_first_of("/\\", start);
    if (end == std::string::npos) end = relativePath.size();
    if (relativePath.compare(start, end - start, "..") == 0 && end - start == 2) return false;
    start = end + 1;
  }
  return true;
}

bool AssetFiles::ReadText(const std::string& relativePath, std::string& out) const {
  if (!IsSafeAssetPath(relativePath)) return false;
  const std::filesystem::path path = std::filesystem::path(dir_) / relativePath;
  std::error_code ec;
  // A directory opens as a stream on some systems and then reads as nothing; refuse it here.
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return false;
  out = std::move(text).str();
  return true;
}

}  // namespace mm
