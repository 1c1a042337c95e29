// Solving the typed system with FLINT's exact linear algebra.
#include "exact/exact_solver.h"

#include "exact/exact_number.h"

#include <flint/fmpq_mat.h>
#include <flint/fmpz_mat.h>

#include <optional>
#include <vector>

namespace tebrisol {
namespace {

// Owns one FLINT rational matrix.
class Matrix {
public:
    // Owns an fmpq_mat_t so that every return from Classify or SolveExactly clears it; copying is
    // deleted because two owners would clear the same entries twice.
    Matrix(long rows, long columns) { fmpq_mat_init(m_, rows, columns); }
    ~Matrix() { fmpq_mat_clear(m_); }
    Matrix(const Matrix&) = delete;
    Matrix& operator=(const Matrix&) = delete;
    fmpq_mat_struct* get() { return m_; }
    fmpq* at(long row, long column) { return fmpq_mat_entry(m_, row, column); }

private:
    fmpq_mat_t m_;
};

// Owns one FLINT integer matrix.
class IntegerMatrix {
public:
    // The integer counterpart of Matrix: it holds the scaled augmented matrix [A | b] that
    // SolveExactly reads and solves.
    IntegerMatrix(long rows, long columns) { fmpz_mat_init(m_, rows, columns); }
    ~IntegerMatrix() { fmpz_mat_clear(m_); }
    IntegerMatrix(const IntegerMatrix&) = delete;
    IntegerMatrix& operator=(const IntegerMatrix&) = delete;
    fmpz_mat_struct* get() { return m_; }
    fmpz* at(long row, long column) { return fmpz_mat_entry(m_, row, column); }

private:
    fmpz_mat_t m_;
};

// Each equation times the power of ten that makes all its values integers, which changes no
// solution and spares FLINT the fractions: false if a value is not one the dialogue takes.
bool ReadScaled(const TypedSystem& system, IntegerMatrix& augmented)
{
    const int n = system.n;
    std::vector<Decimal> row;
    row.reserve(n + 1);
    Integer power;
    for (int e = 0; e < n; ++e) {
        row.clear();
        // The row's common scale comes from the exponents of its nonzero values. For example, 1.5,
        // -0.25 and 3 are 15e-1, -25e-2 and 3e0, so lowest is -2 and the row becomes 150, -25,
        // 300.
        long lowest = 0;
        for (int c = 0; c <= n; ++c) {
            // Values are stored row by row, n + 1 to an equation, and column n is the right-hand
            // side.
            std::optional<Decimal> value = ReadTypedDecimal(
                system.values[static_cast<std::size_t>(e) * (n + 1) + c], system.separator);
            if (!value)
                return false;
            if (!fmpz_is_zero(value->digits.get()))
                lowest = row.empty() ? value->exponent : std::min(lowest, value->exponent);
            row.push_back(std::move(*value));
        }
        for (int c = 0; c <= n; ++c) {
            // The power is rebuilt from 10 for each column, as 10^(exponent - lowest); multiplying
            // a whole equation by one power of ten leaves its solutions as they are.
            fmpz_set_ui(power.get(), 10);
            fmpz_pow_ui(
                power.get(), power.get(), static_cast<unsigned long>(row[c].exponent - lowest));
            fmpz_mul(augmented.at(e, c), row[c].digits.get(), power.get());
        }
    }
    return true;
}

// Copies a FLINT rational into an owning Rational, the type WriteAffine takes for its constant.
Rational Of(const fmpq* q)
{
    Rational value;
    fmpq_set(value.get(), q);
    return value;
}

void CheckResults(
    const TypedSystem& system, const std::vector<Rational>& exact, ExactAnswer& answer)
{
    // Results exist only when the program reported kSolved, and SolveExactly has already checked
    // that there are n of them, so results[m] is in range.
    if (system.program != SolveOutcome::kSolved)
        return;
    for (int m = 0; m < system.n; ++m) {
        const ResultCheck check = CheckPrinted(system.results[m], exact[m]);
        answer.unknowns[m].right = check.right;
        answer.unknowns[m].digits = check.digits;
    }
}

// The singular case: the reduced row echelon form of [A | b].
void Classify(Matrix& augmented, int n, ExactAnswer& answer)
{
    Matrix reduced(n, n + 1);
    // fmpq_mat_rref writes the reduced form and returns the rank; rows at and below the rank are
    // zero.
    const long rank = fmpq_mat_rref(reduced.get(), augmented.get());
    std::vector<long> pivot_row(n + 1, -1);
    long column = 0;
    // A pivot is the first nonzero entry of its row, and pivots move right from row to row, so
    // column only ever advances; pivot_row maps each pivot column to its row and holds -1 for
    // every other column.
    for (long row = 0; row < rank; ++row) {
        while (fmpq_is_zero(reduced.at(row, column)))
            ++column;
        pivot_row[column] = row;
    }
    // A pivot in the right-hand column is a row that reads 0 = nonzero, so the equations
    // contradict each other.
    if (pivot_row[n] >= 0) {
        answer.kind = ExactKind::kNoSolution;
        return;
    }
    answer.kind = ExactKind::kInfinite;
    answer.unknowns.resize(n);
    for (int j = 0; j < n; ++j) {
        if (pivot_row[j] < 0) {
            answer.unknowns[j].free = true;
            continue;
        }
        const long row = pivot_row[j];
        std::vector<Term> terms;
        // In reduced form a pivot row is zero in every other pivot column and left of its own
        // pivot, so only free columns after j contribute. For x + y = 1 and 2x + 2y = 2 the
        // reduced row is [1 1 | 1], giving "1 - X(2)".
        for (int k = j + 1; k < n; ++k) {
            if (pivot_row[k] >= 0)
                continue;
            // Unknowns are named from 1, so column k is X(k + 1).
            Term term { k + 1, {} };
            fmpq_neg(term.coefficient.get(), reduced.at(row, k));
            terms.push_back(term);
        }
        answer.unknowns[j].text = WriteAffine(Of(reduced.at(row, n)), terms);
    }
}

} // namespace

ExactAnswer SolveExactly(const TypedSystem& system)
{
    ExactAnswer answer;
    answer.program = system.program;
    const int n = system.n;
    // On a count mismatch the answer is returned as constructed, with only program copied in.
    if (n < 1 || system.values.size() != static_cast<std::size_t>(n) * (n + 1)
        || (system.program == SolveOutcome::kSolved && system.results.size() != std::size_t(n)))
        return answer;

    IntegerMatrix augmented(n, n + 1);
    if (!ReadScaled(system, augmented))
        return answer;
    // The windows view the first n columns and the last column of augmented without copying, and
    // are cleared before augmented is destroyed.
    fmpz_mat_t a;
    fmpz_mat_t b;
    fmpz_mat_window_init(a, augmented.get(), 0, 0, n, n);
    fmpz_mat_window_init(b, augmented.get(), 0, n, n, n + 1);
    Matrix x(n, 1);
    // The solver returns false when A is singular; x is then not used.
    const bool nonsingular = fmpq_mat_solve_fmpz_mat(x.get(), a, b);
    fmpz_mat_window_clear(a);
    fmpz_mat_window_clear(b);
    if (!nonsingular) {
        // The reduced row echelon form is taken over the rationals, so the scaled integer matrix
        // is converted first.
        Matrix rational(n, n + 1);
        fmpq_mat_set_fmpz_mat(rational.get(), augmented.get());
        Classify(rational, n, answer);
        return answer;
    }
    answer.kind = ExactKind::kUnique;
    answer.unknowns.resize(n);
    // The exact values are kept so that CheckResults can compare each printed result with them.
    std::vector<Rational> exact(n);
    for (int m = 0; m < n; ++m) {
        fmpq_set(exact[m].get(), x.at(m, 0));
        answer.unknowns[m].text = WriteExact(exact[m]);
    }
    CheckResults(system, exact, answer);
    return answer;
}

} // namespace tebrisol
