// Values already taken, mended in place: corrections, the solve again, and a reopened system.
#include "dialogue/entry_dialogue.h"

#include "dialogue/texts.h"
#include "solver/number_text.h"

#include <algorithm>

namespace tebrisol {

namespace {

// Columns 1..n+1 of equations 1..n; a column's entries are contiguous.
void CopySystem(const CoefficientTable& from, CoefficientTable& to, int n)
{
    for (int c = 1; c <= n + 1; ++c)
        std::copy_n(&from.At(c, 1), n, &to.At(c, 1));
}

} // namespace

bool EntryDialogue::CanCorrect(Position at) const
{
    const int n = entered_.Equations();
    if (batches_ != 0 || at.column < 1 || at.column > n + 1 || at.equation < 1 || at.equation > n)
        return false;
    // While a system is being entered, only the values before the one asked for are taken.
    return ValueNumberOf(at, n) <= entered_.Count();
}

EntryDialogue::StepResult EntryDialogue::Correct(Position at, std::string_view input)
{
    const std::string s(TrimBlanks(input));
    if (s.empty() || !CanCorrect(at))
        return StepResult::kIgnored;
    // Once solved, the table holds the reduced system; the values as entered are kept apart.
    const bool solved = Tag == 0;
    CoefficientTable& values = solved ? *as_entered_ : Matrix;
    if (!StoreValue(s, values.At(at.column, at.equation))) {
        window_.Beep();
        window_.ShowMessage(texts::BadValue(s));
        return StepResult::kRefused;
    }
    // A refused count after the solve may have landed in EqCount.
    EqCount = entered_.Equations();
    const int p = ValueNumberOf(at, EqCount);
    window_.AppendLog(texts::CorrectedLine(ValueLine(p, s)));
    entered_.Correct(p, s);
    if (solved) {
        CopySystem(*as_entered_, Matrix, EqCount);
        entered_.ClearResults();
        Solve(false);
    }
    return StepResult::kTaken;
}

bool EntryDialogue::Reopen()
{
    if (!CanReopen())
        return false;
    EqCount = entered_.Equations();
    CopySystem(*as_entered_, Matrix, EqCount);
    entered_.ClearResults();
    // As if the solve had not happened yet: the last free term is then the one to take back.
    Tag = EqCount * (EqCount + 1) + 1;
    return TakeBack();
}

void EntryDialogue::KeepAsEntered()
{
    CopySystem(Matrix, *as_entered_, EqCount);
}

} // namespace tebrisol
