// Result text: every documented example, plus the edges of both forms.
#include "solver/real6.h"
#include "solver/result_text.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tebrisol {
namespace {

struct TextCase {
    const char* name;
    long double value; // stored into a Real6 first, as every result is
    const char* text;
};

// Test names already say which row failed; print that, not the bytes.
void PrintTo(const TextCase& c, std::ostream* os)
{
    *os << c.name;
}

class ResultTextOfReal6 : public testing::TestWithParam<TextCase> { };

TEST_P(ResultTextOfReal6, PrintsExactly)
{
    EXPECT_EQ(FormatResult(Real6::From(GetParam().value).Load()), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Examples, ResultTextOfReal6,
    testing::Values(TextCase { "one", 1, "        1.00000" },
        TextCase { "minus_two_and_a_half", -2.5L, "       -2.50000" },
        TextCase { "one_third", 1.0L / 3, "        0.33333" },
        TextCase { "two_thirds", 2.0L / 3, "        0.66667" },
        TextCase { "six_digit_integer_part", 123456.789L, "   123456.78900" },
        TextCase { "carry_into_tens", 9.999995L, "       10.00000" },
        TextCase { "tie_made_at_seventeenth_decimal", 0.000005L, "        0.00001" },
        TextCase { "negative_rounds_to_zero", -0.000001L, "       -0.00000" },
        TextCase { "zero_has_no_sign", 0, "        0.00000" },
        TextCase { "ten_to_seventeen", 1e17L, "100000000000000000.00000" },
        TextCase { "ten_to_thirty_six", 1e36L, "999999999999966543000000000000000000.00000" },
        TextCase { "exponent_form", 1.7e38L, " 1.700000E+0038" },
        TextCase { "mantissa_above_ten_cuts_seventh", 1.23456789e38L, " 1.234567E+0038" },
        TextCase { "negative_exponent_form", -1.7e38L, "-1.700000E+0038" }),
    [](const auto& info) { return std::string(info.param.name); });

class ResultTextOfExtended : public testing::TestWithParam<TextCase> { };

TEST_P(ResultTextOfExtended, PrintsExactly)
{
    EXPECT_EQ(FormatResult(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Edges, ResultTextOfExtended,
    testing::Values(TextCase { "half_up_at_fifth_decimal", 0.125L, "        0.12500" },
        TextCase { "first_dropped_digit_alone_decides", 0.0000149999L, "        0.00001" },
        TextCase { "five_in_sixth_decimal_rounds_up", 0.000015L, "        0.00002" },
        TextCase { "fifteen_characters_exactly", 123456789.5L, "123456789.50000" },
        TextCase { "mantissa_between_ten_and_sixteen", 1.2e20L, "120000000000000000000.00000" },
        // Only 19 digits come from the mantissa; the rest are zeros.
        TextCase { "digits_past_nineteen_are_zero", 12345678901234567890123.0L,
            "12345678901234567890000.00000" },
        TextCase { "last_fixed_value", std::ldexp(1.0L, 120) - std::ldexp(1.0L, 80),
            "1329227995783706947000000000000000000.00000" },
        TextCase { "first_exponent_value", std::ldexp(1.0L, 120), " 1.329228E+0036" },
        TextCase { "rounds_up_at_eighth_digit", 2.23456785e36L, " 2.234568E+0036" },
        TextCase { "carry_out_of_leading_digit", 9.9999996e37L, " 1.000000E+0038" },
        TextCase { "mantissa_sixteen_range_carry", 1.59999999e38L, " 1.600000E+0038" },
        TextCase { "beyond_real6_range", 1e4000L, " 1.000000E+4000" },
        TextCase { "denormal_extended", 1e-4940L, "        0.00000" },
        TextCase { "infinity", HUGE_VALL, "            INF" },
        TextCase { "not_a_number", std::nanl(""), "            NAN" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FormatResult, LargestReal6FitsFortyFourCharactersAtMost)
{
    // Every fixed-form text stays within 44 characters in the Real6 range.
    const long double largest_fixed = std::ldexp(1.0L, 120) - std::ldexp(1.0L, 80);
    EXPECT_LE(FormatResult(-largest_fixed).size(), 44u);
}

} // namespace
} // namespace tebrisol
