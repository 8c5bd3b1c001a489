#pragma once

#include <QString>
#include <optional>

// The smallest and largest values a number box can hold.
inline constexpr int BoxNumberMin = -32768;
inline constexpr int BoxNumberMax = 32767;

// Reads the number at the start of a box's text: blanks, tabs and LFs are
// skipped wherever they stand, then an optional sign, digits, and optionally a
// period with more digits; reading stops at the first character that cannot
// continue the number. Text that does not begin with a number reads as 0.
// "&H10" reads 0 and "1E3" reads 1: radix prefixes and exponents are not numbers.
// The value is rounded half to even. Returns nullopt when the rounded value lies
// outside BoxNumberMin..BoxNumberMax: such a box has no value.
std::optional<int> BoxNumber(const QString &text);
