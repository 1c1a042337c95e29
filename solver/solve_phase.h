// Gauss-Jordan elimination over the coefficient table, and the lines that list its outcome.
#pragma once

#include "solver/coefficient_table.h"
#include "solver/real6.h"

#include <string>
#include <string_view>

namespace tebrisol {

// Reduces equations 1..n in place. For each column i: the first equation j >= i with a
// non-zero entry is the pivot (no magnitude comparison, no tolerance), swapped into place,
// scaled by its rounded reciprocal, and cleared from every other equation. Every multiplier
// passes through `factor`, so it is rounded to Real6 before use.
//
// Returns true with the solution in column n+1, or false as soon as a column has no pivot.
// Throws FloatingPointOverflow (from a store) with the table left partly reduced.
bool Eliminate(CoefficientTable& table, int n, Real6& factor);

inline constexpr std::string_view kUndefinedSolution = "Решение не определено!";

// "X(3)=        1.00000"
std::string UnknownLine(int m, std::string_view result_text);

} // namespace tebrisol
