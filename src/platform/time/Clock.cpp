// The scripted and the system clocks.
#include "platform/time/Clock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

namespace mm {

DateTime Clock::UtcNow() const {
  DateTime n = Now();
  return {n.ticks - int64_t(UtcOffsetMinutes()) * DateTime::kTicksPerMinute, DateTimeKind::Utc};
}

void ScriptedClock::AdvanceGameTime(double seconds) {
  if (!(seconds > 0)) return;  // the scripted clock never runs backwards by game time
  double ticks = seconds * DateTime::kTicksPerSecond + fraction_;
  // Frame times such as 1/30 s are not exact in binary: a remainder within a millionth of a
  // tick of the next whole tick counts as that tick, so many steps add up to the exact sum.
  double whole = std::floor(ticks + 1e-6);
  // The clock stops at the last moment a time stamp can hold (the end of year 9999) rather
  // than run past it into codes that mean nothing.
  if (whole >= static_cast<double>(DateTime::kMaxTicks - now_.ticks)) {
    now_ = {DateTime::kMaxTicks, now_.kind};
    fraction_ = 0;
    return;
  }
  fraction_ = std::max(0.0, ticks - whole);
  now_ = {now_.ticks + static_cast<int64_t>(whole), now_.kind};
}

DateTime SystemClock::Now() const {
  using namespace std::chrono;
  auto since = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
  int64_t utcTicks =
      since / 100 + DateTime::FromCivil(1970, 1, 1, 0, 0, 0, DateTimeKind::Utc).ticks;
  return {utcTicks + int64_t(UtcOffsetMinutes()) * DateTime::kTicksPerMinute, DateTimeKind::Local};
}

int SystemClock::UtcOffsetMinutes() const {
  std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  return static_cast<int>(local.tm_gmtoff / 60);
}

}  // namespace mm
