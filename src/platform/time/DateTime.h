// Calendar date-times as 100-nanosecond ticks since 0001-01-01 00:00:00, and their 64-bit
// binary codes. A local time is coded as the ticks of the matching UTC moment in the low 62
// bits with the top bit set, so a code written on one device decodes to the same moment on
// any other and shows in that device's local time. The decimal text of the code is what the
// save keeps as a time stamp.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace mm {

enum class DateTimeKind : uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

struct DateTime {
  static constexpr int64_t kTicksPerSecond = 10'000'000;
  static constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
  static constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
  static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

  int64_t ticks = 0;
  DateTimeKind kind = DateTimeKind::Unspecified;

  static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0,
                            int second = 0, DateTimeKind kind = DateTimeKind::Local);
  // "YYYY-MM-DDTHH:MM:SS"; nullopt when malformed or not a real date.
  static std::optional<DateTime> Parse(const std::string& text,
                                       DateTimeKind kind = DateTimeKind::Local);

  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;
  std::string ToString() const;  // "YYYY-MM-DDTHH:MM:SS"

  DateTime AddSeconds(double seconds) const;
  double SecondsSince(DateTime earlier) const {
    return double(ticks - earlier.ticks) / kTicksPerSecond;
  }
  bool operator==(const DateTime&) const = default;
  // The calendar date as a count of days since 0001-01-01, in this date-time's own clock.
  int64_t DayNumber() const { return ticks / kTicksPerDay; }

  // Binary codes. `utcOffsetMinutes` is the device's offset from UTC (local = UTC + offset).
  int64_t ToBinary(int utcOffsetMinutes) const;
  static DateTime FromBinary(int64_t code, int utcOffsetMinutes);
};

// The one day rule of every daily reward and limit: `_now` falls on a later calendar date than
// `_last` (the whole date, not only its day of the month; a clock set back is never a new day).
inline bool IsLaterCalendarDay(const DateTime& _last, const DateTime& _now) {
  return _now.DayNumber() > _last.DayNumber();
}

}  // namespace mm
