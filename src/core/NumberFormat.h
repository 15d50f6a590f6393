// Number formatting in the two standard forms the game shows amounts in, English style:
// whole numbers with comma thousands separators (12,346), halves rounded away from zero, and
// scientific notation with two decimals and a three-digit exponent (1.23e+024).
// Owns: nothing. Relies on: std::to_chars.
#pragma once
#include <string>

namespace mm {

// 12345.5 -> "12,346"; -950.2 -> "-950"; a value that rounds to zero is "0", never "-0".
std::string FormatThousands(double _value);
// 1.234e24 -> "1.23e+024"; 5e-7 -> "5.00e-007".
std::string FormatScientific(double _value);

}  // namespace mm
