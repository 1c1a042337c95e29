// The exact answer of a system beside the program's: the system as typed goes in, and out comes
// its exact solution (or none, or infinitely many), each printed result checked against it.
// FLINT computes it (exact_solver.h) in a worker process with a bound (exact_client.h); the texts
// for the command line and the table of the system come from the answer (exact_texts.h).
#pragma once

#include "dialogue/entered_system.h"

#include <string>
#include <vector>

namespace tebrisol {

// A solved system as the dialogue took it: each value's text as accepted, read with the decimal
// separator then in force, and what the program printed for it.
struct TypedSystem {
    std::string separator = ".";
    int n = 0;
    std::vector<std::string> values; // n(n+1), equation by equation, the free term last
    SolveOutcome program = SolveOutcome::kNone;
    std::vector<std::string> results; // n trimmed result texts when the program solved it
};

// The texts of the last system the dialogue took, once it has all its values.
TypedSystem TypedSystemOf(const EnteredSystem& entered, std::string separator);

enum class ExactKind {
    kUnique, // one solution; each unknown's exact value
    kNoSolution, // the equations are inconsistent
    kInfinite, // infinitely many; free unknowns and the others as expressions in them
    kTooLong, // abandoned at the bound of processor time or memory
    kFailed, // the worker could not be run, or gave no answer for another reason
};

struct ExactUnknown {
    // The exact value (kUnique) or the affine expression in the free unknowns (kInfinite), as
    // exact_number.h writes them; empty for a free unknown.
    std::string text;
    bool free = false; // kInfinite: it has no pivot
    // The check of the printed result (kUnique, the program having printed values): right when
    // it is the exact value correctly rounded to its digits, else its correct significant digits.
    bool right = true;
    int digits = 0;

    bool operator==(const ExactUnknown&) const = default;
};

struct ExactAnswer {
    ExactKind kind = ExactKind::kFailed;
    SolveOutcome program = SolveOutcome::kNone; // as in the TypedSystem
    std::vector<ExactUnknown> unknowns; // n, for kUnique and kInfinite

    bool operator==(const ExactAnswer&) const = default;
};

} // namespace tebrisol
