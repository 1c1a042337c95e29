// Result text: every documented example, plus the edges of both forms.
#include "solver/real6.h"
#include "solver/result_text.h"
#include "tests/extended_values.h"

#include <gtest/gtest.h>

namespace tebrisol {
namespace {

using test::Int;
using test::Ldexp;
using test::Text;

struct TextCase {
    const char* name;
    Extended value; // stored into a Real6 first, as every result is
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
    testing::Values(TextCase { "one", Int(1), "        1.00000" },
        TextCase { "minus_two_and_a_half", Ldexp(-5, -1), "       -2.50000" },
        TextCase { "one_third", Int(1) / Int(3), "        0.33333" },
        TextCase { "two_thirds", Int(2) / Int(3), "        0.66667" },
        TextCase { "six_digit_integer_part", Text("123456.789"), "   123456.78900" },
        TextCase { "carry_into_tens", Text("9.999995"), "       10.00000" },
        TextCase { "tie_made_at_seventeenth_decimal", Text("0.000005"), "        0.00001" },
        TextCase { "negative_rounds_to_zero", Text("-0.000001"), "       -0.00000" },
        TextCase { "zero_has_no_sign", Int(0), "        0.00000" },
        TextCase { "ten_to_seventeen", Text("1e17"), "100000000000000000.00000" },
        TextCase {
            "ten_to_thirty_six", Text("1e36"), "999999999999966543000000000000000000.00000" },
        TextCase { "exponent_form", Text("1.7e38"), " 1.700000E+0038" },
        TextCase { "mantissa_above_ten_cuts_seventh", Text("1.23456789e38"), " 1.234567E+0038" },
        TextCase { "negative_exponent_form", Text("-1.7e38"), "-1.700000E+0038" }),
    [](const auto& info) { return std::string(info.param.name); });

class ResultTextOfExtended : public testing::TestWithParam<TextCase> { };

TEST_P(ResultTextOfExtended, PrintsExactly)
{
    EXPECT_EQ(FormatResult(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Edges, ResultTextOfExtended,
    testing::Values(TextCase { "half_up_at_fifth_decimal", Ldexp(1, -3), "        0.12500" },
        TextCase { "first_dropped_digit_alone_decides", Text("0.0000149999"), "        0.00001" },
        TextCase { "five_in_sixth_decimal_rounds_up", Text("0.000015"), "        0.00002" },
        TextCase { "fifteen_characters_exactly", Ldexp(246913579, -1), "123456789.50000" },
        TextCase {
            "mantissa_between_ten_and_sixteen", Text("1.2e20"), "120000000000000000000.00000" },
        // Only 19 digits come from the mantissa; the rest are zeros.
        TextCase { "digits_past_nineteen_are_zero", Text("12345678901234567890123"),
            "12345678901234567890000.00000" },
        TextCase { "last_fixed_value", Ldexp(1, 120) - Ldexp(1, 80),
            "1329227995783706947000000000000000000.00000" },
        TextCase { "first_exponent_value", Ldexp(1, 120), " 1.329228E+0036" },
        TextCase { "rounds_up_at_eighth_digit", Text("2.23456785e36"), " 2.234568E+0036" },
        TextCase { "carry_out_of_leading_digit", Text("9.9999996e37"), " 1.000000E+0038" },
        TextCase { "mantissa_sixteen_range_carry", Text("1.59999999e38"), " 1.600000E+0038" },
        // Exact ties: half to even at the 17th decimal of the mantissa (1.5 + 2^-18 here),
        // half up at the eighth digit of the exponent form.
        TextCase { "seventeenth_decimal_tie_to_even", Text("1500003814697.265625"),
            "1500003814697.26562" },
        TextCase { "eighth_digit_five_rounds_up", Text("2.0000005e36"), " 2.000001E+0036" },
        TextCase { "beyond_real6_range", Text("1e4000"), " 1.000000E+4000" },
        TextCase { "denormal_extended", Text("1e-4940"), "        0.00000" },
        TextCase { "infinity", test::Infinity(), "            INF" },
        TextCase { "not_a_number", test::Nan(), "            NAN" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FormatResult, NoRealSixTextIsLongerThanFortyFourCharacters)
{
    // The longest is the negative last fixed-form value: 37 integer digits, the sign, the
    // point and 5 decimals. The largest Real6 itself is in exponent form.
    const Extended last_fixed = Ldexp(1, 120) - Ldexp(1, 80);
    const Extended largest_real6 = Ldexp(1, 127) - Ldexp(1, 87);
    EXPECT_EQ(FormatResult(-last_fixed).size(), 44u);
    for (const Extended value : { largest_real6, -largest_real6, last_fixed })
        EXPECT_LE(FormatResult(value).size(), 44u) << FormatResult(value);
}

} // namespace
} // namespace tebrisol
