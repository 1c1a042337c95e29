// The texts of the exact answer.
#include "exact/exact_texts.h"

#include "dialogue/texts.h"

#include <algorithm>

namespace tebrisol::exact_texts {
namespace {

// fewest_digits has meaning only when count is above 0.
struct Inexact {
    int count = 0;
    int fewest_digits = 0;
};

// The first inexact result sets fewest_digits directly, so the starting 0 never wins the minimum.
// Digits 4 and then 2 give count 2 and fewest_digits 2.
Inexact CountInexact(const ExactAnswer& answer)
{
    Inexact inexact;
    for (const ExactUnknown& unknown : answer.unknowns) {
        if (unknown.right)
            continue;
        inexact.fewest_digits
            = inexact.count == 0 ? unknown.digits : std::min(inexact.fewest_digits, unknown.digits);
        ++inexact.count;
    }
    return inexact;
}

// Printed results exist, and were checked, only when the program reported kSolved.
bool Printed(const ExactAnswer& answer)
{
    return answer.program == SolveOutcome::kSolved;
}

std::string Number(int value)
{
    return std::to_string(value);
}

// A failure that is not the bound; the worker missing from the installation, most likely.
constexpr std::string_view kNotRun = "вычислитель точного решения не запустился";

} // namespace

// Unknowns are indexed from 0 but named from 1. The list is empty when no unknown is free.
std::string FreeList(const ExactAnswer& answer)
{
    std::string list;
    for (std::size_t j = 0; j < answer.unknowns.size(); ++j) {
        if (!answer.unknowns[j].free)
            continue;
        if (!list.empty())
            list += ", ";
        list += texts::UnknownName(static_cast<int>(j) + 1);
    }
    return list;
}

std::vector<std::string> CommandLineLines(const ExactAnswer& answer)
{
    std::vector<std::string> lines;
    // m counts from 1, matching the unknown's name.
    const auto exact_line = [&](int m) {
        lines.push_back("# Точно: " + texts::UnknownName(m) + "= " + answer.unknowns[m - 1].text);
    };
    const int n = static_cast<int>(answer.unknowns.size());
    switch (answer.kind) {
    case ExactKind::kUnique: {
        for (int m = 1; m <= n; ++m)
            exact_line(m);
        const Inexact inexact = CountInexact(answer);
        // The unprinted case is tested first because no result was checked then, so counting
        // inexact ones would mean nothing.
        if (!Printed(answer))
            lines.emplace_back("# Проверка: решение единственно, но программа его не нашла.");
        else if (inexact.count == 0)
            lines.emplace_back("# Проверка: все результаты верны до последней цифры.");
        else
            lines.push_back("# Проверка: неточных результатов " + Number(inexact.count) + " из "
                + Number(n) + ", наименьшее число верных цифр " + Number(inexact.fewest_digits)
                + ".");
        break;
    }
    case ExactKind::kNoSolution:
        lines.emplace_back("# Точно: решений нет, уравнения несовместны.");
        if (Printed(answer))
            lines.emplace_back("# Проверка: программа вывела значения, но решений нет.");
        break;
    case ExactKind::kInfinite:
        lines.push_back(
            "# Точно: решений бесконечно много; свободные неизвестные: " + FreeList(answer) + ".");
        // Only unknowns with a pivot get a line; the free ones are already named in the list
        // above.
        for (int m = 1; m <= n; ++m)
            if (!answer.unknowns[m - 1].free)
                exact_line(m);
        if (Printed(answer))
            lines.emplace_back("# Проверка: программа вывела значения, но решение не единственно.");
        break;
    // SolveExactly never sets kTooLong; the answer carries it in only from outside the solver.
    case ExactKind::kTooLong:
        lines.emplace_back("# Точно: не вычислено, числа слишком длинные.");
        break;
    case ExactKind::kFailed:
        lines.push_back("# Точно: не вычислено, " + std::string(kNotRun) + ".");
        break;
    }
    return lines;
}

std::string TableCell(const ExactAnswer& answer, int m)
{
    // An out-of-range m, including any m when unknowns is empty (no solution, not computed), gives
    // an empty cell.
    if (m < 1 || m > static_cast<int>(answer.unknowns.size()))
        return {};
    const ExactUnknown& unknown = answer.unknowns[m - 1];
    return unknown.free ? std::string(kFree) : unknown.text;
}

std::string InexactDescription(int digits)
{
    return "неточно: верных значащих цифр " + Number(digits);
}

bool MarkedInexact(const ExactAnswer& answer, int m)
{
    // The kind and Printed tests come first, since right is set from a check only for a unique
    // solution the program printed.
    return answer.kind == ExactKind::kUnique && Printed(answer) && m >= 1
        && m <= static_cast<int>(answer.unknowns.size()) && !answer.unknowns[m - 1].right;
}

std::string SummaryLine(const ExactAnswer& answer)
{
    switch (answer.kind) {
    case ExactKind::kUnique: {
        if (!Printed(answer))
            return "Решение единственно, но программа его не нашла.";
        const Inexact inexact = CountInexact(answer);
        if (inexact.count == 0)
            return "Все результаты верны до последней цифры.";
        return "Неточных результатов: " + Number(inexact.count) + " из "
            + Number(static_cast<int>(answer.unknowns.size()))
            + "; наименьшее число верных цифр: " + Number(inexact.fewest_digits) + ".";
    }
    case ExactKind::kNoSolution:
        return "Решений нет: уравнения несовместны.";
    case ExactKind::kInfinite:
        return "Решений бесконечно много; свободные неизвестные: " + FreeList(answer) + ".";
    case ExactKind::kTooLong:
        return "Точное решение не вычислено: числа слишком длинные.";
    case ExactKind::kFailed:
        return "Точное решение не вычислено: " + std::string(kNotRun) + ".";
    }
    // Reached only for a kind outside the listed enumerators.
    return {};
}

} // namespace tebrisol::exact_texts
