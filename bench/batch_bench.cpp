// tebrisol --batch from outside: the largest file of whole systems it takes, solved with the
// output going to a file, against the same values fed to the dialogue with a window that does
// nothing.
// The program is the one built beside this benchmark, run unchanged.
#include "bench/figure_summary.h"
#include "bench/null_window.h"
#include "bench/paired_samples.h"
#include "bench/random_system.h"
#include "dialogue/value_feed.h"
#include "files/text_file_limit.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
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

// Runs `tebrisol --batch input` with its standard output into `output`, in a locale whose
// decimal separator is the point; aborts unless it exits with 0.
void RunProgram(const std::string& input, const std::string& output)
{
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(
        &files, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::string batch = "--batch";
    std::string in = input;
    char* argv[] = { const_cast<char*>(program), batch.data(), in.data(), nullptr };
    std::string locale = "LC_ALL=C.UTF-8";
    char* envp[] = { locale.data(), nullptr };
    pid_t pid = 0;
    if (posix_spawn(&pid, program, &files, nullptr, argv, envp) != 0)
        Fail(std::string("cannot start ") + program);
    posix_spawn_file_actions_destroy(&files);
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        Fail("tebrisol --batch did not exit with 0");
}

void BM_BatchMode(benchmark::State& state)
{
    // As many whole systems of 100 as the size limit takes, and one of 1 (two of 100 in a smoke
    // run).
    const std::vector<std::string> texts = SessionTexts(SystemTexts(Numbers::kDecimals));
    std::string one;
    for (const std::string& t : texts)
        one += t + '\n';
    const std::string last = "1\n2\n4\n";
    const std::size_t room = static_cast<std::size_t>(kMaxTextFileBytes) - last.size();
    const std::size_t systems = SmokeRun() ? 2 : room / one.size();
    std::string text;
    for (std::size_t s = 0; s < systems; ++s)
        text += one;
    text += last;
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
        .max_ratio = 2 });
}

BENCHMARK(BM_BatchMode)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(SmokeRun() ? 1 : 5);

} // namespace

} // namespace tebrisol::bench

int main(int argc, char** argv)
{
    return tebrisol::bench::RunWithSummary(argc, argv, "Tebrisol command-line mode benchmark");
}
