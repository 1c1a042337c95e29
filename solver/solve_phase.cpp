// Gauss-Jordan elimination with the first non-zero pivot.
#include "solver/solve_phase.h"

namespace tebrisol {

bool Eliminate(CoefficientTable& table, int n, Real6& factor)
{
    for (int i = 1; i <= n; ++i) {
        int j = i;
        while (table.At(i, j).Load() == 0.0L) {
            if (j == n)
                return false;
            ++j;
        }
        SwapEquations(table, n, j, i);
        factor.Store(1.0L / table.At(i, i).Load());
        ScaleEquation(table, n, i, factor);
        for (int k = 1; k <= n; ++k) {
            if (k == i)
                continue;
            factor.Store(-table.At(i, k).Load());
            AddScaledEquation(table, n, k, i, factor);
        }
    }
    return true;
}

} // namespace tebrisol
