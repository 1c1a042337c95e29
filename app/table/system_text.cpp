// The system and its solution as text.
#include "app/table/system_text.h"

#include "app/texts/utf8.h"
#include "dialogue/system_view.h"
#include "dialogue/texts.h"

#include <algorithm>
#include <string>

namespace tebrisol {
namespace {

// A result's text is right-aligned in this many characters, as the log shows it.
constexpr std::size_t kResultWidth = 15;

} // namespace

// Walks the values taken in entry order, turning each ordinal into its column and equation with
// PositionOf. A line ends after column N+1 or after the last value taken, so a row only partly
// entered still ends in a newline: with N = 2 and four values taken, the text is
// "2\n1\t2\t3\n4\n".
QString SystemText(const SystemView& view)
{
    const int n = view.Equations();
    if (n == 0)
        return {};
    std::string text = texts::Number(n) + '\n';
    const int taken = view.ValuesTaken();
    for (int p = 1; p <= taken; ++p) {
        const Position at = PositionOf(p, n);
        text += view.Cell(at.column, at.equation);
        text += at.column == n + 1 || p == taken ? '\n' : '\t';
    }
    return FromUtf8(text);
}

QString SolutionText(const SystemView& view)
{
    switch (view.Outcome()) {
    case SolveOutcome::kNone:
        return {};
    case SolveOutcome::kUndefined:
        return FromUtf8(texts::kUndefinedSolution) + u'\n';
    case SolveOutcome::kSolved:
        break;
    }
    std::string text;
    for (int m = 1; m <= view.Equations(); ++m) {
        const std::string_view result = view.Result(m);
        // Pads on the left to kResultWidth; the min keeps a result longer than that whole, with no
        // padding. "1.00000" (7 characters) gets 8 spaces.
        const std::string padded
            = std::string(kResultWidth - std::min(kResultWidth, result.size()), ' ')
            + std::string(result);
        text += texts::UnknownLine(m, padded) + '\n';
    }
    return FromUtf8(text);
}

} // namespace tebrisol
