// The entry dialogue: one step per confirmed input text, from the count of equations to the
// solution.
#pragma once

#include "dialogue/window_operations.h"
#include "solver/coefficient_table.h"
#include "solver/real6.h"

#include <cstdint>
#include <string>
#include <string_view>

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

// Flow of one system: Step() with Tag == 0 reads the count N; each further Step() stores one
// value (equation by equation, N coefficients then the free term); the step that stores value
// N(N+1) solves, lists the unknowns and returns to Tag == 0.
//
// Refused input (not a number, out of range) is answered with a beep and a message box. It
// leaves Tag, the table, the log and the prompt as they were, so the same value is asked
// again. Two fields do change: a count that parses but lies outside 1..100 still lands in
// EqCount (nothing reads it while Tag is 0), and a refused value leaves CurColumn and
// CurEquation naming its position, which is worked out before the text is read.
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
    // A step on the given text, as if it had been typed. A refusal's message gets `note` as a
    // line of its own after the usual text, unless the note is empty.
    StepResult Step(std::string_view input, std::string_view note = {});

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
    StepResult CountStep(const std::string& s);
    StepResult ValueStep(const std::string& s);
    StepResult FinalStep(const std::string& s);
    bool StoreValue(const std::string& s, Real6& target);
    StepResult Refuse(std::string message);
    void Reset();

    WindowOperations& window_;
    std::string separator_ = ".";
    std::string_view note_; // for the step under way
};

} // namespace tebrisol
