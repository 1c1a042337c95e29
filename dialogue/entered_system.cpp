// The texts of the system being entered.
#include "dialogue/entered_system.h"

namespace tebrisol {

void EnteredSystem::Start(int n)
{
    n_ = n;
    texts_.clear();
    ends_.clear();
    ends_.reserve(static_cast<std::size_t>(n) * (n + 1));
    outcome_ = SolveOutcome::kNone;
    results_.clear();
    ++generation_;
}

void EnteredSystem::Add(std::string_view text)
{
    texts_.append(text);
    ends_.push_back(texts_.size());
}

void EnteredSystem::RemoveLast()
{
    ends_.pop_back();
    texts_.resize(ends_.empty() ? 0 : ends_.back());
}

void EnteredSystem::AddResult(std::string_view text)
{
    results_.emplace_back(text);
    if (static_cast<int>(results_.size()) == n_)
        outcome_ = SolveOutcome::kSolved;
}

std::string_view EnteredSystem::Text(int p) const
{
    const std::size_t begin = p > 1 ? ends_[p - 2] : 0;
    return std::string_view(texts_).substr(begin, ends_[p - 1] - begin);
}

} // namespace tebrisol
