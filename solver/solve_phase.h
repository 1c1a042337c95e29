// Gauss-Jordan elimination over the coefficient table.
#pragma once

#include "solver/coefficient_table.h"
#include "solver/real6.h"

namespace tebrisol {

// Reduces equations 1..n in place. For each column i: the first equation j >= i with a
// non-zero entry is the pivot (no magnitude comparison, no tolerance), swapped into place,
// scaled by its rounded reciprocal, and cleared from every other equation. Every multiplier
// passes through `factor`, so it is rounded to Real6 before use.
//
// Returns true with the solution in column n+1, or false as soon as a column has no pivot.
// Throws FloatingPointOverflow (from a store) with the table left partly reduced.
// E is the extended implementation that computes, as for the row operations.
template <class E = Extended> bool Eliminate(CoefficientTable& table, int n, Real6& factor);

} // namespace tebrisol
