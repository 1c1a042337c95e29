// Random N = 100 systems as the user would type them, and as the table holds them.
#pragma once

#include "solver/coefficient_table.h"

#include <string>
#include <vector>

namespace tebrisol::bench {

inline constexpr int kN = 100;

enum class Numbers {
    kSmallIntegers, // -9 .. 9
    kDecimals, // -99.999 .. 99.999, three decimals
};

const char* NumbersName(Numbers numbers);

// The N(N+1) input texts in the order the dialogue asks for them: equation by equation, the
// N coefficients, then the free term. Fixed seed, and checked to be solvable.
std::vector<std::string> SystemTexts(Numbers numbers);

// Parses and stores each text where the dialogue would put it.
void FillTable(const std::vector<std::string>& texts, CoefficientTable& table);

} // namespace tebrisol::bench
