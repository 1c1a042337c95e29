// The closing summary of a benchmark run: every figure beside its baseline, as a ratio.
#pragma once

#include <benchmark/benchmark.h>

#include <string>

namespace tebrisol::bench {

// True in a short check run (TEBRISOL_BENCH_SMOKE set, as the test suite sets it): each
// benchmark runs once, briefly, to show that it still builds and runs; its figures mean nothing.
bool SmokeRun();

// How long a benchmark measures: at least min_seconds, or one iteration in a smoke run.
template <int MinSeconds> void MeasureFor(benchmark::internal::Benchmark* b)
{
    if (SmokeRun())
        b->Iterations(1);
    else
        b->MinTime(MinSeconds);
}

// One figure. The machines are shared and absolute times drift, so a figure is always
// measured in the same run as its baseline and judged by the ratio between them.
struct Figure {
    std::string name;
    double value = 0;
    std::string baseline_name;
    double baseline = 0;
    std::string unit; // of value and baseline
    // The goal on value / baseline; 0 means the figure is shown for information only.
    double max_ratio = 0;
    // The most that may land, when it differs from the goal (0: none).
    double hard_max_ratio = 0;
    // An absolute goal on the value itself, in unit (0: none).
    double max_value = 0;
};

// Keeps the figure for the summary; a later one of the same name replaces it, so the last
// (longest) run of a benchmark is the one shown.
void Publish(const Figure& figure);

// Prints every published figure with its ratio and, where it has one, whether its goal is
// met or by how much it is missed; to the file at path as well unless path is empty. False
// if that file cannot be written.
bool PrintSummary(const char* title, const std::string& path);

// Removes a --summary=PATH argument and returns PATH ("" if there is none).
std::string TakeSummaryPath(int& argc, char** argv);

// Runs the benchmarks given on the command line, then prints the summary (--summary=PATH
// writes it to PATH as well). Returns the exit status: 0 even when a goal is missed, which the
// summary says in words.
int RunWithSummary(int argc, char** argv, const char* title);

// A field of /proc/<pid>/status in kB (VmRSS, VmHWM), or -1; pid 0 is this process.
long StatusKb(int pid, const char* field);

} // namespace tebrisol::bench
