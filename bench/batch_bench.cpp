// tebrisol --batch from outside: a million values in a file, solved with the output going to a
// file, against the same values fed to the dialogue with a window that does nothing; and its
// peak resident memory over 100 MB of values streamed through a pipe, against 1 MB.
// The program is the one built beside this benchmark, run unchanged.
#include "bench/figure_summary.h"
#include "bench/null_window.h"
#include "bench/paired_samples.h"
#include "bench/random_system.h"
#include "dialogue/value_feed.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace tebrisol::bench {

namespace {

const char* const program = TEBRISOL_PROGRAM;

[[noreturn]] void Fail(const std::string& what)
{
    std::fprintf(stderr, "batch_bench: %s\n", what.c_str());
    std::abort();
}

// One whole N = 100 system of decimals, a value per line.
std::string SystemText()
{
    std::string text;
    for (const std::string& t : SessionTexts(SystemTexts(Numbers::kDecimals)))
        text += t + '\n';
    return text;
}

// Starts `tebrisol --batch input` with the descriptors `files` sets up, in a locale whose
// decimal separator is the point.
pid_t StartProgram(const std::string& input, posix_spawn_file_actions_t& files)
{
    std::string batch = "--batch";
    std::string in = input;
    char* argv[] = { const_cast<char*>(program), batch.data(), in.data(), nullptr };
    std::string locale = "LC_ALL=C.UTF-8";
    char* envp[] = { locale.data(), nullptr };
    pid_t pid = 0;
    if (posix_spawn(&pid, program, &files, nullptr, argv, envp) != 0)
        Fail(std::string("cannot start ") + program);
    posix_spawn_file_actions_destroy(&files);
    return pid;
}

// Waits for it; aborts unless it exits with 0. Returns its peak resident memory in MB.
double WaitForProgram(pid_t pid)
{
    int status = 0;
    rusage usage {};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        Fail("tebrisol --batch did not exit with 0");
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Runs `tebrisol --batch input` with its standard output into `output`.
void RunProgram(const std::string& input, const std::string& output)
{
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(
        &files, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    WaitForProgram(StartProgram(input, files));
}

void BM_BatchMode(benchmark::State& state)
{
    // 99 whole systems of 100 and one of 1: a million values (two of 100 in a smoke run).
    const int systems = SmokeRun() ? 2 : 99;
    const std::string one = SystemText();
    std::string text;
    for (int s = 0; s < systems; ++s)
        text += one;
    text += "1\n2\n4\n";
    const std::vector<std::string_view> values = SplitValues(text, ".");

    const std::filesystem::path dir = std::filesystem::temp_directory_path();
    const std::string input = dir / ("tebrisol-batch-bench-" + std::to_string(getpid()) + ".txt");
    const std::string output = input + ".out";
    std::ofstream(input, std::ios::binary) << text;

    NullWindow null_window;
    PairedSamples samples;
    for (auto _ : state) {
        EntryDialogue dialogue(null_window);
        const double ns = TimePair(
            samples, [&] { RunProgram(input, output); },
            [&] {
                if (FeedValues(dialogue, values).end != FeedOutcome::End::kAll || dialogue.Tag != 0)
                    Fail("the values did not all go through the window that does nothing");
            });
        state.SetIterationTime(ns * 1e-9);
    }
    state.counters["output_MB"] = static_cast<double>(std::filesystem::file_size(output)) / 1e6;
    std::filesystem::remove(input);
    std::filesystem::remove(output);
    Publish({ .name = "tebrisol --batch on a file of " + std::to_string(values.size())
            + " values, output to a file (process start to exit)",
        .value = samples.Subject() * 1e-9,
        .baseline_name = "(the same values through the dialogue with a window that does nothing)",
        .baseline = samples.Baseline() * 1e-9,
        .unit = "s",
        .max_ratio = 1.5 });
}

// Runs `tebrisol --batch -` on `bytes` of whole systems written into its standard input through
// a pipe as it reads them, its output thrown away; returns its peak resident memory in MB.
double PeakMbOverPipe(std::size_t bytes)
{
    const std::string one = SystemText();
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0)
        Fail("no pipe");
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, pipe_ends[0], STDIN_FILENO);
    posix_spawn_file_actions_addclose(&files, pipe_ends[1]);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const pid_t pid = StartProgram("-", files);
    close(pipe_ends[0]);
    for (std::size_t written = 0; written < bytes; written += one.size()) {
        for (std::size_t at = 0; at < one.size();) {
            const ssize_t n = write(pipe_ends[1], one.data() + at, one.size() - at);
            if (n <= 0)
                Fail("tebrisol --batch stopped reading");
            at += static_cast<std::size_t>(n);
        }
    }
    close(pipe_ends[1]);
    return WaitForProgram(pid);
}

void BM_StreamMemory(benchmark::State& state)
{
    // 2 MB in a smoke run, whose figures mean nothing.
    const std::size_t large = SmokeRun() ? 2'000'000 : 100'000'000;
    const std::size_t small = 1'000'000;
    double large_mb = 0;
    double small_mb = 0;
    for (auto _ : state) {
        large_mb = PeakMbOverPipe(large);
        small_mb = PeakMbOverPipe(small);
    }
    Publish({ .name = "Peak resident memory of tebrisol --batch over "
            + std::to_string(large / 1'000'000) + " MB of values through a pipe",
        .value = large_mb,
        .baseline_name = "(the same over 1 MB)",
        .baseline = small_mb,
        .unit = "MB",
        .max_ratio = 1.2 });
}

BENCHMARK(BM_BatchMode)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(SmokeRun() ? 1 : 5);
BENCHMARK(BM_StreamMemory)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

} // namespace tebrisol::bench

int main(int argc, char** argv)
{
    return tebrisol::bench::RunWithSummary(argc, argv, "Tebrisol command-line mode benchmark");
}
