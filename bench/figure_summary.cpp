// Collects the published figures and prints them after the benchmarks have run.
#include "bench/figure_summary.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace tebrisol::bench {

namespace {

// A function-local static, built on the first call and shared by Publish and PrintAll, so figures
// keep the order in which their names were first published.
std::vector<Figure>& Figures()
{
    static std::vector<Figure> figures;
    return figures;
}

// "met", or by how much it falls short of each limit.
std::string Verdict(double measured, double goal, double hard_limit)
{
    char text[160];
    if (measured <= goal)
        return "met";
    // The shortfall is measured against the goal: a measured 1.25 against a goal of 1 gives
    // "MISSED by 25%".
    std::snprintf(text, sizeof text, "MISSED by %.0f%%", (measured / goal - 1) * 100);
    std::string verdict = text;
    // A hard_limit of 0 means no second limit, which is how Print asks for absolute goals;
    // otherwise a second clause compares the same measurement with that limit.
    if (hard_limit > 0) {
        if (measured <= hard_limit)
            verdict += ", within the limit";
        else {
            std::snprintf(
                text, sizeof text, ", over the limit by %.0f%%", (measured / hard_limit - 1) * 100);
            verdict += text;
        }
    }
    return verdict;
}

void Print(std::FILE* out, const Figure& f)
{
    // A baseline of 0 or below gives ratio 0 rather than a division by zero.
    const double ratio = f.baseline > 0 ? f.value / f.baseline : 0;
    std::fprintf(out, "%s\n    %.4g %s  vs  %.4g %s %s:  ratio %.3f\n", f.name.c_str(), f.value,
        f.unit.c_str(), f.baseline, f.unit.c_str(), f.baseline_name.c_str(), ratio);
    // The ratio goal and the absolute goal are checked independently, so one figure may print two
    // goal lines.
    if (f.max_ratio > 0) {
        std::fprintf(out, "    goal: ratio at most %.2f", f.max_ratio);
        if (f.hard_max_ratio > 0)
            std::fprintf(out, " (%.2f at most may land)", f.hard_max_ratio);
        std::fprintf(out, ": %s\n", Verdict(ratio, f.max_ratio, f.hard_max_ratio).c_str());
    }
    if (f.max_value > 0) {
        std::fprintf(out, "    goal: under %.4g %s: %s\n", f.max_value, f.unit.c_str(),
            Verdict(f.value, f.max_value, 0).c_str());
    }
    if (f.max_ratio <= 0 && f.max_value <= 0)
        std::fprintf(out, "    no goal; for comparison\n");
}

void PrintAll(std::FILE* out, const char* title)
{
    std::fprintf(out, "\n== %s: each figure beside its baseline from the same run ==\n", title);
    for (const Figure& f : Figures())
        Print(out, f);
    std::fflush(out);
}

} // namespace

bool SmokeRun()
{
    // The environment is read once, on the first call; setting the variable later in the process
    // has no effect.
    static const bool smoke = std::getenv("TEBRISOL_BENCH_SMOKE") != nullptr;
    return smoke;
}

void Publish(const Figure& figure)
{
    // A figure with a known name is overwritten where it stands, so replacing it keeps its place
    // in the summary.
    for (Figure& f : Figures()) {
        if (f.name == figure.name) {
            f = figure;
            return;
        }
    }
    Figures().push_back(figure);
}

std::string TakeSummaryPath(int& argc, char** argv)
{
    constexpr std::string_view kOption = "--summary=";
    std::string path;
    // argv is compacted in place from index 1, keeping the program name; if --summary= appears
    // more than once, the last one wins.
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg.starts_with(kOption))
            path = arg.substr(kOption.size());
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    return path;
}

int RunWithSummary(int argc, char** argv, const char* title)
{
    // The option must be stripped before benchmark::Initialize, which would otherwise report it as
    // unrecognized and make the run fail.
    const std::string summary_path = TakeSummaryPath(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The exit status depends only on writing the summary file, never on whether goals were met.
    return PrintSummary(title, summary_path) ? 0 : 1;
}

bool PrintSummary(const char* title, const std::string& path)
{
    PrintAll(stdout, title);
    if (path.empty())
        return true;
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file)
        return false;
    PrintAll(file, title);
    return std::fclose(file) == 0;
}

long StatusKb(int pid, const char* field)
{
    const std::string path
        = pid == 0 ? std::string("/proc/self/status") : "/proc/" + std::to_string(pid) + "/status";
    std::FILE* file = std::fopen(path.c_str(), "r");
    if (!file)
        return -1;
    const std::string prefix = std::string(field) + ":";
    char line[256];
    long kb = -1;
    while (std::fgets(line, sizeof line, file)) {
        if (std::string_view(line).starts_with(prefix)) {
            // strtol skips the spaces after the colon and stops at " kB", so "VmRSS:    1234 kB"
            // yields 1234.
            kb = std::strtol(line + prefix.size(), nullptr, 10);
            // Only the first line with the prefix counts; a missing field or unreadable file
            // leaves -1.
            break;
        }
    }
    std::fclose(file);
    return kb;
}

} // namespace tebrisol::bench
