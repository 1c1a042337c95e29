// The exact solution of a typed system, by FLINT, and the check of what the program printed.
#pragma once

#include "exact/exact_answer.h"

namespace tebrisol {

// Reads every value exactly (exact_number.h), scales each equation to integers and solves:
// FLINT's solver for a nonsingular integer matrix (fraction-free elimination for a small one,
// p-adic Dixon lifting for a large one), else the reduced row echelon form of the augmented
// matrix, whose columns without a pivot, from the left, are the free unknowns. For a unique
// solution, each printed result is checked. Never kTooLong: the bound is the worker's
// (exact_client.h); kFailed when a value is not a text the dialogue accepts or the count does not
// match.
//   x + y = 3, x - y = 1  -> kUnique {"2", "1"}
//   x + y = 1, x + y = 2  -> kNoSolution
//   x + y = 1, 2x + 2y = 2 -> kInfinite {"1 - X(2)", free}
ExactAnswer SolveExactly(const TypedSystem& system);

} // namespace tebrisol
