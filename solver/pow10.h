// Exactly rounded powers of ten in 80-bit extended precision.
#pragma once

#include "solver/extended.h"

namespace tebrisol {

// The largest t for which 10^t is a finite extended (the largest is about 1.19e4932).
inline constexpr int kMaxPow10 = 4932;

// The extended nearest to 10^t (ties to even), for 0 <= t <= kMaxPow10.
// Built once from exact integers: powl and repeated multiplication are both off in the last
// bit for some t (30, 33..39 among them), which would change printed digits.
//   Pow10(0) -> 1;  Pow10(27) -> 1e27 exactly;  Pow10(4932) -> 1e4932 rounded
Extended Pow10(int t);

} // namespace tebrisol
