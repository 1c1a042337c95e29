// One Run click of the entry dialogue.
#include "dialogue/entry_dialogue.h"

#include "dialogue/texts.h"
#include "solver/number_text.h"
#include "solver/result_text.h"
#include "solver/solve_phase.h"

#include <cstdint>

namespace tebrisol {

EntryDialogue::EntryDialogue(WindowOperations& window)
    : window_(window)
{ }

void EntryDialogue::SetDecimalSeparator(std::string separator)
{
    separator_ = std::move(separator);
}

EntryDialogue::StepResult EntryDialogue::Step()
{
    return Step(window_.InputText());
}

EntryDialogue::StepResult EntryDialogue::Step(std::string_view input, std::string_view note)
{
    const std::string s(TrimBlanks(input));
    if (s.empty())
        return StepResult::kIgnored;
    note_ = note;
    if (Tag == 0)
        return CountStep(s);
    if (static_cast<std::int64_t>(EqCount) * (EqCount + 1) > Tag)
        return ValueStep(s);
    return FinalStep(s);
}

EntryDialogue::StepResult EntryDialogue::CountStep(const std::string& s)
{
    const auto n = ParseWholeNumber(s);
    if (!n)
        return Refuse(std::string(texts::kBadCount));
    EqCount = *n;
    if (EqCount > CoefficientTable::kEquations || EqCount < 1)
        return Refuse(std::string(texts::kBadCount));
    window_.SetPrompt(texts::CoefficientPrompt(1, 1));
    Tag = 1;
    window_.AppendLog("");
    window_.AppendLog(texts::CountLine(EqCount));
    window_.ClearInput();
    window_.FocusInput();
    return StepResult::kTaken;
}

EntryDialogue::StepResult EntryDialogue::ValueStep(const std::string& s)
{
    const int n = EqCount;
    const Position at = PositionOf(Tag, n);
    CurColumn = at.column;
    CurEquation = at.equation;
    if (!StoreValue(s, Matrix[CurColumn][CurEquation]))
        return Refuse(texts::BadValue(s));
    window_.AppendLog(CurColumn == n + 1 ? texts::FreeTermLine(CurEquation, s)
                                         : texts::CoefficientLine(CurColumn, CurEquation, s));
    ++Tag;
    const Position next = PositionOf(Tag, n);
    window_.SetPrompt(next.column == n + 1 ? texts::FreeTermPrompt(next.equation)
                                           : texts::CoefficientPrompt(next.column, next.equation));
    window_.ClearInput();
    window_.FocusInput();
    return StepResult::kTaken;
}

EntryDialogue::StepResult EntryDialogue::FinalStep(const std::string& s)
{
    const int n = EqCount;
    if (!StoreValue(s, Matrix[n + 1][n]))
        return Refuse(texts::BadValue(s));
    window_.AppendLog(texts::FreeTermLine(n, s));
    window_.SetCaption(texts::kThinking);

    bool solved;
    try {
        solved = Eliminate(Matrix, n, Factor);
    } catch (...) {
        // Without the reset a further click would store the last value again and eliminate
        // over the partly reduced table, listing wrong results as if they were right.
        Reset();
        throw;
    }
    window_.AppendLog("");
    if (solved) {
        for (int m = 1; m <= n; ++m) {
            ResultText = tebrisol::FormatResult(Matrix[n + 1][m].Load());
            window_.AppendLog(texts::UnknownLine(m, ResultText));
        }
    } else {
        window_.AppendLog(texts::kUndefinedSolution);
    }
    Reset();
    return StepResult::kTaken;
}

bool EntryDialogue::StoreValue(const std::string& s, Real6& target)
{
    const auto value = ParseRealNumber(s, separator_);
    if (!value)
        return false;
    try {
        target.Store(*value);
    } catch (const FloatingPointOverflow&) {
        // Outside the table's range: the user's input, answered by the bad-value message.
        return false;
    }
    return true;
}

EntryDialogue::StepResult EntryDialogue::Refuse(std::string message)
{
    if (!note_.empty()) {
        message += '\r';
        message += note_;
    }
    window_.Beep();
    window_.ShowMessage(message);
    window_.ClearInput();
    window_.FocusInput();
    return StepResult::kRefused;
}

void EntryDialogue::Reset()
{
    window_.SetCaption(texts::kTitle);
    window_.SetPrompt(texts::kCountPrompt);
    window_.ClearInput();
    window_.FocusInput();
    Tag = 0;
}

} // namespace tebrisol
