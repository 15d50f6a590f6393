// Whole-text number parsing for the command line and scripts: the entire text must be the
// number, so "5s" or "" are refused rather than read as 5 or 0.
#pragma once
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

namespace mm {

// Only the decimal form: an optional minus, digits with an optional fraction, an optional
// exponent (2, 0.5, 1e3). Hexadecimal, "inf", "nan", a plus sign or spaces are refused, which
// strtod alone would take.
inline bool IsDecimalNumber(const std::string& s) {
  size_t i = s.size() > 0 && s[0] == '-' ? 1 : 0;
  size_t digits = 0;
  auto isDigit = [&s](size_t at) { return at < s.size() && s[at] >= '0' && s[at] <= '9'; };
  while (isDigit(i)) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (isDigit(i)) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    if (!isDigit(i)) return false;
    while (isDigit(i)) ++i;
  }
  return i == s.size();
}

inline bool ParseFiniteDouble(const std::string& s, double& out) {
  if (!IsDecimalNumber(s)) return false;
  char* end = nullptr;
  errno = 0;
  out = std::strtod(s.c_str(), &end);
  return errno == 0 && end == s.c_str() + s.size() && std::isfinite(out);
}

}  // namespace mm
