// Core benchmarks: the elimination on the x87 against a plain long double loop and in software
// against the x87, a whole session through the dialogue, a correction after a solve, the result
// text and the real-number conversion.
#include "bench/figure_summary.h"
#include "bench/null_window.h"
#include "bench/paired_samples.h"
#include "bench/random_system.h"
#include "dialogue/entry_dialogue.h"
#include "dialogue/system_view.h"
#include "solver/coefficient_table.h"
#include "solver/number_text.h"
#include "solver/real6.h"
#include "solver/result_text.h"
#include "solver/solve_phase.h"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace tebrisol::bench {

namespace {

// Every comparison below uses X87Extended, as subject or as baseline, so a build without it is
// refused here.
static_assert(TEBRISOL_HAVE_X87, "the benchmarks compare with the x87");

// Which implementation the dialogue computes with in this build.
constexpr const char* kBuildArithmetic
    = std::is_same_v<Extended, SoftExtended> ? "software extended" : "x87 extended";

// Moves a long double into whichever Extended this build uses by copying the x87 form's
// sign-exponent and significand fields, so a software build gets the same bits the x87 would hold.
Extended FromLongDouble(long double v)
{
    const X87Extended x = X87Extended::FromLongDouble(v);
    return Extended::FromBits(x.SignExponent(), x.Significand());
}

// The reverse of FromLongDouble: the bits are read back as an x87 value, so the snprintf baseline
// formats the very number FormatResult is given.
long double ToLongDouble(Extended v)
{
    return X87Extended::FromBits(v.SignExponent(), v.Significand()).Value();
}

// The same layout as the table, [column][equation], with no rounding to Real6 anywhere.
using PlainTable
    = std::array<std::array<long double, CoefficientTable::kEquations>, CoefficientTable::kColumns>;

// The table is indexed from 1 and the plain array from 0, so column c, equation e lands at [c -
// 1][e - 1]; every column up to kColumns is copied, not only the first n + 1.
void LoadPlain(const CoefficientTable& table, PlainTable& plain)
{
    for (int c = 1; c <= CoefficientTable::kColumns; ++c)
        for (int e = 1; e <= CoefficientTable::kEquations; ++e)
            plain[c - 1][e - 1] = table.At(c, e).ToDouble();
}

// The elimination's operations in the same order over the same numbers.
bool PlainEliminate(PlainTable& a, int n)
{
    // Gauss–Jordan over columns 0..n, column n holding the right-hand sides. For n = 1 with
    // a[0][0] = 2 and a[1][0] = 6, the factor is 0.5, the pivot becomes 1 and column 1 ends at 3,
    // the solution.
    for (int i = 0; i < n; ++i) {
        int j = i;
        // Looks down column i from equation i for a nonzero pivot; if even equation n - 1 holds
        // zero, false is returned with the array left partly eliminated.
        while (a[i][j] == 0.0L) {
            if (j == n - 1)
                return false;
            ++j;
        }
        // Swaps equations j and i across every column, the right-hand side included; when j == i
        // each entry is swapped with itself.
        for (int c = 0; c <= n; ++c)
            std::swap(a[c][j], a[c][i]);
        long double factor = 1.0L / a[i][i];
        for (int c = 0; c <= n; ++c)
            a[c][i] *= factor;
        // Clears column i from every other equation, above and below, by adding the pivot equation
        // times minus that equation's entry; after the last i, column n holds the solution.
        for (int k = 0; k < n; ++k) {
            if (k == i)
                continue;
            factor = -a[i][k];
            for (int c = 0; c <= n; ++c)
                a[c][k] += a[c][i] * factor;
        }
    }
    return true;
}

// One elimination of a fresh copy of the table (the copy is not timed).
template <class Table, class Run> auto Eliminating(Table& table, const Table& original, Run run)
{
    // Both tables are captured by reference and must outlive the returned lambda. The copy from
    // the original happens before the clock starts, so each run times only the elimination of
    // fresh numbers, never of a table the previous run already reduced.
    return [&table, &original, run] {
        table = original;
        const auto start = std::chrono::steady_clock::now();
        // DoNotOptimize keeps the result, and ClobberMemory makes the table's writes count before
        // the clock is read again.
        benchmark::DoNotOptimize(run(table));
        benchmark::ClobberMemory();
        return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start)
            .count();
    };
}

// Times two eliminations alternately and publishes the subject's median beside the
// baseline's, in ms.
template <class S, class B>
void PublishEliminations(benchmark::State& state, Figure figure, S subject, B baseline)
{
    PairedSamples samples;
    for (auto _ : state) {
        double s;
        double b;
        // The order of the two runs is taken from SubjectFirst each iteration rather than fixed,
        // so neither side is always the one that runs second.
        if (samples.SubjectFirst()) {
            s = subject();
            b = baseline();
        } else {
            b = baseline();
            s = subject();
        }
        samples.Add(s, b);
        // The time the benchmark reports is the subject's alone; the baseline shows only in the
        // counters and the published figure.
        state.SetIterationTime(s * 1e-9);
    }
    state.counters["baseline_ms"] = samples.Baseline() * 1e-6;
    state.counters["ratio"] = samples.Ratio();
    // Samples are in ns, so times 1e-6 gives ms: a median of 3,500,000 ns publishes as 3.5.
    figure.value = samples.Subject() * 1e-6;
    figure.baseline = samples.Baseline() * 1e-6;
    Publish(figure);
}

void BM_Elimination(benchmark::State& state, Numbers numbers)
{
    // The tables live on the heap; table and plain are the scratch copies each timed run
    // overwrites from the originals.
    auto original = std::make_unique<CoefficientTable>();
    FillTable(SystemTexts(numbers), *original);
    auto original_plain = std::make_unique<PlainTable>();
    LoadPlain(*original, *original_plain);
    auto table = std::make_unique<CoefficientTable>();
    auto plain = std::make_unique<PlainTable>();
    Real6 factor;
    PublishEliminations(state,
        { .name = std::string("Elimination on the x87, N = 100, ") + NumbersName(numbers),
            .value = 0,
            .baseline_name = "(plain long double loop)",
            .baseline = 0,
            .unit = "ms",
            .max_ratio = 1.2,
            .hard_max_ratio = 1.5 },
        Eliminating(*table, *original,
            [&](CoefficientTable& t) { return Eliminate<X87Extended>(t, kN, factor); }),
        Eliminating(*plain, *original_plain, [](PlainTable& t) { return PlainEliminate(t, kN); }));
}

// The same elimination computed by SoftExtended against the x87, over the same table.
void BM_SoftElimination(benchmark::State& state, Numbers numbers)
{
    // Both sides start each run from a copy of the same original, so software and x87 eliminate
    // identical numbers.
    auto original = std::make_unique<CoefficientTable>();
    FillTable(SystemTexts(numbers), *original);
    auto soft = std::make_unique<CoefficientTable>();
    auto hard = std::make_unique<CoefficientTable>();
    Real6 factor;
    PublishEliminations(state,
        { .name = std::string("Elimination in software, N = 100, ") + NumbersName(numbers),
            .value = 0,
            .baseline_name = "(the same elimination on the x87)",
            .baseline = 0,
            .unit = "ms",
            .max_ratio = 2.5,
            .hard_max_ratio = 4.0 },
        Eliminating(*soft, *original,
            [&](CoefficientTable& t) { return Eliminate<SoftExtended>(t, kN, factor); }),
        Eliminating(*hard, *original,
            [&](CoefficientTable& t) { return Eliminate<X87Extended>(t, kN, factor); }));
}

void BM_Session(benchmark::State& state, Numbers numbers)
{
    // The table is filled from the same values the session's texts are made of, so the elimination
    // baseline works on the system the dialogue solves.
    const std::vector<std::string> values = SystemTexts(numbers);
    const std::vector<std::string> texts = SessionTexts(values);
    NullWindow window;
    auto dialogue = std::make_unique<EntryDialogue>(window);
    auto original = std::make_unique<CoefficientTable>();
    FillTable(values, *original);
    auto table = std::make_unique<CoefficientTable>();
    Real6 factor;
    Real6 stored;

    // The entry steps (all but the solving one) against what each must do at least, parse
    // and store; the whole session against the elimination alone.
    const std::vector<std::string> entry_texts(texts.begin(), texts.end() - 1);
    // The last text is kept apart: its step, fed through RunSession, is the one that solves, and
    // it is timed apart from the entry steps.
    const std::vector<std::string> last_text(texts.end() - 1, texts.end());
    PairedSamples entry;
    PairedSamples whole;
    for (auto _ : state) {
        double entry_ns = 0;
        double last_ns = 0;
        double parse_ns = 0;
        double eliminate_ns = 0;
        // Entry steps go in one at a time by pointing the window's input at each text before Step;
        // the dialogue is reused across iterations.
        const auto session = [&] {
            entry_ns = ElapsedNs([&] {
                for (const std::string& text : entry_texts) {
                    window.input = &text;
                    dialogue->Step();
                }
            });
            last_ns = ElapsedNs([&] { RunSession(window, *dialogue, last_text); });
        };
        const auto baselines = [&] {
            parse_ns = ElapsedNs([&] {
                // Parses every value but the last and stores it in a Real6, the least an entry
                // step must do; the dereference takes each parse to succeed.
                for (std::size_t p = 0; p + 1 < values.size(); ++p)
                    stored.Store(*ParseRealNumber(values[p], "."));
                benchmark::DoNotOptimize(stored);
            });
            *table = *original;
            // The table was reset from the original before the clock started, as Eliminating does.
            eliminate_ns = ElapsedNs([&] {
                benchmark::DoNotOptimize(Eliminate(*table, kN, factor));
                benchmark::ClobberMemory();
            });
        };
        if (whole.SubjectFirst()) {
            session();
            baselines();
        } else {
            baselines();
            session();
        }
        // Per-step comparison: the entry steps' total over their count against the parsing total
        // over the number of values parsed, so both sides are times per item.
        entry.Add(entry_ns / static_cast<double>(entry_texts.size()),
            parse_ns / static_cast<double>(values.size() - 1));
        // Whole-session comparison: every step, the solving one included, against the elimination
        // alone.
        whole.Add(entry_ns + last_ns, eliminate_ns);
        state.SetIterationTime((entry_ns + last_ns) * 1e-9);
    }
    const std::string what = NumbersName(numbers);
    // ns times 1e-3 gives microseconds for the step time; times 1e-6 gives ms for the elimination.
    state.counters["per_step_us"] = entry.Subject() * 1e-3;
    state.counters["elimination_ms"] = whole.Baseline() * 1e-6;
    Publish(
        { .name = std::string("Whole N = 100 session through the dialogue with a window that does "
                              "nothing, 10,101 steps and the solve, ")
                + kBuildArithmetic + ", " + what,
            .value = whole.Subject() * 1e-6,
            .baseline_name = "(the elimination alone)",
            .baseline = whole.Baseline() * 1e-6,
            .unit = "ms",
            .max_value = 20 });
    Publish({ .name = std::string("Time per step of that session (the 10,100 steps before the "
                                  "solving one), ")
            + kBuildArithmetic + ", " + what,
        .value = entry.Subject() * 1e-3,
        .baseline_name = "(parsing and storing the text alone)",
        .baseline = entry.Baseline() * 1e-3,
        .unit = "us" });
}

// A correction of a solved N = 100 system, which solves it again, against the last value's
// step of the same system typed. The corrected value is the first, whose text has all the
// others' after it; it turns between its own text and another, so each solve is a new one.
void BM_CorrectionAfterSolve(benchmark::State& state, Numbers numbers)
{
    const std::vector<std::string> values = SystemTexts(numbers);
    const std::vector<std::string> texts = SessionTexts(values);
    const std::vector<std::string> entry_texts(texts.begin(), texts.end() - 1);
    const std::vector<std::string> last_text(texts.end() - 1, texts.end());
    // Round 0 corrects the first value to the text "1", round 1 back to its own text, round 2 to
    // "1" again, and so on.
    const std::string texts_of_the_first[] = { "1", values.front() };
    NullWindow window;
    auto corrected = std::make_unique<EntryDialogue>(window);
    // This dialogue is brought to a solved system once, untimed; every timed correction starts
    // from there.
    RunSession(window, *corrected, texts);
    auto typed = std::make_unique<EntryDialogue>(window);

    PairedSamples samples;
    std::size_t round = 0;
    for (auto _ : state) {
        // The typed side's entry steps run outside the timing, so only its solving step is
        // compared with the correction.
        for (const std::string& text : entry_texts) {
            window.input = &text;
            typed->Step();
        }
        const std::string& text = texts_of_the_first[round++ % 2];
        const double ns = TimePair(
            samples,
            [&] {
                corrected->Correct({ 1, 1 }, text);
            },
            [&] { RunSession(window, *typed, last_text); });
        // A correction that left the system unsolved would time something else, so the run aborts.
        if (SystemView(*corrected).Outcome() != SolveOutcome::kSolved)
            std::abort();
        state.SetIterationTime(ns * 1e-9);
    }
    state.counters["ratio"] = samples.Ratio();
    Publish({ .name = std::string("Correction of a solved N = 100 system, solved again, ")
            + kBuildArithmetic + ", " + NumbersName(numbers),
        .value = samples.Subject() * 1e-6,
        .baseline_name = "(the last value's step of the system typed)",
        .baseline = samples.Baseline() * 1e-6,
        .unit = "ms",
        .max_ratio = 1.2 });
}

// Results as the listing meets them, plus a spread of magnitudes and signs below 2^120.
std::vector<Extended> ResultValues()
{
    std::vector<Extended> values;
    for (Numbers numbers : { Numbers::kSmallIntegers, Numbers::kDecimals }) {
        auto table = std::make_unique<CoefficientTable>();
        FillTable(SystemTexts(numbers), *table);
        Real6 factor;
        Eliminate(*table, kN, factor);
        // The solutions are read from column kN + 1, equations 1 to kN, after each system is
        // eliminated.
        for (int m = 1; m <= kN; ++m)
            values.push_back(table->At(kN + 1, m).Load());
    }
    // A fixed seed gives the same 200 values every run. Each is 10 raised to an exponent drawn
    // from [-6, 30), negative for odd i, so i = 1 with exponent 2 gives -100; it then passes
    // through Real6 before being loaded as Extended.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> exponent(-6, 30);
    for (int i = 0; i < 200; ++i) {
        const long double v = std::pow(10.0L, exponent(random)) * (i % 2 ? -1 : 1);
        values.push_back(Real6::From(FromLongDouble(v)).Load());
    }
    return values;
}

// Times the subject against the baseline, each over the same count of items, and publishes
// the time per item.
template <class S, class B>
void PublishPerItem(benchmark::State& state, std::string name, std::string baseline_name,
    double count, const S& subject, const B& baseline)
{
    PairedSamples samples;
    for (auto _ : state)
        state.SetIterationTime(TimePair(samples, subject, baseline) * 1e-9);
    state.counters["ratio"] = samples.Ratio();
    Publish({ .name = std::move(name),
        .value = samples.Subject() / count,
        .baseline_name = std::move(baseline_name),
        .baseline = samples.Baseline() / count,
        .unit = "ns" });
}

void BM_FormatResult(benchmark::State& state)
{
    const std::vector<Extended> values = ResultValues();
    std::vector<long double> plain_values;
    // Converted up front, so the baseline's timing holds only the formatting, not the bit copy.
    for (const Extended& v : values)
        plain_values.push_back(ToLongDouble(v));
    PublishPerItem(
        state, "Result text per value", "(snprintf \"%15.5Lf\")",
        static_cast<double>(values.size()),
        [&] {
            for (const Extended& v : values)
                benchmark::DoNotOptimize(FormatResult(v));
        },
        [&] {
            char text[64];
            for (long double v : plain_values) {
                std::snprintf(text, sizeof text, "%15.5Lf", v);
                benchmark::DoNotOptimize(text);
            }
        });
}

std::vector<std::string> RealTexts()
{
    std::vector<std::string> texts = SystemTexts(Numbers::kDecimals);
    // 1000 decimals, then 1000 small integers (so that list must hold at least 1000), then 100
    // copies of each of seven further texts, 2700 in all.
    texts.resize(1000);
    const std::vector<std::string> integers = SystemTexts(Numbers::kSmallIntegers);
    texts.insert(texts.end(), integers.begin(), integers.begin() + 1000);
    for (const char* t : { "1e-40", "-2.5E+17", "123456.789", "0.000005", "1.7e38", "+.5", "42" })
        texts.insert(texts.end(), 100, t);
    return texts;
}

void BM_RealNumberText(benchmark::State& state)
{
    const std::vector<std::string> texts = RealTexts();
    PublishPerItem(
        state, "Real-number conversion per text", "(strtold in the C locale)",
        static_cast<double>(texts.size()),
        [&] {
            for (const std::string& t : texts)
                benchmark::DoNotOptimize(ParseRealNumber(t, "."));
        },
        [&] {
            // strtold's end pointer and errno are not read: only the conversion's time matters
            // here.
            for (const std::string& t : texts) {
                char* end;
                benchmark::DoNotOptimize(std::strtold(t.c_str(), &end));
            }
        });
}

// Each capture runs the function with one kind of numbers; with manual time, only what the
// function passes to SetIterationTime counts.
BENCHMARK_CAPTURE(BM_Elimination, small_integers, Numbers::kSmallIntegers)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Apply(MeasureFor<1>);
BENCHMARK_CAPTURE(BM_Elimination, decimals, Numbers::kDecimals)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Apply(MeasureFor<1>);
BENCHMARK_CAPTURE(BM_SoftElimination, small_integers, Numbers::kSmallIntegers)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Apply(MeasureFor<1>);
BENCHMARK_CAPTURE(BM_SoftElimination, decimals, Numbers::kDecimals)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Apply(MeasureFor<1>);
BENCHMARK_CAPTURE(BM_Session, small_integers, Numbers::kSmallIntegers)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Apply(MeasureFor<1>);
BENCHMARK_CAPTURE(BM_Session, decimals, Numbers::kDecimals)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Apply(MeasureFor<1>);
BENCHMARK_CAPTURE(BM_CorrectionAfterSolve, decimals, Numbers::kDecimals)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Apply(MeasureFor<1>);
BENCHMARK(BM_FormatResult)->UseManualTime()->Unit(benchmark::kMicrosecond)->Apply(MeasureFor<1>);
BENCHMARK(BM_RealNumberText)->UseManualTime()->Unit(benchmark::kMicrosecond)->Apply(MeasureFor<1>);

} // namespace

} // namespace tebrisol::bench

int main(int argc, char** argv)
{
    return tebrisol::bench::RunWithSummary(argc, argv, "Tebrisol core benchmarks");
}
