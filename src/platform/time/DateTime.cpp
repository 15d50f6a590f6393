// Civil calendar arithmetic (proleptic Gregorian, days from civil and back) and the binary
// date-time codes.
#include "platform/time/DateTime.h"

#include <algorithm>
#include <cstdio>

namespace mm {
namespace {
// Turns calendar fields into a tick count and back, and packs that count with its kind into 64
// bits. The day arithmetic counts from 1970 while ticks count from year 1, so kDaysTo1970 is added
// on the way in and subtracted on the way out. Text passes Parse's checks before it reaches
// FromCivil, which itself checks nothing.
constexpr int64_t kDaysTo1970 = 719162;  // 0001-01-01 .. 1970-01-01
constexpr uint64_t kLocalMask = 0x8000000000000000ull;
constexpr uint64_t kTicksMask = 0x3FFFFFFFFFFFFFFFull;
constexpr int64_t kTicksCeiling = 0x4000000000000000ll;

// Years are counted from March, so the leap day falls at the end and month lengths follow one
// formula. For 1970-01-01, y becomes 1969, era 4, yoe 369, doy 306 and doe 135080; 4 * 146097 +
// 135080 - 719468 gives 0.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

// Inverse of DaysFromCivil: mp counts months from March, so 10 and 11 are January and February and
// belong to the next civil year.
void CivilFromDays(int64_t z, int& y, int& m, int& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t yy = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yy + (m <= 2));
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
// m must be 1 to 12, since it indexes the table; Parse tests the month before calling.
int DaysInMonth(int y, int m) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}
}  // namespace

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second,
                             DateTimeKind kind) {
  int64_t days =
      DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kDaysTo1970;
  int64_t ticks =
      days * kTicksPerDay + (int64_t(hour) * 3600 + minute * 60 + second) * kTicksPerSecond;
  return {ticks, kind};
}

std::optional<DateTime> DateTime::Parse(const std::string& text, DateTimeKind kind) {
  int y, mo, d, h, mi, s;
  char tail;
  // Digits in every number place: sscanf alone would take a sign or a space there.
  for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15, 17, 18})
    if (i >= text.size() || text[i] < '0' || text[i] > '9') return std::nullopt;
  // With 19 characters nothing is left for the final %c, so exactly six conversions must succeed.
  if (text.size() != 19 ||
      std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6)
    return std::nullopt;
  if (text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':')
    return std::nullopt;
  // The month length depends on the year: 2024-02-29 passes, 2023-02-29 does not.
  if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || h > 23 || mi > 59 ||
      s > 59 || h < 0 || mi < 0 || s < 0)
    return std::nullopt;
  return FromCivil(y, mo, d, h, mi, s, kind);
}

int DateTime::Year() const {
  int y, m, d;
  CivilFromDays(ticks / kTicksPerDay - kDaysTo1970, y, m, d);
  return y;
}
int DateTime::Month() const {
  int y, m, d;
  CivilFromDays(ticks / kTicksPerDay - kDaysTo1970, y, m, d);
  return m;
}
int DateTime::Day() const {
  int y, m, d;
  CivilFromDays(ticks / kTicksPerDay - kDaysTo1970, y, m, d);
  return d;
}
int DateTime::Hour() const {
  return static_cast<int>((ticks % kTicksPerDay) / (3600 * kTicksPerSecond));
}
int DateTime::Minute() const {
  return static_cast<int>((ticks % (3600 * kTicksPerSecond)) / kTicksPerMinute);
}
int DateTime::Second() const {
  return static_cast<int>((ticks % kTicksPerMinute) / kTicksPerSecond);
}

std::string DateTime::ToString() const {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", Year(), Month(), Day(), Hour(),
                Minute(), Second());
  return buf;
}

DateTime DateTime::AddSeconds(double seconds) const {
  // A span past either end of the calendar stops there; it is checked as a double first, so
  // it cannot overflow 64 bits on the way.
  const double delta = seconds * kTicksPerSecond;
  // The negated test also catches NaN, which ends at tick 0.
  if (!(delta > -static_cast<double>(ticks))) return {0, kind};
  if (!(delta < static_cast<double>(kMaxTicks - ticks))) return {kMaxTicks, kind};
  // The cast drops any part of a tick. Near the upper end a double cannot hold every tick count,
  // so the limit tested above may be rounded; the clamp keeps the sum in range.
  return {std::clamp<int64_t>(ticks + static_cast<int64_t>(delta), 0, kMaxTicks), kind};
}

int64_t DateTime::ToBinary(int utcOffsetMinutes) const {
  if (kind == DateTimeKind::Local) {
    int64_t utc = ticks - int64_t(utcOffsetMinutes) * kTicksPerMinute;
    // At offset +120, local tick 0 gives utc = -72,000,000,000, which would spill into the flag
    // bits if stored as it is.
    if (utc < 0) utc += kTicksCeiling;  // wraps into the ceiling band, undone on decode
    return static_cast<int64_t>(static_cast<uint64_t>(utc) | kLocalMask);
  }
  // The kind takes the top two bits, so the ticks must fit in the low 62.
  return static_cast<int64_t>(static_cast<uint64_t>(ticks) | (static_cast<uint64_t>(kind) << 62));
}

DateTime DateTime::FromBinary(int64_t code, int utcOffsetMinutes) {
  uint64_t bits = static_cast<uint64_t>(code);
  if (bits & kLocalMask) {
    int64_t utc = static_cast<int64_t>(bits & kTicksMask);
    // kMaxTicks lies far below this last day under the ceiling, so a value here can only stand for
    // a wrapped negative.
    if (utc > kTicksCeiling - kTicksPerDay) utc -= kTicksCeiling;
    int64_t local = utc + int64_t(utcOffsetMinutes) * kTicksPerMinute;
    // The reader's offset may differ from the writer's and push a moment near either end off the
    // calendar.
    if (local < 0) local = 0;
    if (local > kMaxTicks) local = kMaxTicks;
    return {local, DateTimeKind::Local};
  }
  int64_t t = static_cast<int64_t>(bits & kTicksMask);
  if (t > kMaxTicks) t = kMaxTicks;
  // The top bit is clear here, so the kind is Unspecified or Utc.
  return {t, static_cast<DateTimeKind>((bits >> 62) & 3)};
}

}  // namespace mm
