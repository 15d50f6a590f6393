// The wall clock the game reads ("now" in local time and its UTC offset). Headless runs use a
// scripted clock that starts at --now and advances with game time and with scripted absences;
// the desktop build reads the system clock. Both go through this one seam.
#pragma once
#include <cstdint>

#include "platform/time/DateTime.h"

namespace mm {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual DateTime Now() const = 0;  // local time
  virtual int UtcOffsetMinutes() const = 0;
  DateTime UtcNow() const;
  // Stamps in the save's binary form, with this clock's offset.
  int64_t NowBinary() const { return Now().ToBinary(UtcOffsetMinutes()); }
  DateTime FromBinary(int64_t code) const { return DateTime::FromBinary(code, UtcOffsetMinutes()); }
  // The headless clock advances with game time; the system clock ignores these.
  virtual void AdvanceGameTime(double /*seconds*/) {}
  virtual void Skip(double /*seconds*/) {}
};

class ScriptedClock final : public Clock {
 public:
  ScriptedClock(DateTime start, int utcOffsetMinutes) : now_(start), offset_(utcOffsetMinutes) {}
  DateTime Now() const override { return now_; }
  int UtcOffsetMinutes() const override { return offset_; }
  void AdvanceGameTime(double seconds) override;
  void Skip(double seconds) override { AdvanceGameTime(seconds); }
  void Set(DateTime now) { now_ = now; }

 private:
  DateTime now_;
  int offset_;
  double fraction_ = 0;  // sub-tick remainder, so many small steps add up exactly
};

class SystemClock final : public Clock {
 public:
  DateTime Now() const override;
  int UtcOffsetMinutes() const override;
};

}  // namespace mm
