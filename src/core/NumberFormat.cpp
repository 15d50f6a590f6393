// Number formatting. See NumberFormat.h.
#include "core/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace mm {
namespace {
// Not-a-number and the infinities have no digits to group; show them as words or signs.
bool NonFinite(double _value, std::string& _out) {
  if (std::isnan(_value)) {
    _out = "NaN";
    return true;
  }
  if (std::isinf(_value)) {
    _out = _value < 0 ? "-\u221E" : "\u221E";
    return true;
  }
  return false;
}
}  // namespace

std::string FormatThousands(double _value) {
  std::string out;
  if (NonFinite(_value, out)) return out;
  double rounded = std::round(_value);  // halves away from zero, on the exact binary value
  if (rounded == 0) return "0";
  double magnitude = std::fabs(rounded);

  // Digits of the whole number: integer arithmetic while it fits, to_chars beyond (a double
  // of 10^18 or more is a whole number, printed exactly).
  char digits[320];
  int count = 0;
  if (magnitude < 1e18) {
    char reversed[20];
    for (uint64_t u = static_cast<uint64_t>(magnitude); u != 0; u /= 10)
      reversed[count++] = char('0' + u % 10);
    for (int i = 0; i < count; ++i) digits[i] = reversed[count - 1 - i];
  } else {
    count = static_cast<int>(
        std::to_chars(digits, digits + sizeof(digits), magnitude, std::chars_format::fixed, 0).ptr -
        digits);
  }

  out.reserve(static_cast<std::size_t>(count + count / 3 + 1));
  if (rounded < 0) out.push_back('-');
  for (int i = 0; i < count; ++i) {
    if (i > 0 && (count - i) % 3 == 0) out.push_back(',');
    out.push_back(digits[i]);
  }
  return out;
}

std::string FormatScientific(double _value) {
  std::string out;
  if (NonFinite(_value, out)) return out;
  // to_chars rounds the exact binary value, like printf, at a fraction of printf's cost.
  char buffer[40];
  auto result =
      std::to_chars(buffer, buffer + sizeof(buffer), _value, std::chars_format::scientific, 2);
  out.assign(buffer, result.ptr);  // "1.23e+24"
  std::size_t e = out.find('e');
  std::size_t digits = out.size() - (e + 2);
  if (digits < 3) out.insert(e + 2, 3 - digits, '0');
  return out;
}

std::string FormatClock(double _seconds) {
  const long long whole = _seconds > 0 ? static_cast<long long>(_seconds) : 0;
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%02lld:%02lld:%02lld", whole / 3600, whole / 60 % 60,
                whole % 60);
  return buffer;
}

}  // namespace mm
