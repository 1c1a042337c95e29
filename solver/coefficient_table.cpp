// The row operations of the elimination.
#include "solver/coefficient_table.h"

#include <utility>

namespace tebrisol {

void SwapEquations(CoefficientTable& table, int n, int a, int b)
{
    // Includes column n+1, the free terms. Moving the Real6 values rounds nothing, which is why
    // the swap is exact.
    for (int c = 1; c <= n + 1; ++c)
        std::swap(table.At(c, a), table.At(c, b));
}

template <class E> void ScaleEquation(CoefficientTable& table, int n, int r, Real6 t)
{
    // The factor is widened once, outside the loop.
    const E factor = t.LoadAs<E>();
    for (int c = 1; c <= n + 1; ++c) {
        Real6& entry = table.At(c, r);
        // Each entry is rounded once as it is stored. An overflow throws here, after the earlier
        // columns have already been stored.
        entry.Store(entry.LoadAs<E>() * factor);
    }
}

template <class E> void AddScaledEquation(CoefficientTable& table, int n, int d, int s, Real6 t)
{
    const E factor = t.LoadAs<E>();
    for (int c = 1; c <= n + 1; ++c) {
        Real6& entry = table.At(c, d);
        // The product and the sum stay in E, with no intermediate Real6 rounding. When d equals s,
        // the entry is read before it is overwritten.
        entry.Store(entry.LoadAs<E>() + table.At(c, s).LoadAs<E>() * factor);
    }
}

// The templates are defined in this file, so each E used elsewhere is instantiated here.
template void ScaleEquation<SoftExtended>(CoefficientTable&, int, int, Real6);
template void AddScaledEquation<SoftExtended>(CoefficientTable&, int, int, int, Real6);
#if TEBRISOL_HAVE_X87
template void ScaleEquation<X87Extended>(CoefficientTable&, int, int, Real6);
template void AddScaledEquation<X87Extended>(CoefficientTable&, int, int, int, Real6);
#endif

} // namespace tebrisol
