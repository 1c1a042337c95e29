// Number texts the user types: trimming, whole numbers and real numbers.
#pragma once

#include "solver/extended.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace tebrisol {

// Removes leading and trailing characters with codes 0..32; inner ones stay.
//   " 3 " -> "3";  "\t1 2\n" -> "1 2";  "   " -> ""
std::string_view TrimBlanks(std::string_view text);

// Grammar (nothing else anywhere in the text):
//   whole := [ "+" | "-" ] digit { digit }        magnitude at most 2147483647
//          | "$" hexdigit { hexdigit }              at most 8 digits after leading zeros,
//                                                   read as a 32-bit pattern
//   "+5" -> 5;  "0005" -> 5;  "$A" -> 10;  "$64" -> 100;  "$FFFFFFFF" -> -1
//   "5.0", "1e2", "0x10", "5 5", "-$1", "2147483648", "-2147483648" -> nullopt
std::optional<std::int32_t> ParseWholeNumber(std::string_view text);

// The largest value of a real number's exponent field: a digit that would take it past this
// makes the text invalid, whatever the number's value would have been.
inline constexpr int kLargestExponentField = 4999;

// Grammar, with SEP the decimal separator (one character, UTF-8):
//   real     := [ "+" | "-" ] mantissa [ exponent ]
//   mantissa := digit { digit } [ SEP { digit } ] | SEP { digit }
//   exponent := ( "E" | "e" ) [ "+" | "-" ] { digit }   no digits means 0; the field's value
//                                                       may not pass kLargestExponentField
// The mantissa digits form one integer, m := m * 10 + d in extended precision, then the
// value is m * 10^k (or m / 10^-k) for k = exponent - fraction digits, exactly rounded
// powers of ten. A zero mantissa gives zero whatever the exponent. Refused (nullopt): any
// other form, and an extended overflow of the digit integer or of the scaled value.
//   "5." -> 5;  ".5" -> 0.5;  "." -> 0;  "1e" -> 1;  "1e-40" -> 1e-40;  "1e4999" -> nullopt
//   "1e5000" -> nullopt (refused at its fourth field digit);  "1,5" -> nullopt with SEP "."
std::optional<Extended> ParseRealNumber(std::string_view text, std::string_view separator);

} // namespace tebrisol
