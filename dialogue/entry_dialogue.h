// The entry dialogue: one step per confirmed input text, from the count of equations to the
// solution.
#pragma once

#include "dialogue/entered_system.h"
#include "dialogue/window_operations.h"
#include "solver/coefficient_table.h"
#include "solver/real6.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace tebrisol {

struct Position {
    int column; // 1..n+1; n+1 is the free term
    int equation; // 1..n
};

// Where value number p (from 1) of a system of n equations goes, counted equation by
// equation, each giving its n coefficients and then its free term.
//   PositionOf(1, 2) -> {1, 1};  PositionOf(3, 2) -> {3, 1}, a free term;  PositionOf(4, 2) -> {1,
//   2}
constexpr Position PositionOf(int p, int n)
{
    return { (p - 1) % (n + 1) + 1, (p - 1) / (n + 1) + 1 };
}

// The inverse: the number of the value at `at` in a system of n equations.
//   ValueNumberOf({1, 1}, 2) -> 1;  ValueNumberOf({3, 1}, 2) -> 3;  ValueNumberOf({1, 2}, 2) -> 4
constexpr int ValueNumberOf(Position at, int n)
{
    return (at.equation - 1) * (n + 1) + at.column;
}

// Flow of one system: Step() with Tag == 0 reads the count N; each further Step() stores one
// value (equation by equation, N coefficients then the free term); the step that stores value
// N(N+1) solves, lists the unknowns and returns to Tag == 0.
//
// Refused input (not a number, out of range) is answered with a beep and a message box. It
// leaves Tag, the table, the log and the prompt as they were, so the same value is asked
// again. Two fields do change: a count that parses but lies outside 1..100 still lands in
// EqCount (nothing reads it while Tag is 0), and a refused value other than the last leaves
// CurColumn and CurEquation naming its position, which is worked out before the text is read.
// The last value's step does not set them: they keep naming the value before it.
//
// A slip can be mended: TakeBack() returns the last value taken (the count last of all) to be
// asked again, and Abandon() drops the whole system and asks for the count. Neither beeps or
// shows a box, and neither runs while a batch does (BatchScope).
//
// Any value taken can also be corrected in place, in the system being entered and in the one
// last solved until the next count is taken; a corrected solved system is solved again at
// once. Reopen() puts the solved system back with its last free term taken back. The count is
// not correctable: a new count means a new system. Neither runs while a batch does.
//
// The one error that leaves Step() is FloatingPointOverflow from the elimination; before it
// leaves, the dialogue has already returned to the count prompt. Anything else that escapes
// a step (out of memory) is not the user's input and is not answered as such.
class EntryDialogue {
public:
    explicit EntryDialogue(WindowOperations& window);

    enum class StepResult {
        kIgnored, // blank input: nothing happened
        kTaken, // a count or a value was taken (and, for the last value, the system solved)
        kRefused, // beep and message; the same value is wanted again
    };

    // One Run click: a step on the text of the input field.
    StepResult Step();
    // A step on the given text, as if it had been typed. A refusal's message gets what `note`
    // returns as a line of its own after the usual text, unless that is empty; `note` is only
    // called for a refusal.
    using Note = std::function<std::string()>;
    StepResult Step(std::string_view input, const Note& note = {});

    // Takes back the last value taken of the system being entered, or its count when no value
    // is left: logs "Отменено: " and the line logged for it, asks for it again and focuses the
    // input field (its text stays). False, and nothing happens, when CanTakeBack() is false.
    // Constant time. CurColumn and CurEquation stay as the last Step() left them.
    bool TakeBack();
    // Drops the system being entered: logs "Ввод системы отменён.", asks for the count, Tag 0.
    // False, and nothing happens, when CanTakeBack() is false.
    bool Abandon();
    // Abandon(), but when AbandonAsks() only if `confirm` answers Yes to the question.
    bool Abandon(const std::function<bool(std::string_view question)>& confirm);
    // A system is being entered and no batch runs.
    bool CanTakeBack() const { return Tag != 0 && batches_ == 0; }
    // The values taken after the count of the system being entered.
    int ValuesAfterCount() const { return Tag > 1 ? Tag - 1 : 0; }
    // Whether Abandon() should be confirmed first (something beyond the count would be lost),
    // and the question to ask.
    bool AbandonAsks() const { return CanTakeBack() && ValuesAfterCount() > 0; }
    std::string AbandonQuestion() const;

    // Corrects the value at `at` (correction.cpp): the text is checked by the rules of a typed
    // value. Refused, it beeps and shows the same message, and the old value stays. Accepted,
    // the value and its text are replaced and "Исправлено: " and the line the log gives the new
    // value are logged; a solved system is then solved again from its values as entered, with
    // the lines the last value's step logs, and returns to the count prompt. Either way the
    // input field is left alone (it may hold what the user is typing) and the prompt only
    // changes with a solve. kIgnored, and nothing happens, for a blank text or when
    // !CanCorrect(at). A solve again that overflows throws as Step() does, at the count prompt;
    // the system stays correctable. CurColumn and CurEquation stay as the last Step() left them.
    //   N = 2 after "2", "1", "5": Correct({2, 1}, "7") logs
    //   "Исправлено: 2-й коэффициент 1-го уравнения равен: 7"
    StepResult Correct(Position at, std::string_view input);
    // `at` names a value taken of the system being entered or last solved, and no batch runs.
    bool CanCorrect(Position at) const;
    // Reopens the system last solved (or whose solve overflowed): its values as entered are
    // back in the table and its last free term is taken back as TakeBack() takes a value back.
    // The results logged stay in the log. False, and nothing happens, unless CanReopen().
    bool Reopen();
    // At the count prompt after a solve, before the next count, and no batch runs.
    bool CanReopen() const { return Tag == 0 && entered_.Equations() > 0 && batches_ == 0; }

    // While one lives, a batch is feeding values: nothing is taken back, dropped, corrected or
    // reopened.
    class BatchScope {
    public:
        explicit BatchScope(EntryDialogue& dialogue)
            : dialogue_(dialogue)
        {
            ++dialogue_.batches_;
        }
        ~BatchScope() { --dialogue_.batches_; }
        BatchScope(const BatchScope&) = delete;
        BatchScope& operator=(const BatchScope&) = delete;

    private:
        EntryDialogue& dialogue_;
    };

    // The counts and values taken since the dialogue began; a take-back does not lower it, so
    // the difference across an operation is how many it took.
    std::int64_t ValuesTaken() const { return taken_; }

    // The texts of the system being entered or last solved; SystemView reads them.
    const EnteredSystem& Entered() const { return entered_; }
    // Called at the end of each step that solved a system (or found it undefined), after its
    // lines; Entered() holds the system and its results then.
    void SetSolvedHook(std::function<void()> hook) { solved_hook_ = std::move(hook); }

    // The decimal separator for typed values: one character, UTF-8. "." until set.
    void SetDecimalSeparator(std::string separator);
    const std::string& DecimalSeparator() const { return separator_; }

    // 0: waiting for the count; p >= 1: value number p is wanted next.
    std::int32_t Tag = 0;
    std::int32_t EqCount = 0;
    std::int32_t CurColumn = 0;
    std::int32_t CurEquation = 0;
    CoefficientTable Matrix;
    Real6 Factor;
    std::string ResultText;

private:
    // `note` goes to a refusal's message (see Step()).
    StepResult CountStep(const std::string& s, const Note& note);
    StepResult ValueStep(const std::string& s, const Note& note);
    StepResult FinalStep(const std::string& s, const Note& note);
    // Eliminates the table of EqCount equations, lists the outcome and returns to the count
    // prompt; after a typed value the input field is cleared and focused as well.
    void Solve(bool typed);
    // Keeps the values of the system about to be solved, which the elimination overwrites.
    void KeepAsEntered();
    bool StoreValue(const std::string& s, Real6& target);
    StepResult Refuse(std::string message, const Note& note);
    void Reset(bool typed);
    // The log line and the prompt for value number p of the system being entered.
    std::string ValueLine(int p, std::string_view s) const;
    std::string ValuePrompt(int p) const;

    WindowOperations& window_;
    EnteredSystem entered_;
    // The last system solved, as entered (columns 1..n+1 of equations 1..n).
    std::unique_ptr<CoefficientTable> as_entered_;
    int batches_ = 0;
    std::int64_t taken_ = 0;
    std::string separator_ = ".";
    std::function<void()> solved_hook_;
};

} // namespace tebrisol
