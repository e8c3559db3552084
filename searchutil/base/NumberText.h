#pragma once

#include "searchutil/base/String.h"

namespace BRSearchUtil {

// The text of a number in a printf format with one conversion of a double
// ("%G", "%.7E", "%f", ...), formatted in the C locale whatever the host process has set,
// and of any length. When the conversion writes an exponent, the exponent
// carries a sign and at least three digits: 0.5 in "%.7E" is 5.0000000E-001,
// 0.00001 in "%G" is 1E-005. Every number text that goes to a server or a file
// is made here, so the rule has one place.
String formatNumber(double value, const char* format);

// The number at the start of text as strtod reads it in the C locale,
// whatever locale the host process has set: leading white space, a sign, the
// digits with a full stop, an exponent. An overflow reads as HUGE_VAL with its
// sign, an underflow as 0 or a value below the smallest normal one. end, when
// given, is set past the number, or to text when no number starts there (the
// result is then 0).
double parseNumber(const char* text, const char** end = nullptr);

// Widens the exponents in printf output to at least three digits; the part of
// formatNumber that callers with their own printf output need.
String widenExponent(const char* text, unsigned length);

}  // namespace BRSearchUtil
