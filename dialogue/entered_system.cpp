// The texts of the system being entered.
#include "dialogue/entered_system.h"

namespace tebrisol {

void EnteredSystem::Start(int n)
{
    n_ = n;
    texts_.clear();
    ends_.clear();
    // Reserves one end per value of an n-equation system, n coefficients and a free term each; for
    // n = 3 that is 12, and for Start(0) it is none.
    ends_.reserve(static_cast<std::size_t>(n) * (n + 1));
    outcome_ = SolveOutcome::kNone;
    results_.clear();
    ++generation_;
    ++revision_;
    corrections_ = 0;
    last_corrected_ = 0;
}

void EnteredSystem::Add(std::string_view text)
{
    texts_.append(text);
    ends_.push_back(texts_.size());
    ++revision_;
}

void EnteredSystem::RemoveLast()
{
    ends_.pop_back();
    // The buffer is cut back to where the new last value ends, or emptied when none is left, so
    // the remaining texts keep their offsets.
    texts_.resize(ends_.empty() ? 0 : ends_.back());
    ++revision_;
}

void EnteredSystem::Correct(int p, std::string_view text)
{
    const std::size_t begin = p > 1 ? ends_[p - 2] : 0;
    const std::size_t end = ends_[p - 1];
    // Value p spans from the end of value p-1 (0 for p = 1) to its own end; e.g. ends {1, 2, 5}
    // with Correct(2, "7.5") replace one byte with three, and the ends become {1, 4, 7}.
    texts_.replace(begin, end - begin, text);
    // Every end from p's on is at least p's old length.
    for (auto e = ends_.begin() + (p - 1); e != ends_.end(); ++e)
        *e = *e - (end - begin) + text.size();
    ++corrections_;
    last_corrected_ = p;
    ++revision_;
}

void EnteredSystem::AddResult(std::string_view text)
{
    results_.emplace_back(text);
    // The outcome turns kSolved only when the n-th result arrives.
    if (static_cast<int>(results_.size()) == n_)
        outcome_ = SolveOutcome::kSolved;
    ++revision_;
}

void EnteredSystem::ClearResults()
{
    outcome_ = SolveOutcome::kNone;
    results_.clear();
    ++revision_;
}

std::string_view EnteredSystem::Text(int p) const
{
    const std::size_t begin = p > 1 ? ends_[p - 2] : 0;
    return std::string_view(texts_).substr(begin, ends_[p - 1] - begin);
}

} // namespace tebrisol
