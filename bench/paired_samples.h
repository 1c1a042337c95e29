// Timing a subject and its baseline alternately, so that drift affects both alike.
#pragma once

#include <algorithm>
#include <chrono>
#include <vector>

namespace tebrisol::bench {

template <class F> double ElapsedNs(F&& f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::nano>(end - start).count();
}

// Medians rather than means: a shared machine adds rare long stalls, not a steady offset.
inline double Median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    const auto middle = v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2);
    std::nth_element(v.begin(), middle, v.end());
    return *middle;
}

class PairedSamples {
public:
    void Add(double subject, double baseline)
    {
        subject_.push_back(subject);
        baseline_.push_back(baseline);
    }
    double Subject() const { return Median(subject_); }
    double Baseline() const { return Median(baseline_); }
    double Ratio() const { return Baseline() > 0 ? Subject() / Baseline() : 0; }
    // Which of the pair runs first this time; alternating cancels any warm-cache advantage.
    bool SubjectFirst() const { return subject_.size() % 2 == 0; }

private:
    std::vector<double> subject_;
    std::vector<double> baseline_;
};

// Runs both once, in the order the samples ask for, records the two times and returns the
// subject's.
template <class S, class B> double TimePair(PairedSamples& samples, S&& subject, B&& baseline)
{
    double s;
    double b;
    if (samples.SubjectFirst()) {
        s = ElapsedNs(subject);
        b = ElapsedNs(baseline);
    } else {
        b = ElapsedNs(baseline);
        s = ElapsedNs(subject);
    }
    samples.Add(s, b);
    return s;
}

} // namespace tebrisol::bench
