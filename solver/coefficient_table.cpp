// The row operations of the elimination.
#include "solver/coefficient_table.h"

#include <utility>

namespace tebrisol {

void SwapEquations(CoefficientTable& table, int n, int a, int b)
{
    for (int c = 1; c <= n + 1; ++c)
        std::swap(table.At(c, a), table.At(c, b));
}

void ScaleEquation(CoefficientTable& table, int n, int r, Real6 t)
{
    const long double factor = t.Load();
    for (int c = 1; c <= n + 1; ++c) {
        Real6& entry = table.At(c, r);
        entry.Store(entry.Load() * factor);
    }
}

void AddScaledEquation(CoefficientTable& table, int n, int d, int s, Real6 t)
{
    const long double factor = t.Load();
    for (int c = 1; c <= n + 1; ++c) {
        Real6& entry = table.At(c, d);
        entry.Store(entry.Load() + table.At(c, s).Load() * factor);
    }
}

} // namespace tebrisol
