// Number texts: trimming, the whole-number and the real-number grammars.
#include "solver/number_text.h"
#include "solver/pow10.h"
#include "solver/real6.h"
#include "tests/extended_values.h"

#include <gtest/gtest.h>

#include <string>

namespace tebrisol {
namespace {

using test::Int;
using test::Ldexp;

// Only codes 0 to 32 count as blanks, and only at the ends: the inner blank in "1 2" stays, and an
// all-blank text trims to empty.
TEST(TrimBlanks, RemovesCodesZeroToThirtyTwoAtBothEndsOnly)
{
    EXPECT_EQ(TrimBlanks(" 3 "), "3");
    // The explicit length of 10 keeps the leading NUL, where the plain literal alone would end the
    // text.
    EXPECT_EQ(TrimBlanks(std::string("\0\t\r\n 1 2\x1f ", 10)), "1 2");
    EXPECT_EQ(TrimBlanks("   "), "");
    // DEL is 127, above the blank range, so it stays even at the front.
    EXPECT_EQ(TrimBlanks("\x7f"
                         "1"),
        "\x7f"
        "1");
    EXPECT_EQ(TrimBlanks("\xc2\xa0"
                         "1"),
        "\xc2\xa0"
        "1"); // no-break space is not a blank
}

// An empty value marks a text that must be refused.
struct WholeCase {
    const char* name;
    std::string text;
    std::optional<std::int32_t> value;
};

// Test names already say which row failed; print that, not the bytes.
void PrintTo(const WholeCase& c, std::ostream* os)
{
    *os << c.name;
}

class WholeNumber : public testing::TestWithParam<WholeCase> { };

TEST_P(WholeNumber, Parses)
{
    // Comparing the optionals passes when both are empty or both hold the same number.
    EXPECT_EQ(ParseWholeNumber(GetParam().text), GetParam().value);
}

// Hexadecimal after the dollar reads as 32-bit two's complement, so $FFFFFFFF is -1 and $80000000
// is INT32_MIN, while decimal stops at -2147483647. Leading zeros are skipped in both bases,
// however many there are. The name generator makes each row's name its test name, so the names
// must stay distinct.
INSTANTIATE_TEST_SUITE_P(Accepted, WholeNumber,
    testing::Values(WholeCase { "plain", "5", 5 }, WholeCase { "plus", "+5", 5 },
        WholeCase { "leading_zeros", "0005", 5 }, WholeCase { "minus", "-5", -5 },
        WholeCase { "hex", "$A", 10 }, WholeCase { "hex_hundred", "$64", 100 },
        WholeCase { "hex_lower", "$ff", 255 }, WholeCase { "hex_negative", "$FFFFFFFF", -1 },
        WholeCase { "hex_lowest", "$80000000", INT32_MIN },
        WholeCase { "hex_leading_zeros", "$0000000000064", 100 },
        WholeCase { "largest", "2147483647", INT32_MAX },
        WholeCase { "lowest", "-2147483647", -INT32_MAX },
        WholeCase { "zeros_then_largest", std::string(1000, '0') + "2147483647", INT32_MAX }),
    [](const auto& info) { return std::string(info.param.name); });

// Leading zeros do not count toward the eight hex digits, but a ninth significant digit is
// refused. A sign before the dollar, a second sign and a megabyte of nines are all refused rather
// than wrapped.
INSTANTIATE_TEST_SUITE_P(Refused, WholeNumber,
    testing::Values(WholeCase { "decimal_point", "5.0", {} }, WholeCase { "exponent", "1e2", {} },
        WholeCase { "c_hex", "0x10", {} }, WholeCase { "inner_blank", "5 5", {} },
        WholeCase { "sign_only", "-", {} }, WholeCase { "dollar_only", "$", {} },
        WholeCase { "sign_before_dollar", "-$1", {} },
        WholeCase { "nine_hex_digits", "$100000000", {} },
        WholeCase { "too_large", "2147483648", {} },
        WholeCase { "int_min_in_decimal", "-2147483648", {} },
        WholeCase { "megabyte_of_digits", std::string(1 << 20, '9'), {} },
        WholeCase { "double_sign", "+-1", {} }, WholeCase { "letters", "abc", {} },
        WholeCase { "embedded_nul", std::string("1\0", 2), {} }),
    [](const auto& info) { return std::string(info.param.name); });

struct RealCase {
    const char* name;
    std::string text;
    // The decimal separator, which may be several bytes long.
    std::string separator;
    std::optional<Extended> value;
};

// Test names already say which row failed; print that, not the bytes.
void PrintTo(const RealCase& c, std::ostream* os)
{
    *os << c.name;
}

class RealNumber : public testing::TestWithParam<RealCase> { };

TEST_P(RealNumber, Parses)
{
    const auto parsed = ParseRealNumber(GetParam().text, GetParam().separator);
    // ASSERT ends the test when only one side holds a value, so the dereferences below never meet
    // an empty optional.
    ASSERT_EQ(parsed.has_value(), GetParam().value.has_value());
    if (parsed) {
        EXPECT_TRUE(parsed->Identical(*GetParam().value)) << testing::PrintToString(
            *parsed) << " vs " << testing::PrintToString(*GetParam().value);
    }
}

// After e, both the sign and the digits are optional, and a lone separator reads as zero. The
// exponent field may have four digits plus any leading zeros, and 1e-4999 is accepted and comes
// out as zero. A fraction with six thousand zeros before its 1 also yields zero rather than a
// refusal.
INSTANTIATE_TEST_SUITE_P(Accepted, RealNumber,
    testing::Values(RealCase { "integer", "42", ".", Int(42) },
        RealCase { "fraction", "1.5", ".", Ldexp(3, -1) },
        RealCase { "comma", "1,5", ",", Ldexp(3, -1) },
        RealCase { "trailing_separator", "5.", ".", Int(5) },
        RealCase { "leading_separator", ".5", ".", Ldexp(1, -1) },
        RealCase { "lone_separator", ".", ".", Int(0) },
        RealCase { "lone_comma", ",", ",", Int(0) },
        RealCase { "signed", "-2.5", ".", Ldexp(-5, -1) }, RealCase { "plus", "+3", ".", Int(3) },
        RealCase { "exponent", "1e2", ".", Int(100) },
        RealCase { "upper_exponent", "1E2", ".", Int(100) },
        RealCase { "bare_e", "1e", ".", Int(1) }, RealCase { "bare_e_plus", "1e+", ".", Int(1) },
        RealCase { "bare_e_minus", "1e-", ".", Int(1) },
        RealCase { "negative_exponent", "25e-1", ".", Ldexp(5, -1) },
        RealCase { "separator_then_exponent", ".e5", ".", Int(0) },
        RealCase { "zero_mantissa_huge_exponent", "0e4999", ".", Int(0) },
        RealCase { "exponent_field_4999", "1e-4999", ".", Int(0) },
        RealCase { "exponent_leading_zeros", "1e000000002", ".", Int(100) },
        // Scaled once by an exactly rounded power: 0.1 is 1 / 10, not 1 * 0.1.
        RealCase { "one_tenth", "0.1", ".", Int(1) / Int(10) },
        RealCase { "tiny", "1e-40", ".", Int(1) / Pow10(40) },
        RealCase { "many_fraction_zeros", "0." + std::string(6000, '0') + "1", ".", Int(0) },
        RealCase { "multibyte_separator",
            "1\xd9\xab"
            "5",
            "\xd9\xab", Ldexp(3, -1) }),
    [](const auto& info) { return std::string(info.param.name); });

// Only the given separator is accepted, and only once. 1e4933 fits the four-digit field but lies
// above the largest extended, about 1.19e4932, so it is refused as an overflow.
INSTANTIATE_TEST_SUITE_P(Refused, RealNumber,
    testing::Values(RealCase { "point_with_comma_separator", "1.5", ",", {} },
        RealCase { "comma_with_point_separator", "1,5", ".", {} },
        RealCase { "second_separator", "1.2.3", ".", {} }, RealCase { "sign_only", "-", ".", {} },
        RealCase { "exponent_only", "e5", ".", {} },
        RealCase { "exponent_field_5000", "1e5000", ".", {} },
        // The field is refused by its fourth digit, whatever the value would have been.
        RealCase { "zero_mantissa_exponent_field_5000", "0e5000", ".", {} },
        RealCase { "negative_exponent_field_5000", "1e-5000", ".", {} },
        RealCase { "extended_overflow", "1e4933", ".", {} },
        RealCase { "huge_exponent", "1e99999", ".", {} },
        RealCase { "digit_integer_overflows", std::string(5000, '9'), ".", {} },
        RealCase { "thousands_separator", "1 000", ".", {} },
        RealCase { "infinity", "inf", ".", {} }, RealCase { "nan", "nan", ".", {} },
        RealCase { "hex", "0x1p3", ".", {} }, RealCase { "dollar", "$10", ".", {} },
        RealCase { "exponent_sign_twice", "1e+-2", ".", {} },
        RealCase { "trailing_garbage", "1.5x", ".", {} },
        RealCase { "invalid_utf8", "1\xff", ".", {} }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RealNumber, DigitsAccumulateInExtended)
{
    // 2^64 + 1 is not an extended: the digit integer rounds to 2^64.
    EXPECT_EQ(*ParseRealNumber("18446744073709551617", "."), Ldexp(1, 64));
}

TEST(RealNumber, EdgesOfTheTableRange)
{
    // The Real6 limits are 2^127, about 1.70e38, and 2^-128, about 2.9e-39. So 1e39 throws and
    // 1e-40 stores as zero. 1.7014118346031449e38, just under 2^127, stores as the largest Real6,
    // (2 - 2^-39) * 2^126, whose image is all ones except the sign bit.
    Real6 r;
    EXPECT_THROW(r.Store(*ParseRealNumber("1e39", ".")), FloatingPointOverflow);
    r.Store(*ParseRealNumber("1e-40", "."));
    EXPECT_TRUE(r.IsZero());
    r.Store(*ParseRealNumber("1.7014118346031449e38", "."));
    EXPECT_EQ(r.ToBytes(), (Real6::Bytes { 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F }));
}

TEST(RealNumber, MegabyteTexts)
{
    // Every digit joins the one integer, so a megabyte of them overflows it wherever they stand.
    const std::string ones(1 << 20, '1');
    EXPECT_FALSE(ParseRealNumber(ones, ".").has_value());
    EXPECT_FALSE(ParseRealNumber("0." + ones, ".").has_value());
    // Zeros keep the digit integer at zero, so a megabyte of them never overflows it, whether they
    // stand before or after the point. In the last line the 1 after the zeros is then scaled by
    // 10^3.
    EXPECT_EQ(ParseRealNumber("0." + std::string(1 << 20, '0'), "."), Int(0));
    EXPECT_EQ(ParseRealNumber(std::string(1 << 20, '0') + "1e3", "."), Int(1000));
}

} // namespace
} // namespace tebrisol
