// Solving the typed system with FLINT's exact linear algebra.
#include "exact/exact_solver.h"

#include "exact/exact_number.h"

#include <flint/fmpq_mat.h>

#include <optional>
#include <vector>

namespace tebrisol {
namespace {

// Owns one FLINT rational matrix.
class Matrix {
public:
    Matrix(long rows, long columns) { fmpq_mat_init(m_, rows, columns); }
    ~Matrix() { fmpq_mat_clear(m_); }
    Matrix(const Matrix&) = delete;
    Matrix& operator=(const Matrix&) = delete;
    fmpq_mat_struct* get() { return m_; }
    fmpq* at(long row, long column) { return fmpq_mat_entry(m_, row, column); }

private:
    fmpq_mat_t m_;
};

Rational Of(const fmpq* q)
{
    Rational value;
    fmpq_set(value.get(), q);
    return value;
}

void CheckResults(
    const TypedSystem& system, const std::vector<Rational>& exact, ExactAnswer& answer)
{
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
    const long rank = fmpq_mat_rref(reduced.get(), augmented.get());
    std::vector<long> pivot_row(n + 1, -1);
    long column = 0;
    for (long row = 0; row < rank; ++row) {
        while (fmpq_is_zero(reduced.at(row, column)))
            ++column;
        pivot_row[column] = row;
    }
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
        for (int k = j + 1; k < n; ++k) {
            if (pivot_row[k] >= 0)
                continue;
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
    if (n < 1 || system.values.size() != static_cast<std::size_t>(n) * (n + 1)
        || (system.program == SolveOutcome::kSolved && system.results.size() != std::size_t(n)))
        return answer;

    Matrix a(n, n);
    Matrix b(n, 1);
    Matrix augmented(n, n + 1);
    for (int e = 0; e < n; ++e) {
        for (int c = 0; c <= n; ++c) {
            std::optional<Rational> value = ReadTypedValue(
                system.values[static_cast<std::size_t>(e) * (n + 1) + c], system.separator);
            if (!value)
                return answer;
            fmpq_set(augmented.at(e, c), value->get());
            fmpq_swap(c < n ? a.at(e, c) : b.at(e, 0), value->get());
        }
    }

    Matrix x(n, 1);
    if (!fmpq_mat_solve_dixon(x.get(), a.get(), b.get())) {
        Classify(augmented, n, answer);
        return answer;
    }
    answer.kind = ExactKind::kUnique;
    answer.unknowns.resize(n);
    std::vector<Rational> exact(n);
    for (int m = 0; m < n; ++m) {
        fmpq_set(exact[m].get(), x.at(m, 0));
        answer.unknowns[m].text = WriteExact(exact[m]);
    }
    CheckResults(system, exact, answer);
    return answer;
}

} // namespace tebrisol
