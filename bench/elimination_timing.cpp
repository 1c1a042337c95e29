// elimination_timing: the N = 100 elimination timed without Google Benchmark, for a processor
// that only an emulator runs here; `make bench` prints its figure for information.
//
// Usage: elimination_timing [--summary=PATH] [WHERE]   WHERE names the machine in the figure
#include "bench/paired_samples.h"
#include "bench/random_system.h"
#include "solver/solve_phase.h"

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace {

using tebrisol::bench::Numbers;

// The median of a few runs, in ms: emulated time drifts too much for more to mean more.
double EliminationMs(Numbers numbers)
{
    auto original = std::make_unique<tebrisol::CoefficientTable>();
    tebrisol::bench::FillTable(tebrisol::bench::SystemTexts(numbers), *original);
    auto table = std::make_unique<tebrisol::CoefficientTable>();
    tebrisol::Real6 factor;
    std::vector<double> runs;
    for (int i = 0; i < 15; ++i) {
        *table = *original;
        runs.push_back(tebrisol::bench::ElapsedNs(
            [&] { tebrisol::Eliminate(*table, tebrisol::bench::kN, factor); }));
    }
    return tebrisol::bench::Median(runs) * 1e-6;
}

} // namespace

int main(int argc, char** argv)
{
    std::string summary_path;
    std::string where = "this machine";
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg.starts_with("--summary="))
            summary_path = arg.substr(10);
        else
            where = arg;
    }
    const char* arithmetic
        = std::is_same_v<tebrisol::Extended, tebrisol::SoftExtended> ? "in software" : "on the x87";
    std::string text = "\n== Tebrisol elimination on " + where + ": for information only ==\n";
    for (Numbers numbers : { Numbers::kSmallIntegers, Numbers::kDecimals }) {
        char line[256];
        std::snprintf(line, sizeof line, "Elimination %s, N = 100, %s\n    %.4g ms  no goal\n",
            arithmetic, tebrisol::bench::NumbersName(numbers), EliminationMs(numbers));
        text += line;
    }
    std::fputs(text.c_str(), stdout);
    if (summary_path.empty())
        return 0;
    std::FILE* file = std::fopen(summary_path.c_str(), "w");
    if (!file)
        return 1;
    std::fputs(text.c_str(), file);
    return std::fclose(file) == 0 ? 0 : 1;
}
