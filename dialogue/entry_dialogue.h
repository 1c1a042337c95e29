// The entry dialogue: one step per confirmed input text, from the count of equations to the
// solution.
#pragma once

#include "dialogue/window_operations.h"
#include "solver/coefficient_table.h"
#include "solver/real6.h"

#include <cstdint>
#include <string>

namespace tebrisol {

// Flow of one system: Step() with Tag == 0 reads the count N; each further Step() stores one
// value (equation by equation, N coefficients then the free term); the step that stores value
// N(N+1) solves, lists the unknowns and returns to Tag == 0.
//
// Refused input (not a number, out of range) is answered with a beep and a message box and
// changes no state. The one error that leaves Step() is FloatingPointOverflow from the
// elimination; before it leaves, the dialogue has already returned to the count prompt.
class EntryDialogue {
public:
    explicit EntryDialogue(WindowOperations& window);

    // One Run click.
    void Step();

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
    void CountStep(const std::string& s);
    void ValueStep(const std::string& s);
    void FinalStep(const std::string& s);
    bool StoreValue(const std::string& s, Real6& target);
    void Refuse(const std::string& message);
    void Reset();

    WindowOperations& window_;
    std::string separator_ = ".";
};

} // namespace tebrisol
