// Gauss-Jordan elimination with the first non-zero pivot.
#include "solver/solve_phase.h"

namespace tebrisol {

template <class E> bool Eliminate(CoefficientTable& table, int n, Real6& factor)
{
    const E one = E::FromInt(1);
    for (int i = 1; i <= n; ++i) {
        int j = i;
        // Scans j upward from i until At(i, j) is non-zero; reaching n still at zero returns
        // false, with the table left partly reduced.
        while (table.At(i, j).IsZero()) {
            if (j == n)
                return false;
            ++j;
        }
        SwapEquations(table, n, j, i);
        // The reciprocal is stored into factor before ScaleEquation runs, so the scaling uses the
        // value rounded to Real6.
        factor.Store(one / table.At(i, i).LoadAs<E>());
        ScaleEquation<E>(table, n, i, factor);
        for (int k = 1; k <= n; ++k) {
            if (k == i)
                continue;
            // The negated entry, passed through factor, is what AddScaledEquation uses to clear
            // column i from equation k.
            factor.Store(-table.At(i, k).LoadAs<E>());
            AddScaledEquation<E>(table, n, k, i, factor);
        }
    }
    return true;
}

template bool Eliminate<SoftExtended>(CoefficientTable&, int, Real6&);
#if TEBRISOL_HAVE_X87
template bool Eliminate<X87Extended>(CoefficientTable&, int, Real6&);
#endif

} // namespace tebrisol
