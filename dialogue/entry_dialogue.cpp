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
    , as_entered_(std::make_unique<CoefficientTable>())
{ }

void EntryDialogue::SetDecimalSeparator(std::string separator)
{
    separator_ = std::move(separator);
}

EntryDialogue::StepResult EntryDialogue::Step()
{
    return Step(window_.InputText());
}

EntryDialogue::StepResult EntryDialogue::Step(std::string_view input, const Note& note)
{
    // Input that is blank after trimming changes nothing: no beep, no message, no log line.
    const std::string s(TrimBlanks(input));
    if (s.empty())
        return StepResult::kIgnored;
    if (Tag == 0)
        return CountStep(s, note);
    // Value numbers below N(N+1) are ordinary steps and N(N+1) itself is the last free term; for N
    // = 2, Tag 1..5 go to ValueStep and Tag 6 to FinalStep. The product is taken in 64 bits.
    if (static_cast<std::int64_t>(EqCount) * (EqCount + 1) > Tag)
        return ValueStep(s, note);
    return FinalStep(s, note);
}

EntryDialogue::StepResult EntryDialogue::CountStep(const std::string& s, const Note& note)
{
    const auto n = ParseWholeNumber(s);
    if (!n)
        return Refuse(std::string(texts::kBadCount), note);
    EqCount = *n;
    if (EqCount > CoefficientTable::kEquations || EqCount < 1)
        return Refuse(std::string(texts::kBadCount), note);
    // ValuePrompt() reads EqCount, so it must come after the count is stored.
    window_.SetPrompt(ValuePrompt(1));
    Tag = 1;
    // Starting the entered texts anew changes their generation, so a view sees a new grid.
    entered_.Start(EqCount);
    window_.AppendLog("");
    window_.AppendLog(texts::CountLine(EqCount));
    ++taken_;
    window_.ClearInput();
    window_.FocusInput();
    return StepResult::kTaken;
}

EntryDialogue::StepResult EntryDialogue::ValueStep(const std::string& s, const Note& note)
{
    const Position at = PositionOf(Tag, EqCount);
    CurColumn = at.column;
    CurEquation = at.equation;
    // Matrix is indexed column first, then equation; for N = 2, Tag 4 lands in column 1 of
    // equation 2.
    if (!StoreValue(s, Matrix[CurColumn][CurEquation]))
        return Refuse(texts::BadValue(s), note);
    // Logging, counting and recording come only after the value is stored, so a refusal leaves
    // them as they were.
    window_.AppendLog(ValueLine(Tag, s));
    ++taken_;
    entered_.Add(s);
    ++Tag;
    window_.SetPrompt(ValuePrompt(Tag));
    window_.ClearInput();
    window_.FocusInput();
    return StepResult::kTaken;
}

EntryDialogue::StepResult EntryDialogue::FinalStep(const std::string& s, const Note& note)
{
    const int n = EqCount;
    // The last value is equation n's free term, in column n+1.
    if (!StoreValue(s, Matrix[n + 1][n]))
        return Refuse(texts::BadValue(s), note);
    window_.AppendLog(texts::FreeTermLine(n, s));
    ++taken_;
    entered_.Add(s);
    // The values must be kept before Solve(), whose elimination overwrites Matrix.
    KeepAsEntered();
    Solve(true);
    return StepResult::kTaken;
}

void EntryDialogue::Solve(bool typed)
{
    const int n = EqCount;
    window_.SetCaption(texts::kThinking);

    bool solved;
    try {
        // False means the solution is undefined; an overflow leaves by the catch below.
        solved = Eliminate(Matrix, n, Factor);
    } catch (...) {
        // Without the reset a further click would store the last value again and eliminate
        // over the partly reduced table, listing wrong results as if they were right.
        Reset(typed);
        // The error is rethrown for the caller to report, with the dialogue already back at the
        // count prompt.
        throw;
    }
    window_.AppendLog("");
    if (solved) {
        for (int m = 1; m <= n; ++m) {
            // After elimination each unknown's value is in column n+1. The padded text goes to the
            // log, and the trimmed one goes to the entered system for the view.
            ResultText = tebrisol::FormatResult(Matrix[n + 1][m].Load());
            window_.AppendLog(texts::UnknownLine(m, ResultText));
            entered_.AddResult(TrimBlanks(ResultText));
        }
    } else {
        window_.AppendLog(texts::kUndefinedSolution);
        entered_.SetUndefined();
    }
    // The hook runs after the reset, so it sees Tag 0 and the results already in Entered().
    Reset(typed);
    if (solved_hook_)
        solved_hook_();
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

EntryDialogue::StepResult EntryDialogue::Refuse(std::string message, const Note& note)
{
    // The note is called only here, on a refusal. A non-empty line is joined with '\r', which
    // splits the box text into two lines.
    if (const std::string line = note ? note() : std::string(); !line.empty()) {
        message += '\r';
        message += line;
    }
    window_.Beep();
    window_.ShowMessage(message);
    window_.ClearInput();
    window_.FocusInput();
    return StepResult::kRefused;
}

std::string EntryDialogue::ValueLine(int p, std::string_view s) const
{
    const Position at = PositionOf(p, EqCount);
    return at.column == EqCount + 1 ? texts::FreeTermLine(at.equation, s)
                                    : texts::CoefficientLine(at.column, at.equation, s);
}

std::string EntryDialogue::ValuePrompt(int p) const
{
    const Position at = PositionOf(p, EqCount);
    return at.column == EqCount + 1 ? texts::FreeTermPrompt(at.equation)
                                    : texts::CoefficientPrompt(at.column, at.equation);
}

bool EntryDialogue::TakeBack()
{
    if (!CanTakeBack())
        return false;
    // Tag 1 means only the count was taken, so the system goes back to zero equations.
    if (Tag == 1) {
        window_.AppendLog(texts::TakenBackLine(texts::CountLine(EqCount)));
        entered_.Start(0);
        Tag = 0;
        window_.SetPrompt(texts::kCountPrompt);
    } else {
        // The text of value p must be read for the log line before RemoveLast() discards it.
        const int p = Tag - 1;
        window_.AppendLog(texts::TakenBackLine(ValueLine(p, entered_.Text(p))));
        entered_.RemoveLast();
        Tag = p;
        window_.SetPrompt(ValuePrompt(p));
    }
    window_.FocusInput();
    return true;
}

bool EntryDialogue::Abandon()
{
    if (!CanTakeBack())
        return false;
    window_.AppendLog(texts::kSystemAbandoned);
    entered_.Start(0);
    Tag = 0;
    window_.SetPrompt(texts::kCountPrompt);
    window_.FocusInput();
    return true;
}

bool EntryDialogue::Abandon(const std::function<bool(std::string_view question)>& confirm)
{
    // The question is asked only when values beyond the count would be lost.
    if (AbandonAsks() && !confirm(AbandonQuestion()))
        return false;
    return Abandon();
}

std::string EntryDialogue::AbandonQuestion() const
{
    return texts::AbandonQuestion(ValuesAfterCount());
}

void EntryDialogue::Reset(bool typed)
{
    window_.SetCaption(texts::kTitle);
    window_.SetPrompt(texts::kCountPrompt);
    if (typed) {
        window_.ClearInput();
        window_.FocusInput();
    }
    // The entered texts are kept, so a solved system stays viewable and CanReopen() can find it by
    // its nonzero equation count.
    Tag = 0;
}

} // namespace tebrisol
