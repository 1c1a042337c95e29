// extended_soak: compares SoftExtended with the x87 on random operands, operation by
// operation, and prints how many were compared and how many differed.
//
// Usage: extended_soak [COUNT [SEED]]   COUNT operands per operation and range (100000000)
#include "soak/operands.h"
#include "solver/real6.h"
#include "solver/soft_extended.h"
#include "solver/x87_extended.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using tebrisol::Real6;
using tebrisol::SoftExtended;
using tebrisol::X87Extended;
using tebrisol::soak::Random;

// Copies the raw sign-and-exponent word and the 64-bit significand, so the x87 side receives
// exactly the same encoding as the software side, including subnormals and NaN payloads.
X87Extended Hard(SoftExtended x)
{
    return X87Extended::FromBits(x.SignExponent(), x.Significand());
}

// Compares raw fields rather than using ==, so +0 against -0 counts as a difference, and two NaNs
// can match at all.
bool Same(SoftExtended soft, X87Extended hard)
{
    // Every NaN the x87 makes is compared bit for bit as well.
    return soft.SignExponent() == hard.SignExponent() && soft.Significand() == hard.Significand();
}

// Prints both operands and both results as hex sign-and-exponent word plus significand; callers
// without a second operand or a numeric result pass a again for those slots.
void Report(const char* what, SoftExtended a, SoftExtended b, SoftExtended soft, X87Extended hard)
{
    std::fprintf(stderr,
        "%s: %04x %016" PRIx64 " , %04x %016" PRIx64 " -> soft %04x %016" PRIx64
        " x87 %04x %016" PRIx64 "\n",
        what, a.SignExponent(), a.Significand(), b.SignExponent(), b.Significand(),
        soft.SignExponent(), soft.Significand(), hard.SignExponent(), hard.Significand());
}

// Totals for one job. Only CompareBinary classifies results through Count; the order, store and
// widening checks bump compared directly, so their class counts stay zero.
struct Tally {
    std::uint64_t compared = 0;
    std::uint64_t differed = 0;
    // What the results were, to show that the draw reaches the edges.
    std::uint64_t subnormal = 0;
    std::uint64_t zero = 0;
    std::uint64_t infinite = 0;
    std::uint64_t nan = 0;

    // The order of tests matters: NaN and infinity are taken first, and once zero is excluded, an
    // exponent field of 0 leaves only subnormal encodings.
    void Count(SoftExtended result)
    {
        ++compared;
        if (result.IsNan())
            ++nan;
        else if (result.IsInf())
            ++infinite;
        else if (result.IsZero())
            ++zero;
        else if ((result.SignExponent() & 0x7FFF) == 0)
            ++subnormal;
    }
};

// Draws count pairs of operands and counts those on which check(a, b, tally, report) finds
// the two implementations apart; it prints the first few (report set).
template <class Draw, class Check>
Tally Compare(std::uint64_t count, std::uint64_t seed, Draw draw, Check check)
{
    Random random(seed);
    Tally tally;
    for (std::uint64_t i = 0; i < count; ++i) {
        SoftExtended a;
        SoftExtended b;
        draw(random, a, b);
        // check returns true when the two agree; report stays true only while fewer than 10
        // differences are counted, so at most the first ten are printed.
        if (!check(a, b, tally, tally.differed < 10))
            ++tally.differed;
    }
    return tally;
}

// A binary operation on both types, with the same operands.
template <class Draw, class Op>
Tally CompareBinary(const char* what, std::uint64_t count, std::uint64_t seed, Draw draw, Op op)
{
    return Compare(
        count, seed, draw, [&](SoftExtended a, SoftExtended b, Tally& tally, bool report) {
            const SoftExtended s = op(a, b);
            const X87Extended h = op(Hard(a), Hard(b));
            // Only the software result is classified; when the two differ, the class counts still
            // follow the software side.
            tally.Count(s);
            if (Same(s, h))
                return true;
            if (report)
                Report(what, a, b, s, h);
            return false;
        });
}

// The order of two values.
int Order(std::partial_ordering o)
{
    if (o == std::partial_ordering::less)
        return -1;
    if (o == std::partial_ordering::greater)
        return 1;
    // Anything else is unordered, as when either side is a NaN; it maps to 2, so both
    // implementations must call the pair unordered.
    return o == std::partial_ordering::equivalent ? 0 : 2;
}

template <class Draw> Tally CompareOrder(std::uint64_t count, std::uint64_t seed, Draw draw)
{
    return Compare(
        count, seed, draw, [](SoftExtended a, SoftExtended b, Tally& tally, bool report) {
            ++tally.compared;
            // Both <=> and == are checked because they are separate operators on each type, and
            // either one could disagree on its own.
            if (Order(a <=> b) == Order(Hard(a) <=> Hard(b)) && (a == b) == (Hard(a) == Hard(b)))
                return true;
            if (report)
                Report("compare", a, b, a, Hard(a));
            return false;
        });
}

// Reports whether Store threw FloatingPointOverflow; any other exception propagates. The target
// keeps whatever Store left in it.
template <class E> bool Overflows(Real6& target, E value)
{
    try {
        target.Store(value);
    } catch (const tebrisol::FloatingPointOverflow&) {
        return true;
    }
    return false;
}

// The store into Real6 by both routes: the same bytes, or the same overflow.
template <class Draw> Tally CompareStore(std::uint64_t count, std::uint64_t seed, Draw draw)
{
    // Only a is stored; the second operand of each drawn pair goes unused.
    return Compare(count, seed, draw, [](SoftExtended a, SoftExtended, Tally& tally, bool report) {
        Real6 soft;
        Real6 hard;
        const bool soft_overflow = Overflows(soft, a);
        const bool hard_overflow = Overflows(hard, Hard(a));
        ++tally.compared;
        // Bytes are compared even when both sides overflowed, so whatever a failed Store leaves in
        // the target must also match.
        if (soft_overflow == hard_overflow && soft.ToBytes() == hard.ToBytes())
            return true;
        if (report)
            Report("store", a, a, a, Hard(a));
        return false;
    });
}

// Draws Real6 values directly rather than pairs of extended operands, so it does not go through
// Compare; each one is widened by both implementations.
Tally CompareWidening(std::uint64_t count, std::uint64_t seed)
{
    Random random(seed);
    Tally tally;
    for (std::uint64_t i = 0; i < count; ++i) {
        const Real6 r = tebrisol::soak::RandomReal6(random);
        ++tally.compared;
        const SoftExtended s = r.LoadAs<SoftExtended>();
        const X87Extended h = r.LoadAs<X87Extended>();
        if (!Same(s, h)) {
            // The post-increment prints the first ten differences: the check sees 0 through 9.
            if (tally.differed++ < 10)
                Report("widen", s, s, s, h);
        }
    }
    return tally;
}

// run is already bound to its seed; result is written by the single worker that claims the job.
struct Job {
    std::string name;
    std::function<Tally()> run;
    Tally result;
};

} // namespace

int main(int argc, char** argv)
{
    // With no argument, COUNT defaults to 100000000 draws per job; strtoull gives 0 for text that
    // is not a number.
    const std::uint64_t count = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 100000000;
    // The seed is printed in the report, so a run that found a difference can be repeated exactly.
    const std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 20261216;
    namespace soak = tebrisol::soak;

    // These generic lambdas let one CompareBinary call apply the same operator to both types.
    const auto add = [](auto a, auto b) { return a + b; };
    const auto subtract = [](auto a, auto b) { return a - b; };
    const auto multiply = [](auto a, auto b) { return a * b; };
    const auto divide = [](auto a, auto b) { return a / b; };

    using Draw = void (*)(Random&, SoftExtended&, SoftExtended&);
    struct Range {
        const char* name;
        Draw draw;
    };
    const Range ranges[]
        = { { "full range", soak::DrawFullRange }, { "the core's range", soak::DrawCoreRange } };

    // Each job its own stream of operands, so the figures do not depend on the thread count.
    std::vector<Job> jobs;
    std::uint64_t stream = seed;
    const auto add_job = [&](std::string name, std::function<Tally(std::uint64_t)> run) {
        // Seeds depend only on the order in which jobs are added: the first job gets (seed + 1)
        // times the constant, modulo 2^64. The thread schedule cannot change the figures.
        const std::uint64_t job_seed = ++stream * 0x9E3779B97F4A7C15;
        jobs.push_back({ std::move(name), [run, job_seed] { return run(job_seed); }, {} });
    };
    // Six jobs for each of the two ranges plus the widening job makes 13 jobs in all.
    for (const Range& range : ranges) {
        const std::string suffix = std::string(", ") + range.name;
        const Draw d = range.draw;
        add_job("add" + suffix,
            [=](std::uint64_t s) { return CompareBinary("add", count, s, d, add); });
        add_job("subtract" + suffix,
            [=](std::uint64_t s) { return CompareBinary("subtract", count, s, d, subtract); });
        add_job("multiply" + suffix,
            [=](std::uint64_t s) { return CompareBinary("multiply", count, s, d, multiply); });
        add_job("divide" + suffix,
            [=](std::uint64_t s) { return CompareBinary("divide", count, s, d, divide); });
        add_job("compare" + suffix, [=](std::uint64_t s) { return CompareOrder(count, s, d); });
        add_job("store into Real6" + suffix,
            [=](std::uint64_t s) { return CompareStore(count, s, d); });
    }
    add_job("widening from Real6", [=](std::uint64_t s) { return CompareWidening(count, s); });

    // The jobs are independent; two threads for the two cores of the machines this runs on.
    const unsigned threads = std::max(1u, std::min(2u, std::thread::hardware_concurrency()));
    std::vector<std::thread> pool;
    std::size_t next = 0;
    std::mutex lock;
    for (unsigned t = 0; t < threads; ++t) {
        pool.emplace_back([&] {
            for (;;) {
                std::size_t mine;
                {
                    std::lock_guard<std::mutex> guard(lock);
                    // The lock guards only the index of the next job. Each job runs outside the
                    // lock, so the two threads work in parallel.
                    if (next == jobs.size())
                        return;
                    mine = next++;
                }
                // Each job's result is written by exactly one thread and read only after the joins
                // below, so the writes need no lock.
                jobs[mine].result = jobs[mine].run();
            }
        });
    }
    for (auto& t : pool)
        t.join();

    std::uint64_t differed = 0;
    std::printf("SoftExtended against the x87, seed %" PRIu64 ":\n", seed);
    for (const Job& job : jobs) {
        const Tally& t = job.result;
        std::printf("  %-36s %11" PRIu64 " compared, %" PRIu64 " differed", job.name.c_str(),
            t.compared, t.differed);
        // Prints the class counts only where they were gathered, which is the binary operations.
        if (t.subnormal + t.zero + t.infinite + t.nan > 0) {
            std::printf("  (results: %" PRIu64 " subnormal, %" PRIu64 " zero, %" PRIu64
                        " infinite, %" PRIu64 " NaN)",
                t.subnormal, t.zero, t.infinite, t.nan);
        }
        std::printf("\n");
        differed += job.result.differed;
    }
    // The exit code is nonzero if any job found a single difference.
    return differed == 0 ? 0 : 1;
}
