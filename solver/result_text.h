// The text of one result value: width 15, 5 decimals, the point as separator.
#pragma once

#include "solver/extended.h"

#include <string>

namespace tebrisol {

// Below 2^120: fixed point, "-" for negatives, padded on the left to 15 (longer texts are not
// cut). The digits come from the value reduced to a mantissa below 16 times 10^k and rounded
// half to even at its 17th decimal (18 significant digits, 19 for a mantissa of 10 or more;
// later positions print as 0); then, where digits reach past the 5th decimal, rounded half up
// by the first dropped digit alone. A negative value that rounds to zero keeps its sign.
//   1 -> "        1.00000"      -2.5 -> "       -2.50000"    2/3 -> "        0.66667"
//   -0.000001 -> "       -0.00000"  1e17 -> "100000000000000000.00000"
//
// From 2^120: exponent form, exactly 15 characters, seven digits rounded half up by the
// eighth; a mantissa of 10 or more rounds at its eighth digit and drops it.
//   1.7e38 -> " 1.700000E+0038"   1.23456789e38 -> " 1.234567E+0038"
//
// Infinities and NaN (no Real6 holds one) print as "INF", "-INF" and "NAN", padded.
std::string FormatResult(Extended value);

} // namespace tebrisol
