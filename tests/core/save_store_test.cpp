// The save store doorway: defaults of missing keys, packed fields read and written in place,
// damaged strings read as 0 with a report, refused writes leave the string as it was, and time
// stamps survive the round trip and never give a negative absence.
#include <climits>
#include <string>

#include "core/SaveData.h"
#include "support/CoreFixture.h"

namespace mm {
namespace {

using SaveStoreTest = CoreTest;

// Callers cannot tell a stored -1 from a missing key through these reads; HasKey tells them apart.
TEST_F(SaveStoreTest, MissingKeysReadAsMinusOneOrEmpty) {
  EXPECT_EQ(SaveData::SaveGetInt("never_written"), -1);
  EXPECT_EQ(SaveData::SaveGetFloat("never_written"), -1.0f);
  EXPECT_EQ(SaveData::SaveGetDouble("never_written"), -1.0);
  EXPECT_EQ(SaveData::SaveGetString("never_written"), "");
}

// The overload picked by the argument's type decides the stored kind. 1e15 has no exact float
// form, so a detour through float would change the value read back.
TEST_F(SaveStoreTest, EachWriteKeepsItsKind) {
  SaveData::SaveSet("i", 0);
  SaveData::SaveSet("f", 2.5f);
  SaveData::SaveSet("d", 1e15);
  SaveData::SaveSet("s", "text");
  EXPECT_EQ(store().KindOf("i"), PrefKind::Int);
  EXPECT_EQ(store().KindOf("f"), PrefKind::Float);
  EXPECT_EQ(store().KindOf("d"), PrefKind::Double);
  EXPECT_EQ(store().KindOf("s"), PrefKind::String);
  EXPECT_EQ(SaveData::SaveGetInt("i"), 0);  // a stored 0 is not the missing -1
  EXPECT_EQ(SaveData::SaveGetFloat("f"), 2.5f);
  EXPECT_EQ(SaveData::SaveGetDouble("d"), 1e15);
  EXPECT_EQ(SaveData::SaveGetString("s"), "text");
}

// The two readers differ in where they start: by field at index * cutSize, by position at index
// itself. In "012345" with index 1 and width 3 the first reads characters 3-5 (345), the second
// characters 1-3 (123).
TEST_F(SaveStoreTest, SplitStringReads) {
  struct Case {
    std::string full;
    int index, cutSize;
    bool byPosition;
    int expected;
    std::string error;  // the error event expected, "" for none
  };
  // 31 zeros and the digit added below make up one field of 32 characters, whose value still fits
  // an int.
  const std::string progress(31, '0');
  // The INT_MAX row needs care in the range check: index * cutSize would overflow an int, so the
  // product cannot be formed in that type and then compared.
  const Case cases[] = {
      {"012345", 1, 3, false, 345, ""},
      {"012345", 1, 3, true, 123, ""},
      {"000007", 1, 3, false, 7, ""},  // leading zeros ignored
      {"0123", 3, 1, false, 3, ""},    // width 1: both addressings agree
      {"0123", 3, 1, true, 3, ""},
      {progress + "9", 0, 32, true, 9, ""},        // a quest's progress field
      {std::string(32, '9'), 0, 32, true, 0, ""},  // does not fit an int
      {"1x", 0, 2, false, 0, ""},                  // non-digits read as 0, quietly
      {" 7", 0, 2, true, 0, ""},
      {"-1", 0, 2, false, 0, ""},
      {"", 3, 1, false, 0, "SaveGetSplitStringValue is null 3 : 1:shop_unlocks_4"},
      {"", 3, 1, true, 0, "SaveGetSplitStringValueNoTimes is null 3 : 1"},
      // Strings cut short read as 0 with a report instead of reading past the end.
      {"0123", 2, 3, false, 0, "SaveGetSplitStringValue is out of range 2 : 3:shop_unlocks_4"},
      {"0123", 2, 3, true, 0, "SaveGetSplitStringValueNoTimes is out of range 2 : 3"},
      {"0123", -1, 1, true, 0, "SaveGetSplitStringValueNoTimes is out of range -1 : 1"},
      {"0123", 0, 0, false, 0, "SaveGetSplitStringValue is out of range 0 : 0:shop_unlocks_4"},
      {"0123", INT_MAX, 3, false, 0,
       "SaveGetSplitStringValue is out of range 2147483647 : 3:shop_unlocks_4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("\"" + c.full + "\" " + (c.byPosition ? "position " : "field ") +
                 std::to_string(c.index) + " width " + std::to_string(c.cutSize));
    // Cleared per case so that exactly one report can be demanded below.
    analytics().events.clear();
    // Only the reader by field takes the key's name, which it uses in its report; that is why the
    // expected texts by position end without one.
    int got = c.byPosition
                  ? SaveData::SaveGetSplitStringValueNoTimes(c.full, c.index, c.cutSize)
                  : SaveData::SaveGetSplitStringValue(c.full, c.index, c.cutSize, "shop_unlocks_4");
    EXPECT_EQ(got, c.expected);
    if (c.error.empty()) {
      EXPECT_TRUE(ErrorMessages().empty());
    } else {
      ASSERT_EQ(ErrorMessages().size(), 1u);
      EXPECT_TRUE(analytics().HasError(ErrorSeverity::Error, c.error)) << ErrorMessages()[0];
    }
  }
}

TEST_F(SaveStoreTest, WritesReplaceOneFieldAndKeepTheLength) {
  // Nine characters are three fields of width 3. Values are padded with zeros to the width, so 12
  // in field 0 becomes "012" and the length stays 9.
  SaveData::SaveSet("packed", "000000000");
  SaveData::SaveSetSplitStringValue(2, 7, "packed", 3);
  EXPECT_EQ(SaveData::SaveGetString("packed"), "000000007");
  SaveData::SaveSetSplitStringValue(0, 12, "packed", 3);
  EXPECT_EQ(SaveData::SaveGetString("packed"), "012000007");
  // Position 1 covers characters 1-3, across the border of fields 0 and 1: "012000007" becomes
  // "099900007".
  SaveData::SaveSetSplitStringValueNoTimes(1, 999, "packed", 3);  // by character position
  EXPECT_EQ(SaveData::SaveGetString("packed"), "099900007");
  // A 0 is written out as "000" and clears the old 7.
  SaveData::SaveSetSplitStringValue(2, 0, "packed", 3);
  EXPECT_EQ(SaveData::SaveGetString("packed"), "099900000");
  EXPECT_TRUE(ErrorMessages().empty());
}

// A write is refused as a whole: it is neither cut to fit nor partly applied, since one misplaced
// digit would shift or corrupt neighbouring fields.
TEST_F(SaveStoreTest, RefusedWritesLeaveTheStringAsItWas) {
  struct Case {
    const char* what;
    int index, value, cutSize;
    bool byPosition;
    std::string analyticsError;  // "" when the report goes to the error log instead
  };
  // Field 3 of width 3 would start at 9, just past the nine characters; position 7 would need 7 +
  // 3 = 10 of them. 1000 has four digits and so cannot go into three.
  const Case cases[] = {
      {"negative by field", 0, -1, 3, false, "SAVE_DATA - value is less than zero"},
      {"negative by position", 0, -1, 3, true, ""},
      {"field past the end", 3, 1, 3, false,
       "SaveSetSplitStringValue is out of range 3 : 3:packed"},
      {"position past the end", 7, 1, 3, true,
       "SaveSetSplitStringValueNoTimes is out of range 7 : 3:packed"},
      {"negative position", -1, 1, 1, true,
       "SaveSetSplitStringValueNoTimes is out of range -1 : 1:packed"},
      {"zero width", 0, 1, 0, false, "SaveSetSplitStringValue is out of range 0 : 0:packed"},
      {"value wider than the field", 0, 1000, 3, false,
       "SaveSetSplitStringValue value does not fit 1000 : 3:packed"},
      {"value wider by position", 4, 10, 1, true,
       "SaveSetSplitStringValueNoTimes value does not fit 10 : 1:packed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The digits all differ, so a change at any place is visible.
    SaveData::SaveSet("packed", "123456789");
    analytics().events.clear();
    // Both report channels are emptied, because a negative value goes to a different one depending
    // on the way of addressing.
    ErrorLog::ResetForTests();
    if (c.byPosition) {
      SaveData::SaveSetSplitStringValueNoTimes(c.index, c.value, "packed", c.cutSize);
    } else {
      SaveData::SaveSetSplitStringValue(c.index, c.value, "packed", c.cutSize);
    }
    EXPECT_EQ(SaveData::SaveGetString("packed"), "123456789");
    if (c.analyticsError.empty()) {
      EXPECT_TRUE(ErrorMessages().empty());
      EXPECT_EQ(ErrorLog::Last(), "SAVE_DATA - value is less than zero");
    } else {
      ASSERT_EQ(ErrorMessages().size(), 1u);
      EXPECT_TRUE(analytics().HasError(ErrorSeverity::Error, c.analyticsError))
          << ErrorMessages()[0];
    }
  }
}

// A missing key reads as an empty string, so even field 0 lies past its end and the write is
// refused. A packed string therefore has to be created at full length by the setup first.
TEST_F(SaveStoreTest, WritingIntoAMissingStringCreatesNothing) {
  SaveData::SaveSetSplitStringValue(0, 1, "no_such_key", 1);
  EXPECT_FALSE(store().HasKey("no_such_key"));
  EXPECT_TRUE(analytics().HasError(ErrorSeverity::Error,
                                   "SaveSetSplitStringValue is out of range 0 : 1:no_such_key"));
}

TEST_F(SaveStoreTest, TimeStampIsTheDecimalCodeOfLocalNow) {
  SaveData::SaveSetTimeStamp("stamp");
  const std::string text = SaveData::SaveGetString("stamp");
  // Holds only while the clock stands still between the write and this line, as the scripted clock
  // does.
  EXPECT_EQ(text, std::to_string(clock().NowBinary()));
  EXPECT_EQ(text[0], '-');  // the local-time mark is the top bit
  auto decoded = SaveData::SaveGetTimeStamp("stamp");
  ASSERT_TRUE(decoded.has_value());
  EXPECT_EQ(*decoded, clock().Now());
  EXPECT_EQ(SaveData::TimeStampText(clock().Now()), text);
}

TEST_F(SaveStoreTest, SecondsSinceAStampAreWholeAndNeverNegative) {
  const std::string stamp = SaveData::TimeStampNow();
  clock().AdvanceGameTime(90.75);
  EXPECT_EQ(SaveData::SecondsSinceTimeStamp(stamp), 90);  // fraction dropped

  // The device clock moved back an hour past the stamp: no absence, not minus an hour.
  clock().Set(clock().Now().AddSeconds(-3600));
  EXPECT_EQ(SaveData::SecondsSinceTimeStamp(stamp), 0);

  // Ten years away still fits.
  clock().Set(clock().Now().AddSeconds(10.0 * 365 * 86400));
  EXPECT_EQ(SaveData::SecondsSinceTimeStamp(stamp), 10 * 365 * 86400 - 3600 + 90);
}

// The whole text has to be a number that fits 64 bits; a trailing letter or space, or 23 digits,
// makes it no stamp. The seconds then read as 0, the same as for a stamp made just now, so a
// caller that must know the difference has to use ParseTimeStamp.
TEST_F(SaveStoreTest, UnreadableStampsAreNoStamp) {
  for (const char* text : {"", "abc", "-12x", "12 ", "99999999999999999999999"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(SaveData::ParseTimeStamp(text).has_value());
    EXPECT_EQ(SaveData::SecondsSinceTimeStamp(text), 0);
  }
}

}  // namespace
}  // namespace mm
