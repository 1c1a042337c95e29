// Random N = 100 systems with a fixed seed, so every run eliminates the same numbers.
#include "bench/random_system.h"

#include "dialogue/entry_dialogue.h"
#include "solver/number_text.h"
#include "solver/solve_phase.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>

namespace tebrisol::bench {

const char* NumbersName(Numbers numbers)
{
    return numbers == Numbers::kSmallIntegers ? "small integers" : "decimals";
}

std::vector<std::string> SystemTexts(Numbers numbers)
{
    // Each kind has its own fixed seed, so the two systems differ while each repeats exactly from
    // run to run.
    std::mt19937 random(numbers == Numbers::kSmallIntegers ? 20240601u : 20240602u);
    std::uniform_int_distribution<int> small(-9, 9);
    // Thousandths give values from -99.999 to 99.999: v = -12345 prints "-12.345". The sign is
    // written separately because abs(v) / 1000 loses it when |v| < 1000; v = -7 prints "-0.007".
    std::uniform_int_distribution<int> thousandths(-99999, 99999);
    std::vector<std::string> texts;
    // kN * (kN + 1) = 100 * 101 = 10,100 texts, one for each position that FillTable fills.
    for (int p = 0; p < kN * (kN + 1); ++p) {
        char text[16];
        if (numbers == Numbers::kSmallIntegers) {
            std::snprintf(text, sizeof text, "%d", small(random));
        } else {
            const int v = thousandths(random);
            std::snprintf(text, sizeof text, "%s%d.%03d", v < 0 ? "-" : "", std::abs(v) / 1000,
                std::abs(v) % 1000);
        }
        texts.emplace_back(text);
    }

    // A singular system would stop the elimination early and time something else.
    auto table = std::make_unique<CoefficientTable>();
    // The check eliminates a throwaway table; only the texts are returned, and callers fill their
    // own tables from them.
    FillTable(texts, *table);
    Real6 factor;
    if (!Eliminate(*table, kN, factor)) {
        std::fprintf(stderr, "the random %s system is singular\n", NumbersName(numbers));
        std::abort();
    }
    return texts;
}

void FillTable(const std::vector<std::string>& texts, CoefficientTable& table)
{
    // Positions are numbered from 1 for PositionOf, while the texts are indexed from 0. A text
    // that does not parse aborts rather than leaving a cell unset.
    for (int p = 1; p <= kN * (kN + 1); ++p) {
        const Position at = PositionOf(p, kN);
        const auto value = ParseRealNumber(texts[static_cast<std::size_t>(p - 1)], ".");
        if (!value)
            std::abort();
        table.At(at.column, at.equation).Store(*value);
    }
}

} // namespace tebrisol::bench
