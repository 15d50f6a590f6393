// Number formatting in the two standard forms the game shows amounts in, English style:
// whole numbers with comma thousands separators (12,346), halves rounded away from zero, and
// scientific notation with two decimals and a three-digit exponent (1.23e+024); and the
// countdowns the timers show (01:01:01).
// Owns: nothing. Relies on: std::to_chars.
#pragma once
#include <string>

namespace mm {

// 12345.5 -> "12,346"; -950.2 -> "-950"; a value that rounds to zero is "0", never "-0".
std::string FormatThousands(double _value);
// 1.234e24 -> "1.23e+024"; 5e-7 -> "5.00e-007".
std::string FormatScientific(double _value);
// A countdown as hours, minutes and seconds, whole seconds: 3661.7 -> "01:01:01"; a time
// below zero reads "00:00:00".
std::string FormatClock(double _seconds);

}  // namespace mm
