// Whole-text number parsing for the command line and scripts: the entire text must be the
// number, so "5s" or "" are refused rather than read as 5 or 0.
#pragma once
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

namespace mm {

inline bool ParseFiniteDouble(const std::string& s, double& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  errno = 0;
  out = std::strtod(s.c_str(), &end);
  return errno == 0 && end == s.c_str() + s.size() && std::isfinite(out);
}

}  // namespace mm
