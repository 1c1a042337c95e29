// solver/: the numbers, plain C++20 without Qt: the six-byte real and the 80-bit extended
// type, typed numbers and result texts, the coefficient table and the elimination.
//
// The coefficient table of the system being entered and solved, and its three row operations.
#pragma once

#include "solver/real6.h"

namespace tebrisol {

// 101 columns by 100 equations, indexed [column][equation] from 1. Column N+1 holds the
// free terms. A column's 100 entries are contiguous. Never cleared, never resized.
class CoefficientTable {
public:
    static constexpr int kColumns = 101;
    static constexpr int kEquations = 100;

    class Column {
    public:
        Real6& operator[](int equation) const { return cells_[equation - 1]; }

    private:
        friend class CoefficientTable;
        explicit Column(Real6* cells)
            : cells_(cells)
        { }
        Real6* cells_;
    };

    Column operator[](int column) { return Column(cells_[column - 1]); }
    const Real6& At(int column, int equation) const { return cells_[column - 1][equation - 1]; }
    Real6& At(int column, int equation) { return cells_[column - 1][equation - 1]; }

private:
    Real6 cells_[kColumns][kEquations] {};
};

// Each works on columns 1..n+1 in that order. Arithmetic is extended; each entry is rounded
// once as it is stored. An overflowing store throws FloatingPointOverflow with the earlier
// columns already changed and its own entry unchanged.

// E is the extended implementation that computes (Extended unless a benchmark or a test
// names the other); both give the same table.

// Exchanges equations a and b (a == b changes nothing). Exact.
void SwapEquations(CoefficientTable& table, int n, int a, int b);
// Equation r := equation r * t.
template <class E = Extended> void ScaleEquation(CoefficientTable& table, int n, int r, Real6 t);
// Equation d := equation d + equation s * t, product and sum in extended, stored once.
template <class E = Extended>
void AddScaledEquation(CoefficientTable& table, int n, int d, int s, Real6 t);

} // namespace tebrisol
