// Date-time codes: exact round trips through the binary form, with a UTC offset and
// across a change of date, and the text form the command line reads.
#include <gtest/gtest.h>

#include <limits>

#include "platform/time/Clock.h"
#include "platform/time/DateTime.h"
#include "support/ClockMoves.h"

using namespace mm;

// Checks the arithmetic between civil dates, ticks and binary codes, then the clock built on top
// of it. A code holds the UTC ticks in its low 62 bits and the kind in the top two, so encoding
// subtracts the offset in minutes and decoding adds one back. The scripted clock moves only when
// told to, and stamps it produces must decode to the moment it shows, even at the upper limit.
TEST(DateTimeCodes, RoundTripExactlyToTheTickWithOffsets) {
  struct Case {
    int y, mo, d, h, mi, s;
    int offset;
    int64_t extraTicks;
  };
  // In the second row 00:30 at +120 minutes is 22:30 UTC on the 22nd. In the last, 00:30 at +60
  // lies 30 minutes before tick zero, so the stored value is negative and wraps within 62 bits.
  const Case cases[] = {
      {2026, 12, 23, 10, 38, 30, 0, 0},
      {2026, 12, 23, 0, 30, 0, 120, 1234567},     // local date ahead of UTC's date
      {2026, 12, 31, 23, 59, 59, -330, 9999999},  // year change, negative offset
      {2024, 2, 29, 12, 0, 0, 840, 1},            // leap day, +14:00
      {1, 1, 1, 0, 30, 0, 60, 0},                 // before UTC's first day: wraps and comes back
  };
  for (const Case& c : cases) {
    DateTime local = DateTime::FromCivil(c.y, c.mo, c.d, c.h, c.mi, c.s);
    // FromCivil takes whole seconds, so the fraction is added by hand. A tick is 100 ns, which
    // makes 9999999 one tick short of a full second.
    local.ticks += c.extraTicks;
    int64_t code = local.ToBinary(c.offset);
    EXPECT_LT(code, 0) << "local codes carry the top bit";
    // The value 2 means the top bit is set and the one below it is clear, even for the row whose
    // UTC ticks wrapped.
    EXPECT_EQ(static_cast<uint64_t>(code) >> 62, 2u);
    DateTime back = DateTime::FromBinary(code, c.offset);
    EXPECT_EQ(back.ticks, local.ticks) << local.ToString();
    EXPECT_EQ(back.kind, DateTimeKind::Local);
  }
}

TEST(DateTimeCodes, StoreTheUtcMomentSoAnotherOffsetShowsItsOwnLocalTime) {
  DateTime berlin = DateTime::FromCivil(2026, 12, 24, 0, 15, 0);  // 23:15 UTC the day before
  int64_t code = berlin.ToBinary(60);
  // The mask drops the two kind bits and leaves the 62 bits of ticks.
  EXPECT_EQ(static_cast<int64_t>(static_cast<uint64_t>(code) & 0x3FFFFFFFFFFFFFFFull),
            DateTime::FromCivil(2026, 12, 23, 23, 15, 0).ticks);
  // 23:15 UTC less 300 minutes gives 18:15 on the 23rd.
  DateTime newYork = DateTime::FromBinary(code, -300);
  EXPECT_EQ(newYork.ToString(), "2026-12-23T18:15:00");
}

TEST(DateTimeCodes, KnownCodeOfAFixedMoment) {
  // 2000-01-01T00:00:00 UTC is 630822816000000000 ticks.
  DateTime t = DateTime::FromCivil(2000, 1, 1, 0, 0, 0);
  EXPECT_EQ(t.ticks, 630822816000000000LL);
  EXPECT_EQ(t.ToBinary(0), static_cast<int64_t>(630822816000000000ULL | 0x8000000000000000ULL));
}

TEST(DateTimeText, ParsesRealDatesOnly) {
  EXPECT_EQ(DateTime::Parse("2026-12-23T10:38:30")->ToString(), "2026-12-23T10:38:30");
  for (const char* bad :
       {"2026-02-30T00:00:00", "2026-13-01T00:00:00", "2026-12-23 10:38:30", "2026-12-23T24:00:00",
        "2026-12-23T10:38", "2026-12-23T10:38:30Z", "", "yesterday",
        // A sign or a space where a digit belongs.
        "+202-01-01T00:00:00", "2026-01-01T+1:+0:+0", "2026-+1-01T00:00:00", " 026-01-01T00:00:00",
        "2026-01-01T00:00:-1"})
    EXPECT_FALSE(DateTime::Parse(bad)) << bad;
}

TEST(ScriptedClock, AdvancesByGameTimeWithoutDrift) {
  ScriptedClock clock(DateTime::FromCivil(2026, 12, 23, 23, 59, 0), 0);
  // 3600 steps of 1/30 s make 120 s. One step is 333333.33 ticks, so cutting the fraction each
  // time would lose about 1200 ticks and show 00:00:59; the clock has to carry the remainder.
  for (int i = 0; i < 30 * 120; ++i) clock.AdvanceGameTime(1.0 / 30);
  EXPECT_EQ(clock.Now().ToString(), "2026-12-24T00:01:00");
  EXPECT_NEAR(double(clock.Now().ticks - DateTime::FromCivil(2026, 12, 24, 0, 1, 0).ticks), 0, 10);
  clock.AdvanceGameTime(-50);  // never backwards
  EXPECT_EQ(clock.Now().ToString(), "2026-12-24T00:01:00");
}

TEST(ScriptedClock, StopsAtTheLastMomentAStampCanHold) {
  const DateTime last{DateTime::kMaxTicks, DateTimeKind::Local};
  struct Case {
    const char* what;
    DateTime start;
    double seconds;
  };
  // 9.2e11 s is 9.2e18 ticks, which still fits a signed 64-bit number, but adding the roughly
  // 6.4e17 ticks of 2026 does not. The limit must therefore be applied before the sum, not only to
  // the converted seconds.
  const Case cases[] = {
      {"an absence of 9.2e11 s", DateTime::FromCivil(2026, 1, 1), 9.2e11},
      {"an absence past every 64-bit tick count", DateTime::FromCivil(2026, 1, 1), 1e300},
      {"an endless absence", DateTime::FromCivil(2026, 1, 1),
       std::numeric_limits<double>::infinity()},
      {"a day past the last second", DateTime::FromCivil(9999, 12, 31, 23, 59, 59), 100000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The offset of 60 sends the final moment through the subtraction and addition of the binary
    // form as well.
    ScriptedClock clock(c.start, 60);
    clock.Skip(c.seconds);
    EXPECT_EQ(clock.Now().ticks, DateTime::kMaxTicks);
    EXPECT_EQ(clock.Now().ToString(), "9999-12-31T23:59:59");
    // Still a stamp that decodes to the same moment.
    EXPECT_EQ(clock.FromBinary(clock.NowBinary()).ticks, DateTime::kMaxTicks);
  }
  ScriptedClock clock(DateTime::FromCivil(2026, 1, 1), 0);
  clock.Skip(std::numeric_limits<double>::quiet_NaN());  // no time at all
  EXPECT_EQ(clock.Now().ToString(), "2026-01-01T00:00:00");
  EXPECT_EQ(last.AddSeconds(1e300).ticks, DateTime::kMaxTicks);
  // The lower end is held at tick zero in the same way.
  EXPECT_EQ(DateTime::FromCivil(2026, 1, 1).AddSeconds(-1e300).ticks, 0);
  // Ordinary negative amounts do move a DateTime back, unlike AdvanceGameTime on the clock, which
  // ignores them.
  EXPECT_EQ(DateTime::FromCivil(2026, 1, 1).AddSeconds(-86400).ToString(), "2025-12-31T00:00:00");
}

TEST(DateTimeDays, ALaterCalendarDayIsTheWholeDateMovingForward) {
  // Each entry brings its two moments, the expected answer and a label for failures, so a new case
  // needs only a new entry in the shared table.
  for (const ClockMove& move : ClockMoves())
    EXPECT_EQ(IsLaterCalendarDay(move.from, move.to), move.newDay) << move.what;
}
