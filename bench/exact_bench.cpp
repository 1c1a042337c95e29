// The exact answer of a random N = 100 system of 5-decimal values, through the worker as the
// program gets it and computed in this process alone, against the core's whole N = 100 session
// of the same texts.
#include "bench/figure_summary.h"
#include "bench/null_window.h"
#include "bench/paired_samples.h"
#include "dialogue/entry_dialogue.h"
#include "exact/exact_client.h"
#include "exact/exact_solver.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace tebrisol::bench {
namespace {

constexpr int kN = 100;

// -99.99999 .. 99.99999, five decimals; fixed seed.
std::vector<std::string> FiveDecimalTexts()
{
    std::mt19937 random(2026);
    std::uniform_int_distribution<long> units(-9999999, 9999999);
    std::vector<std::string> texts;
    for (int p = 0; p < kN * (kN + 1); ++p) {
        const long v = units(random);
        char text[32];
        std::snprintf(text, sizeof text, "%s%ld.%05ld", v < 0 ? "-" : "", std::labs(v) / 100000,
            std::labs(v) % 100000);
        texts.emplace_back(text);
    }
    return texts;
}

// The session's typed system, as the exact answer gets it.
TypedSystem SolvedSystem(
    NullWindow& window, EntryDialogue& dialogue, const std::vector<std::string>& texts)
{
    RunSession(window, dialogue, texts);
    TypedSystem system = TypedSystemOf(dialogue.Entered(), ".");
    if (system.program != SolveOutcome::kSolved) {
        std::fputs("exact_bench: the random system is not solved\n", stderr);
        std::abort();
    }
    return system;
}

// Times the subject against the session and publishes both; max_ratio 0 for information only.
template <class S>
void PublishAgainstSession(benchmark::State& state, std::string name, double max_ratio, S subject)
{
    const std::vector<std::string> texts = SessionTexts(FiveDecimalTexts());
    NullWindow window;
    auto dialogue = std::make_unique<EntryDialogue>(window);
    const TypedSystem system = SolvedSystem(window, *dialogue, texts);
    PairedSamples samples;
    for (auto _ : state) {
        const double s = TimePair(
            samples, [&] { subject(system); }, [&] { RunSession(window, *dialogue, texts); });
        state.SetIterationTime(s * 1e-9);
    }
    state.counters["session_ms"] = samples.Baseline() * 1e-6;
    state.counters["ratio"] = samples.Ratio();
    Publish({ .name = std::move(name),
        .value = samples.Subject() * 1e-6,
        .baseline_name = "(the core's whole session of the same texts, 10,101 steps and the solve)",
        .baseline = samples.Baseline() * 1e-6,
        .unit = "ms",
        .max_ratio = max_ratio });
}

void BM_ExactThroughWorker(benchmark::State& state)
{
    ExactClient client;
    PublishAgainstSession(state,
        "Exact answer of a random N = 100 system of 5-decimal values, through the worker that "
        "waits "
        "in reserve (hand-over, solve, check, texts, reading the answer)",
        3, [&](const TypedSystem& system) {
            if (client.Compute(system).kind != ExactKind::kUnique) {
                std::fputs("exact_bench: the worker gave no unique solution\n", stderr);
                std::abort();
            }
        });
}

// Each time a new client, whose worker is started there and then (the first solve of a window).
void BM_ExactColdWorker(benchmark::State& state)
{
    std::optional<ExactClient> client;
    PublishAgainstSession(state,
        "The same through a worker started for it (the first computation of a client)", 0,
        [&](const TypedSystem& system) {
            client.emplace();
            auto answer = client->Compute(system);
            benchmark::DoNotOptimize(answer);
        });
}

void BM_ExactInProcess(benchmark::State& state)
{
    PublishAgainstSession(state, "The same exact answer computed in this process alone (no worker)",
        0, [](const TypedSystem& system) {
            auto answer = SolveExactly(system);
            benchmark::DoNotOptimize(answer);
        });
}

BENCHMARK(BM_ExactThroughWorker)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Apply(MeasureFor<2>);
BENCHMARK(BM_ExactColdWorker)->UseManualTime()->Unit(benchmark::kMillisecond)->Apply(MeasureFor<2>);
BENCHMARK(BM_ExactInProcess)->UseManualTime()->Unit(benchmark::kMillisecond)->Apply(MeasureFor<2>);

} // namespace
} // namespace tebrisol::bench

int main(int argc, char** argv)
{
    return tebrisol::bench::RunWithSummary(argc, argv, "Tebrisol exact answer benchmarks");
}
