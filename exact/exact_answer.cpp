// The texts of the system the dialogue took.
#include "exact/exact_answer.h"

#include <utility>

namespace tebrisol {

TypedSystem TypedSystemOf(const EnteredSystem& entered, std::string separator)
{
    TypedSystem system;
    system.separator = std::move(separator);
    system.n = entered.Equations();
    // Values are taken by position from 1 to Count(), so they keep the dialogue's order.
    system.values.reserve(entered.Count());
    for (int p = 1; p <= entered.Count(); ++p)
        system.values.emplace_back(entered.Text(p));
    system.program = entered.Outcome();
    // Results are read only for kSolved, one per unknown; for any other outcome results stays
    // empty.
    if (system.program == SolveOutcome::kSolved)
        for (int m = 1; m <= system.n; ++m)
            system.results.emplace_back(entered.Result(m));
    return system;
}

} // namespace tebrisol
