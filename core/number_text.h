// Reading text as an extended-precision number and writing totals as fixed-point text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace sumwright {

// The digits a number holds: reading counts no more, formatting writes no more, and an entry
// takes no more.
inline constexpr std::size_t kSignificantDigits = 19;

// Digits of `text` from its first non-zero one on, the point not counted: "0.0120" holds 3.
std::size_t SignificantDigits(std::string_view text);

// Leading blanks, an optional sign, digits with at most one point, an optional exponent.
// Only the first 19 significant digits count (later ones are read as zeros); reading stops at
// the first character that cannot continue the number; text without digits reads as 0.
long double ParseNumber(std::string_view text);

// `value` with `precision` decimals: the magnitude times 10^precision in extended precision,
// rounded half to even, the point inserted, "-" only when the rounded digits are not all zero.
// At most 19 significant digits: a longer value is rounded once, exactly, to 19 digits and the
// later places are written as 0. Never cut, independent of the locale.
std::string FormatFixed(long double value, int precision);

} // namespace sumwright
