// dialogue/: the entry dialogue, plain C++20 without Qt: one step per value, taking back and
// abandoning, the system as typed and its read-only view, a batch of values fed one step each,
// the program's texts, and the window operations it acts through.
//
// The system being entered, as the user typed it: what taking a value back and the table of
// the system need, which the coefficient table alone cannot give.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tebrisol {

enum class SolveOutcome {
    kNone, // not solved (yet, or the elimination overflowed)
    kSolved, // every unknown has its result text
    kUndefined, // the solution is undefined
};

// The texts of the values taken so far, in the order they were taken (equation by equation),
// each as the log echoes it; after a solve, the outcome and each unknown's result text,
// trimmed. Taking the last value off is constant time: the texts share one buffer.
class EnteredSystem {
public:
    // An empty system of n equations; 0 means there is none. Storage is kept for the next.
    void Start(int n);
    void Add(std::string_view text);
    // Forgets the last value's text; there must be one.
    void RemoveLast();
    // Replaces the text of value p, 1..Count(). Linear in the texts after it.
    void Correct(int p, std::string_view text);
    void AddResult(std::string_view text);
    void SetUndefined()
    {
        outcome_ = SolveOutcome::kUndefined;
        ++revision_;
    }
    // Back to kNone, for a solve again or a reopened system.
    void ClearResults();

    int Equations() const { return n_; }
    int Count() const { return static_cast<int>(ends_.size()); }
    // Value number p, 1..Count().
    std::string_view Text(int p) const;
    // kSolved once AddResult() has given every unknown its text.
    SolveOutcome Outcome() const { return outcome_; }
    // Unknown m, 1..n, once solved.
    std::string_view Result(int m) const { return results_[m - 1]; }
    // Changes at every Start(), so that a reader can tell a new system from a changed one.
    std::uint64_t Generation() const { return generation_; }
    // Changes at every change of anything above, Start() included: a reader that has seen
    // this revision has nothing to bring up to date.
    std::uint64_t Revision() const { return revision_; }
    // The corrections since Start(), and the value number of the last one (0 before any), so
    // that a reader that missed only one can update one cell.
    int Corrections() const { return corrections_; }
    int LastCorrected() const { return last_corrected_; }

private:
    int n_ = 0;
    std::string texts_;
    std::vector<std::size_t> ends_; // where each value's text ends in texts_
    SolveOutcome outcome_ = SolveOutcome::kNone;
    std::vector<std::string> results_;
    std::uint64_t generation_ = 0;
    std::uint64_t revision_ = 0;
    int corrections_ = 0;
    int last_corrected_ = 0;
};

} // namespace tebrisol
