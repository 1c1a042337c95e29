// Elimination: worked systems, pivot choice, undefined systems and overflow.
#include "solver/result_text.h"
#include "solver/solve_phase.h"
#include "tests/extended_values.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace tebrisol {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// Rows of n coefficients followed by the free term, as the user would type them.
void Fill(CoefficientTable& table, const Rows& rows)
{
    for (std::size_t e = 0; e < rows.size(); ++e)
        for (std::size_t c = 0; c < rows[e].size(); ++c)
            table[static_cast<int>(c) + 1][static_cast<int>(e) + 1]
                = Real6::From(test::Text(rows[e][c]));
}

struct SystemCase {
    const char* name;
    Rows rows;
    std::vector<std::string> results; // empty: undefined
};

// Test names already say which row failed; print that, not the bytes.
void PrintTo(const SystemCase& c, std::ostream* os)
{
    *os << c.name;
}

class Systems : public testing::TestWithParam<SystemCase> { };

TEST_P(Systems, SolveToTheListedResults)
{
    CoefficientTable table;
    Real6 factor;
    const auto& rows = GetParam().rows;
    const int n = static_cast<int>(rows.size());
    Fill(table, rows);
    const bool solved = Eliminate(table, n, factor);
    ASSERT_EQ(solved, !GetParam().results.empty());
    for (int m = 1; solved && m <= n; ++m)
        EXPECT_EQ(FormatResult(table[n + 1][m].Load()), GetParam().results[m - 1]) << m;
}

INSTANTIATE_TEST_SUITE_P(Worked, Systems,
    testing::Values(SystemCase { "one_equation", { { "2", "6" } }, { "        3.00000" } },
        SystemCase { "two_equations", { { "1", "1", "3" }, { "1", "-1", "1" } },
            { "        2.00000", "        1.00000" } },
        SystemCase { "needs_a_swap", { { "0", "1", "1" }, { "1", "0", "2" } },
            { "        2.00000", "        1.00000" } },
        SystemCase { "three_equations",
            { { "2", "1", "-1", "8" }, { "-3", "-1", "2", "-11" }, { "-2", "1", "2", "-3" } },
            { "        2.00000", "        3.00000", "       -1.00000" } },
        SystemCase { "tiny_pivot_is_used", { { "1e-30", "1e-30" } }, { "        1.00000" } },
        // Pivoting on the larger entry would give 1 and 1; the first non-zero one loses x(1).
        SystemCase { "first_non_zero_pivot_not_the_largest",
            { { "1e-30", "1", "1" }, { "1", "1", "2" } },
            { "        0.00000", "        1.00000" } },
        SystemCase { "result_below_the_fifth_decimal", { { "1", "1e-6" } }, { "        0.00000" } },
        SystemCase { "dependent", { { "1", "1", "1" }, { "2", "2", "2" } }, {} },
        SystemCase { "zero_first_column", { { "0", "1", "1" }, { "0", "2", "3" } }, {} }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Eliminate, AllZeroFirstColumnLeavesTheTableUnchanged)
{
    CoefficientTable table;
    Real6 factor = Real6::From(test::Int(42));
    Fill(table, { { "0", "1", "5" }, { "0", "3", "7" } });
    const CoefficientTable before = table;
    EXPECT_FALSE(Eliminate(table, 2, factor));
    EXPECT_EQ(std::memcmp(&before, &table, sizeof table), 0);
    EXPECT_EQ(factor.Load(), test::Int(42));
}

TEST(Eliminate, ReciprocalOfATinyPivotOverflows)
{
    CoefficientTable table;
    Real6 factor;
    table[1][1] = Real6::From(test::Ldexp(1, -127));
    table[2][1] = Real6::From(test::Int(1));
    EXPECT_THROW(Eliminate(table, 1, factor), FloatingPointOverflow);
    table[1][1] = Real6::From(test::Ldexp(1, -126));
    table[2][1] = Real6::From(test::Int(1));
    EXPECT_TRUE(Eliminate(table, 1, factor));
}

// The whole elimination of random systems of 100 equations, computed in software and on the
// x87: the same table to the byte, the same outcome.
TEST(Eliminate, SoftwareAndX87GiveTheSameTable)
{
#if TEBRISOL_HAVE_X87
    std::mt19937_64 random(100);
    for (int system = 0; system < 4; ++system) {
        auto soft = std::make_unique<CoefficientTable>();
        for (int c = 1; c <= 101; ++c)
            for (int e = 1; e <= 100; ++e) {
                Real6::Bytes bytes;
                const std::uint64_t r = random();
                for (std::size_t i = 0; i < bytes.size(); ++i)
                    bytes[i] = static_cast<std::uint8_t>(r >> (8 * i));
                // Magnitudes from about 2^-20 to 2^20, some of them zero; the last system
                // spans the whole range, so that it overflows.
                bytes[0] = system == 3 ? bytes[0] : static_cast<std::uint8_t>(109 + bytes[0] % 41);
                if (r >> 60 == 0)
                    bytes[0] = 0;
                (*soft)[c][e] = Real6::FromBytes(bytes);
            }
        auto hard = std::make_unique<CoefficientTable>(*soft);
        Real6 soft_factor;
        Real6 hard_factor;
        std::optional<bool> soft_solved;
        std::optional<bool> hard_solved;
        try {
            soft_solved = Eliminate<SoftExtended>(*soft, 100, soft_factor);
        } catch (const FloatingPointOverflow&) { }
        try {
            hard_solved = Eliminate<X87Extended>(*hard, 100, hard_factor);
        } catch (const FloatingPointOverflow&) { }
        EXPECT_EQ(soft_solved, hard_solved) << system;
        EXPECT_EQ(std::memcmp(soft.get(), hard.get(), sizeof(CoefficientTable)), 0) << system;
        EXPECT_EQ(soft_factor, hard_factor) << system;
    }
#else
    GTEST_SKIP() << "no x87 here";
#endif
}

} // namespace
} // namespace tebrisol
