// What the table of the system shows, read from the entry dialogue without a way to change it.
#pragma once

#include "dialogue/entered_system.h"
#include "dialogue/entry_dialogue.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace tebrisol {

// The system being entered, or the one last solved, as a grid of N equations by N+1 columns
// (N coefficients, then the free term). A cell holds its value's text as the log echoed it,
// empty until the value is taken. After a solve, each unknown's result text, trimmed.
//   N = 2 after "2", "1", "5":  Cell(1, 1) -> "1";  Cell(2, 1) -> "5";  Cell(3, 1) -> "";
//   Next() -> {3, 1}
// A view is cheap to make and reads the dialogue as it is at the time of each call.
class SystemView {
public:
    explicit SystemView(const EntryDialogue& dialogue)
        : dialogue_(dialogue)
    { }

    // N, or 0 when there is no system to show (at the start, after a take-back of the count
    // or an abandon).
    int Equations() const { return System().Equations(); }
    int ValuesTaken() const { return System().Count(); }
    std::string_view Cell(int column, int equation) const;
    // The cell the next value goes to; none while the dialogue waits for the count.
    std::optional<Position> Next() const;
    SolveOutcome Outcome() const { return System().Outcome(); }
    // Unknown m's result text without its padding, when Outcome() is kSolved.
    std::string_view Result(int m) const { return System().Result(m); }
    // Changes whenever a new grid begins: a count taken, the system dropped. A correction, a
    // take-back or a reopen changes the grid, not which one it is.
    std::uint64_t Generation() const { return System().Generation(); }
    // Changes with any change of what the view shows: unchanged, there is nothing to redraw.
    std::uint64_t Revision() const { return System().Revision(); }
    // The corrections in this grid so far, and the value number of the last (0 before any);
    // cells by value number go equation by equation, as PositionOf counts them. A correction
    // of a solved system replaces its outcome and results too.
    int Corrections() const { return System().Corrections(); }
    int LastCorrected() const { return System().LastCorrected(); }

private:
    const EnteredSystem& System() const { return dialogue_.Entered(); }

    const EntryDialogue& dialogue_;
};

} // namespace tebrisol
