// SoftExtended against results taken from the x87: hard cases of each operation, the widening
// and the store at the Real6 range edges, and (where there is an x87) random operands.
#include "solver/real6.h"
#include "solver/soft_extended.h"
#include "solver/wide_int.h"
#include "solver/x87_extended.h"
#include "tests/extended_values.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>

namespace tebrisol {
namespace {

// The raw 80-bit extended value: a 16-bit word with the sign in bit 15 and the exponent below it,
// and a 64-bit significand with its integer bit explicit. As<E> builds either implementation from
// the same bits, so one row can drive both.
struct Encoding {
    std::uint16_t sign_exponent;
    std::uint64_t significand;

    template <class E> E As() const { return E::FromBits(sign_exponent, significand); }
};

// Reading back the raw bits makes comparisons bitwise. This tells +0 from -0 and separates NaN
// payloads, which the numeric operator== of SoftExtended does not.
template <class E> Encoding EncodingOf(E x)
{
    return { x.SignExponent(), x.Significand() };
}

bool operator==(Encoding a, Encoding b)
{
    return a.sign_exponent == b.sign_exponent && a.significand == b.significand;
}

// Printing always goes through SoftExtended, whichever implementation produced the bits.
void PrintTo(Encoding e, std::ostream* os)
{
    PrintExtended(SoftExtended::FromBits(e.sign_exponent, e.significand), os);
}

// Any op character other than '+', '-' or '*' is taken as division.
template <class E> E Apply(char op, E a, E b)
{
    switch (op) {
    case '+':
        return a + b;
    case '-':
        return a - b;
    case '*':
        return a * b;
    default:
        return a / b;
    }
}

// The expected results were taken from the x87 (precision control 64 bits, to nearest, every
// exception masked); each row runs through SoftExtended everywhere and the x87 where there is one.
struct OperationCase {
    const char* name;
    char op;
    // Each operand and the expected result are given as a sign/exponent word and a significand, in
    // the same form as Encoding.
    std::uint16_t a_se;
    std::uint64_t a_sig;
    std::uint16_t b_se;
    std::uint64_t b_sig;
    std::uint16_t result_se;
    std::uint64_t result_sig;
};

void PrintTo(const OperationCase& c, std::ostream* os)
{
    *os << c.name;
}

class HardCases : public testing::TestWithParam<OperationCase> {
protected:
    // Both operands are built from the row's bits in implementation E, the operation is applied,
    // and the result is read back as bits for an exact match against Expected.
    template <class E> Encoding Run() const
    {
        const OperationCase& c = GetParam();
        return EncodingOf(Apply(c.op, E::FromBits(c.a_se, c.a_sig), E::FromBits(c.b_se, c.b_sig)));
    }
    Encoding Expected() const { return { GetParam().result_se, GetParam().result_sig }; }
};

TEST_P(HardCases, Software)
{
    EXPECT_EQ(Run<SoftExtended>(), Expected());
}

TEST_P(HardCases, X87)
{
#if TEBRISOL_HAVE_X87
    EXPECT_EQ(Run<X87Extended>(), Expected());
#else
    GTEST_SKIP() << "no x87 here";
#endif
}

// In sum_tie_rounds_to_even_down, a is 1 (0x3FFF) and b has exponent 0x3FBF, 64 lower, so b =
// 2^-64, half an ulp of 1. The tie keeps the even significand, so the sum stays 1. With a = 1 +
// 2^-63, the last bit is odd and the sum rounds up to ...02. In largest_plus_half_ulp_overflows
// the same half-ulp tie lands on an all-ones, odd significand. It rounds up past the largest value
// to infinity, 0x7FFF with only the integer bit.
const OperationCase kOperationCases[] = {
    // Ties and near-ties at the 64th bit.
    { "sum_tie_rounds_to_even_down", '+', 0x3FFF, 0x8000000000000000, 0x3FBF, 0x8000000000000000,
        0x3FFF, 0x8000000000000000 },
    { "sum_tie_rounds_to_even_up", '+', 0x3FFF, 0x8000000000000001, 0x3FBF, 0x8000000000000000,
        0x3FFF, 0x8000000000000002 },
    { "sum_just_above_tie_rounds_up", '+', 0x3FFF, 0x8000000000000000, 0x3FBF, 0x8000000000000001,
        0x3FFF, 0x8000000000000001 },
    { "difference_tie_rounds_to_even", '-', 0x4000, 0x8000000000000000, 0x3FC0, 0xC000000000000000,
        0x3FFF, 0xFFFFFFFFFFFFFFFE },
    { "product_tie_odd_rounds_up", '*', 0x3FFF, 0xC2CE6F4500000000, 0x3FFF, 0xB988EC5180000000,
        0x4000, 0x8D2F5FE84CF40878 },
    { "product_tie_even_stays", '*', 0x3FFF, 0xC324C98500000000, 0x3FFF, 0xE23238AC80000000, 0x4000,
        0xAC6CC24A5058E21E },
    // Rounding that carries into the exponent.
    { "sum_carries_into_exponent", '+', 0x3FFF, 0xFFFFFFFFFFFFFFFF, 0x3FBF, 0x8000000000000000,
        0x4000, 0x8000000000000000 },
    { "product_rounds_up_into_exponent", '*', 0x3FFF, 0xFFFFFFFFFFFFFFFE, 0x3FFF,
        0x8000000000000001, 0x4000, 0x8000000000000000 },
    { "quotient_rounds_near_the_top_of_a_binade", '/', 0x3FFF, 0xFFFFFFFFFFFFFFFF, 0x3FFF,
        0x8000000000000001, 0x3FFF, 0xFFFFFFFFFFFFFFFD },
    { "quotient_a_third_rounds_up", '/', 0x3FFF, 0x8000000000000001, 0x4000, 0xC000000000000000,
        0x3FFD, 0xAAAAAAAAAAAAAAAC },
    // At and just below the overflow boundary, and past it.
    { "largest_times_one", '*', 0x7FFE, 0xFFFFFFFFFFFFFFFF, 0x3FFF, 0x8000000000000000, 0x7FFE,
        0xFFFFFFFFFFFFFFFF },
    { "largest_plus_half_ulp_overflows", '+', 0x7FFE, 0xFFFFFFFFFFFFFFFF, 0x7FBE,
        0x8000000000000000, 0x7FFF, 0x8000000000000000 },
    { "largest_plus_less_than_half_ulp", '+', 0x7FFE, 0xFFFFFFFFFFFFFFFF, 0x7FBD,
        0xFFFFFFFFFFFFFFFF, 0x7FFE, 0xFFFFFFFFFFFFFFFF },
    { "product_just_below_overflow", '*', 0x7FFE, 0x8000000000000000, 0x3FFF, 0xFFFFFFFFFFFFFFFF,
        0x7FFE, 0xFFFFFFFFFFFFFFFF },
    { "product_overflows", '*', 0x7FFE, 0xFFFFFFFFFFFFFFFF, 0x3FFF, 0x8000000000000001, 0x7FFF,
        0x8000000000000000 },
    { "negative_product_overflows", '*', 0xFFFE, 0x8000000000000000, 0x4000, 0x8000000000000000,
        0xFFFF, 0x8000000000000000 },
    { "quotient_overflows", '/', 0x7FFE, 0xFFFFFFFFFFFFFFFF, 0x3FFE, 0x8000000000000000, 0x7FFF,
        0x8000000000000000 },
    { "sum_of_largest_overflows", '+', 0x7FFE, 0x8000000000000000, 0x7FFE, 0x8000000000000000,
        0x7FFF, 0x8000000000000000 },
    // Subnormal results, rounded once at their own precision, and underflow to zero.
    { "half_the_smallest_normal_is_subnormal", '*', 0x0001, 0x8000000000000000, 0x3FFE,
        0x8000000000000000, 0x0000, 0x4000000000000000 },
    { "smallest_normal_less_smallest_subnormal", '-', 0x0001, 0x8000000000000000, 0x0000,
        0x0000000000000001, 0x0000, 0x7FFFFFFFFFFFFFFF },
    { "subnormals_sum_to_a_normal", '+', 0x0000, 0x4000000000000000, 0x0000, 0x4000000000000000,
        0x0001, 0x8000000000000000 },
    { "product_rounds_up_to_smallest_normal", '*', 0x0001, 0x8000000000000000, 0x3FFE,
        0xFFFFFFFFFFFFFFFF, 0x0001, 0x8000000000000000 },
    { "half_the_smallest_subnormal_rounds_to_zero", '*', 0x0000, 0x0000000000000001, 0x3FFE,
        0x8000000000000000, 0x0000, 0x0000000000000000 },
    { "three_halves_of_smallest_subnormal_round_to_even", '*', 0x0000, 0x0000000000000003, 0x3FFE,
        0x8000000000000000, 0x0000, 0x0000000000000002 },
    { "three_quarters_of_smallest_subnormal_round_up", '*', 0x0000, 0x0000000000000003, 0x3FFD,
        0x8000000000000000, 0x0000, 0x0000000000000001 },
    { "subnormal_result_rounded_at_its_precision", '*', 0x0001, 0xFFFFFFFFFFFFFFFF, 0x3FFB,
        0xAAAAAAAAAAAAAAAB, 0x0000, 0x1555555555555555 },
    { "tiny_product_underflows_to_negative_zero", '*', 0x8001, 0x8000000000000000, 0x0001,
        0x8000000000000000, 0x8000, 0x0000000000000000 },
    { "subnormal_operand_times_large", '*', 0x0000, 0x0000000000000001, 0x403E, 0x8000000000000000,
        0x0001, 0x8000000000000000 },
    { "one_over_largest_is_subnormal", '/', 0x3FFF, 0x8000000000000000, 0x7FFE, 0xFFFFFFFFFFFFFFFF,
        0x0000, 0x2000000000000000 },
    { "subnormal_quotient_tie_rounds_to_zero", '/', 0x0000, 0x0000000000000003, 0x4001,
        0xC000000000000000, 0x0000, 0x0000000000000000 },
    // Cancellation, and the signs of zero.
    { "difference_cancels_to_plus_zero", '-', 0x4321, 0xDEADBEEF12345678, 0x4321,
        0xDEADBEEF12345678, 0x0000, 0x0000000000000000 },
    { "negative_sum_cancels_to_plus_zero", '+', 0xC321, 0xDEADBEEF12345678, 0x4321,
        0xDEADBEEF12345678, 0x0000, 0x0000000000000000 },
    { "minus_zero_plus_minus_zero", '+', 0x8000, 0x0000000000000000, 0x8000, 0x0000000000000000,
        0x8000, 0x0000000000000000 },
    { "minus_zero_minus_zero", '-', 0x8000, 0x0000000000000000, 0x0000, 0x0000000000000000, 0x8000,
        0x0000000000000000 },
    { "zero_minus_zero", '-', 0x0000, 0x0000000000000000, 0x0000, 0x0000000000000000, 0x0000,
        0x0000000000000000 },
    { "subnormals_cancel_to_plus_zero", '-', 0x0000, 0x0000000000003039, 0x0000, 0x0000000000003039,
        0x0000, 0x0000000000000000 },
    { "cancellation_leaves_the_last_bit", '-', 0x3FFF, 0x8000000000000001, 0x3FFF,
        0x8000000000000000, 0x3FC0, 0x8000000000000000 },
    { "near_cancellation_across_a_binade", '-', 0x3FFF, 0x8000000000000000, 0x3FFE,
        0xFFFFFFFFFFFFFFFF, 0x3FBF, 0x8000000000000000 },
    { "far_operand_only_sticks", '+', 0x3FFF, 0x8000000000000000, 0x3F37, 0x8000000000003039,
        0x3FFF, 0x8000000000000000 },
    { "far_operand_below_a_difference", '-', 0x3FFF, 0x8000000000000000, 0x3F37, 0x8000000000003039,
        0x3FFF, 0x8000000000000000 },
    // Infinities, invalid operations and NaNs.
    { "infinity_minus_infinity_is_invalid", '-', 0x7FFF, 0x8000000000000000, 0x7FFF,
        0x8000000000000000, 0xFFFF, 0xC000000000000000 },
    { "zero_times_infinity_is_invalid", '*', 0x0000, 0x0000000000000000, 0xFFFF, 0x8000000000000000,
        0xFFFF, 0xC000000000000000 },
    { "zero_over_zero_is_invalid", '/', 0x8000, 0x0000000000000000, 0x0000, 0x0000000000000000,
        0xFFFF, 0xC000000000000000 },
    { "minus_one_over_zero_is_minus_infinity", '/', 0xBFFF, 0x8000000000000000, 0x0000,
        0x0000000000000000, 0xFFFF, 0x8000000000000000 },
    { "infinity_plus_largest", '+', 0x7FFF, 0x8000000000000000, 0xFFFE, 0xFFFFFFFFFFFFFFFF, 0x7FFF,
        0x8000000000000000 },
    { "signalling_nan_is_quieted", '+', 0x7FFF, 0x8000000000000005, 0x3FFF, 0x8000000000000000,
        0x7FFF, 0xC000000000000005 },
    { "quiet_nan_wins_over_signalling", '*', 0x7FFF, 0x8000000000000007, 0xFFFF, 0xC000000000000001,
        0xFFFF, 0xC000000000000001 },
    { "larger_payload_wins", '+', 0x7FFF, 0xC000000000000001, 0xFFFF, 0xC000000000000002, 0xFFFF,
        0xC000000000000002 },
    { "equal_payloads_keep_the_positive", '-', 0xFFFF, 0xC000000000000009, 0x7FFF,
        0xC000000000000009, 0x7FFF, 0xC000000000000009 },
    { "nan_minus_number_keeps_its_sign", '-', 0x3FFF, 0x8000000000000000, 0xFFFF,
        0xC000000000000003, 0xFFFF, 0xC000000000000003 },
};

// The generator names each instance after its row, so row names must be unique identifiers.
INSTANTIATE_TEST_SUITE_P(Operations, HardCases, testing::ValuesIn(kOperationCases),
    [](const auto& info) { return std::string(info.param.name); });

// The widening of a Real6 and the store into one, by both routes.
struct Real6Case {
    const char* name;
    Encoding value;
    std::optional<Real6::Bytes> bytes; // nullopt: the store overflows
};

void PrintTo(const Real6Case& c, std::ostream* os)
{
    *os << c.name;
}

class Real6Edges : public testing::TestWithParam<Real6Case> {
protected:
    template <class E> void ExpectStore() const
    {
        // r starts out holding a nonzero value. On overflow Store must throw FloatingPointOverflow
        // and leave r byte-for-byte as it was, which is checked against before.
        Real6 r = Real6::FromBytes({ 0x82, 0, 0, 0, 0, 0x20 });
        const Real6 before = r;
        const Real6Case& c = GetParam();
        if (!c.bytes) {
            EXPECT_THROW(r.Store(c.value.As<E>()), FloatingPointOverflow);
            EXPECT_EQ(r, before);
            return;
        }
        r.Store(c.value.As<E>());
        EXPECT_EQ(r.ToBytes(), *c.bytes);
    }
};

TEST_P(Real6Edges, SoftwareStore)
{
    ExpectStore<SoftExtended>();
}

TEST_P(Real6Edges, X87Store)
{
#if TEBRISOL_HAVE_X87
    ExpectStore<X87Extended>();
#else
    GTEST_SKIP() << "no x87 here";
#endif
}

// This is the explicit integer bit, the top bit of the significand: 0x8000000000000000 in the
// literal rows.
constexpr std::uint64_t kIntegerBit = SoftExtended::kIntegerBit;

// The store keeps the top 40 significand bits, so bit 23 (0x800000) is the first one dropped.
// "largest" is 0x407D, which is 2^126, with those 40 bits set. Adding bit 23 rounds up past it to
// 2^127, which throws. Below the range, values round to all-zero bytes, and negative ones lose
// their sign. The extended subnormal, the extended smallest normal and -0 all store as all-zero
// bytes.
INSTANTIATE_TEST_SUITE_P(Store, Real6Edges,
    testing::Values(Real6Case { "largest", { 0x407D, 0xFFFFFFFFFF000000 },
                        Real6::Bytes { 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F } },
        // (2 - 2^-40 - 2^-63) * 2^126: the first dropped bit is 0.
        Real6Case { "just_below_the_rounding_to_two_to_127", { 0x407D, 0xFFFFFFFFFF7FFFFF },
            Real6::Bytes { 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F } },
        // (2 - 2^-40) * 2^126 rounds up to 2^127.
        Real6Case { "rounds_up_to_two_to_127", { 0x407D, 0xFFFFFFFFFF800000 }, std::nullopt },
        Real6Case { "two_to_127", { 0x407E, kIntegerBit }, std::nullopt },
        Real6Case { "minus_two_to_127", { 0xC07E, kIntegerBit }, std::nullopt },
        Real6Case { "extended_largest", { 0x7FFE, ~std::uint64_t { 0 } }, std::nullopt },
        Real6Case { "infinity", { 0x7FFF, kIntegerBit }, std::nullopt },
        Real6Case { "nan", { 0xFFFF, 0xC000000000000000 }, std::nullopt },
        Real6Case { "smallest", { 0x3F7F, kIntegerBit }, Real6::Bytes { 0x01, 0, 0, 0, 0, 0 } },
        Real6Case {
            "minus_smallest", { 0xBF7F, kIntegerBit }, Real6::Bytes { 0x01, 0, 0, 0, 0, 0x80 } },
        // 2^-128 - 2^-169 rounds up to 2^-128; a hair less does not.
        Real6Case { "rounds_up_to_the_smallest", { 0x3F7E, 0xFFFFFFFFFF800000 },
            Real6::Bytes { 0x01, 0, 0, 0, 0, 0 } },
        Real6Case { "just_below_rounds_to_zero", { 0x3F7E, 0xFFFFFFFFFF7FFFFF }, Real6::Bytes {} },
        Real6Case { "negative_below_range_is_plus_zero", { 0xBF7E, kIntegerBit }, Real6::Bytes {} },
        Real6Case { "extended_subnormal", { 0x0000, 1 }, Real6::Bytes {} },
        Real6Case { "extended_smallest_normal", { 0x8001, kIntegerBit }, Real6::Bytes {} },
        Real6Case { "minus_zero", { 0x8000, 0 }, Real6::Bytes {} },
        // 1 + 2^-40: a tie, away from zero.
        Real6Case { "tie_away_from_zero", { 0xBFFF, 0x8000000000800000 },
            Real6::Bytes { 0x81, 0x01, 0, 0, 0, 0x80 } },
        // 2 - 2^-40: the carry raises the exponent.
        Real6Case { "carry_into_the_exponent", { 0x3FFF, 0xFFFFFFFFFF800000 },
            Real6::Bytes { 0x82, 0, 0, 0, 0, 0 } }),
    [](const auto& info) { return std::string(info.param.name); });

// A Real6's six bytes and the exact extended bits its widening must produce.
struct WideningCase {
    const char* name;
    Real6::Bytes bytes;
    Encoding value;
};

void PrintTo(const WideningCase& c, std::ostream* os)
{
    *os << c.name;
}

class Real6Widening : public testing::TestWithParam<WideningCase> { };

TEST_P(Real6Widening, IsExactByBothRoutes)
{
    // Real6's 40-bit significand fits in 64 bits, so widening must be exact, and both routes must
    // give identical bits.
    const Real6 r = Real6::FromBytes(GetParam().bytes);
    EXPECT_EQ(EncodingOf(r.LoadAs<SoftExtended>()), GetParam().value);
#if TEBRISOL_HAVE_X87
    EXPECT_EQ(EncodingOf(r.LoadAs<X87Extended>()), GetParam().value);
#endif
}

// "one" has exponent byte 0x81 and widens to 0x3FFF. So "one_tenth", with byte 0x7D, is four
// lower, at 0x3FFB. Its bytes CD CC CC CC 4C with the integer bit restored (0x4C becomes 0xCC)
// give significand 0xCCCCCCCCCD000000. The top bit of the last byte is the sign, as
// "minus_largest" shows.
INSTANTIATE_TEST_SUITE_P(Edges, Real6Widening,
    testing::Values(WideningCase { "largest", { 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F },
                        { 0x407D, 0xFFFFFFFFFF000000 } },
        WideningCase { "minus_largest", { 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF },
            { 0xC07D, 0xFFFFFFFFFF000000 } },
        WideningCase { "smallest", { 0x01, 0, 0, 0, 0, 0 }, { 0x3F7F, kIntegerBit } },
        WideningCase { "one", { 0x81, 0, 0, 0, 0, 0 }, { 0x3FFF, kIntegerBit } },
        WideningCase {
            "one_tenth", { 0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C }, { 0x3FFB, 0xCCCCCCCCCD000000 } },
        // Exponent byte 0 is zero whatever the rest holds, and never negative.
        WideningCase { "zero_with_a_fraction", { 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF }, { 0, 0 } }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SoftExtended, HeaderExamples)
{
    // 3/10 rounds its last bit up to ...9A. The smallest normal divided by 4 becomes the subnormal
    // 0x2000000000000000. The largest finite value doubled overflows to infinity.
    EXPECT_EQ(EncodingOf(SoftExtended::FromInt(3) / SoftExtended::FromInt(10)),
        (Encoding { 0x3FFD, 0x999999999999999A }));
    EXPECT_EQ(EncodingOf(SoftExtended::FromBits(0x0001, kIntegerBit) / SoftExtended::FromInt(4)),
        (Encoding { 0x0000, 0x2000000000000000 }));
    EXPECT_EQ(
        EncodingOf(SoftExtended::FromBits(0x7FFE, ~std::uint64_t { 0 }) * SoftExtended::FromInt(2)),
        (Encoding { 0x7FFF, kIntegerBit }));
}

TEST(SoftExtended, IntegersConvertExactly)
{
    using test::Bits;
    // 10 is 1.25 · 2^3, so its exponent is 0x3FFF + 3 = 0x4002 and its significand is
    // 0xA000000000000000. INT64_MAX, which is 2^63 - 1, is held exactly as exponent 0x403D with
    // the significand shifted left once. INT64_MIN, -2^63, is 0xC03E with only the integer bit.
    EXPECT_EQ(EncodingOf(SoftExtended::FromInt(0)), (Encoding { 0, 0 }));
    EXPECT_EQ(EncodingOf(SoftExtended::FromInt(-1)), (Encoding { 0xBFFF, kIntegerBit }));
    EXPECT_EQ(EncodingOf(SoftExtended::FromInt(10)), (Encoding { 0x4002, 0xA000000000000000 }));
    EXPECT_EQ(
        EncodingOf(SoftExtended::FromInt(INT64_MAX)), (Encoding { 0x403D, 0xFFFFFFFFFFFFFFFE }));
    EXPECT_EQ(EncodingOf(SoftExtended::FromInt(INT64_MIN)), (Encoding { 0xC03E, kIntegerBit }));
}

TEST(SoftExtended, ComparesNumerically)
{
    const SoftExtended zero;
    const SoftExtended one = SoftExtended::FromInt(1);
    const SoftExtended nan = SoftExtended::FromBits(0xFFFF, 0xC000000000000000);
    const SoftExtended subnormal = SoftExtended::FromBits(0, 1);
    const SoftExtended smallest_normal = SoftExtended::FromBits(1, kIntegerBit);
    // == compares numerically, so -0 equals +0, while Identical compares bits and tells them
    // apart. A NaN is unordered, so every relational operator is false and <=> reports unordered.
    EXPECT_TRUE(-zero == zero);
    EXPECT_FALSE((-zero).Identical(zero));
    EXPECT_TRUE(subnormal < smallest_normal);
    EXPECT_TRUE(-smallest_normal < -subnormal);
    EXPECT_TRUE(-one < zero && zero < one);
    EXPECT_TRUE(SoftExtended::FromInt(-2) < -one);
    EXPECT_FALSE(nan == nan);
    EXPECT_FALSE(nan < one || nan > one || nan <= one || nan >= one);
    EXPECT_EQ(nan <=> one, std::partial_ordering::unordered);
}

TEST(SoftExtended, ScalesByPowersOfTwo)
{
    const SoftExtended one = SoftExtended::FromInt(1);
    // Scaled multiplies by 2^k with one rounding. 1 scaled by -16382 reaches exponent field 1, the
    // smallest normal. Another 63 halvings, down to -16445, give the smallest subnormal,
    // significand 1.
    EXPECT_EQ(EncodingOf(one.Scaled(-16382)), (Encoding { 0x0001, kIntegerBit }));
    EXPECT_EQ(EncodingOf(one.Scaled(-16445)), (Encoding { 0x0000, 1 }));
    // Half the smallest subnormal is a tie and rounds to 0; three quarters round up.
    EXPECT_EQ(EncodingOf(one.Scaled(-16446)), (Encoding { 0x0000, 0 }));
    EXPECT_EQ(EncodingOf(SoftExtended::FromInt(3).Scaled(-16447)), (Encoding { 0x0000, 1 }));
    EXPECT_EQ(EncodingOf(one.Scaled(16384)), (Encoding { 0x7FFF, kIntegerBit }));
    EXPECT_EQ(
        EncodingOf(SoftExtended::FromBits(0, 1).Scaled(16445)), (Encoding { 0x3FFF, kIntegerBit }));
    // A shift of 2^30, far past the exponent range, must saturate to infinity rather than wrap the
    // exponent field.
    EXPECT_EQ(EncodingOf(one.Scaled(1 << 30)), (Encoding { 0x7FFF, kIntegerBit }));
}

// The portable halves against the compiler's 128-bit integer.
TEST(Wide, PortableHalvesMatchTheNativeProduct)
{
    // The fixed seed makes failures repeatable. Shifting each draw right by a random amount gives
    // operands of every bit length, including zero.
    std::mt19937_64 random(5);
    for (int i = 0; i < 100000; ++i) {
        const std::uint64_t a = random() >> (random() % 64);
        const std::uint64_t b = random() >> (random() % 64);
        const Wide p = portable::Multiply(a, b);
        const Wide q = Multiply(a, b);
        ASSERT_TRUE(p.hi == q.hi && p.lo == q.lo) << a << " * " << b;
        std::uint64_t d = random() >> (random() % 64);
        if (d == 0)
            d = 1;
        // Any numerator below d * 2^64.
        const Wide n { random() % d, random() };
        // Keeping n.hi below d ensures the quotient fits in 64 bits for both the portable and the
        // native division.
        const WideQuotient pq = portable::Divide(n, d);
        const WideQuotient nq = Divide(n, d);
        ASSERT_TRUE(pq.quotient == nq.quotient && pq.remainder == nq.remainder)
            << n.hi << ":" << n.lo << " / " << d;
    }
    const std::uint64_t top = ~std::uint64_t { 0 };
    // The numerator (top - 1) · 2^64 + top equals top · 2^64 - 1. Dividing by top gives the
    // largest possible quotient, top, with remainder top · 2^64 - 1 - top · top = top - 1.
    const WideQuotient edge = portable::Divide({ top - 1, top }, top);
    EXPECT_EQ(edge.quotient, top);
    EXPECT_EQ(edge.remainder, top - 1);
}

#if TEBRISOL_HAVE_X87

// Random operands through both; the long run of the same comparison is soak/extended_soak.
TEST(SoftExtendedAgainstX87, RandomOperandsOverTheWholeRange)
{
    std::mt19937_64 random(11);
    // The exponent field is drawn below 0x7FFF, so operands are never infinities or NaNs. The sign
    // is random. Normal operands get the integer bit set. A zero exponent field takes a
    // significand shifted right by 1 to 63 bits, so its integer bit is clear, as a subnormal's
    // must be.
    const auto draw = [&] {
        const auto exponent = static_cast<std::uint16_t>(random() % 0x7FFF | (random() & 0x8000));
        std::uint64_t sig = random();
        if ((exponent & 0x7FFF) != 0)
            sig |= kIntegerBit;
        else
            sig >>= 1 + random() % 63;
        return Encoding { exponent, sig };
    };
    for (int i = 0; i < 200000; ++i) {
        const Encoding a = draw();
        Encoding b = draw();
        // On odd i, b takes a's exponent field but keeps its own sign. Its integer bit is set or
        // cleared to match a's class, so the pair forms a valid encoding that reaches the
        // cancellation and carry cases.
        if (i % 2) {
            // The same exponent: cancellation and carries.
            b.sign_exponent = static_cast<std::uint16_t>(
                (b.sign_exponent & 0x8000) | (a.sign_exponent & 0x7FFF));
            b.significand = (a.sign_exponent & 0x7FFF) != 0 ? b.significand | kIntegerBit
                                                            : b.significand & ~kIntegerBit;
        }
        // Every pair is tried with all four operations. ASSERT stops at the first mismatch and
        // prints both operands and the operation.
        for (char op : { '+', '-', '*', '/' }) {
            const Encoding soft = EncodingOf(Apply(op, a.As<SoftExtended>(), b.As<SoftExtended>()));
            const Encoding hard = EncodingOf(Apply(op, a.As<X87Extended>(), b.As<X87Extended>()));
            ASSERT_EQ(soft, hard) << testing::PrintToString(a) << " " << op << " "
                                  << testing::PrintToString(b);
        }
        // Powers from -20000 to 19999 reach past both ends of the exponent range, so overflow and
        // underflow in Scaled are compared as well.
        const int power = static_cast<int>(random() % 40000) - 20000;
        ASSERT_EQ(EncodingOf(a.As<SoftExtended>().Scaled(power)),
            EncodingOf(a.As<X87Extended>().Scaled(power)))
            << testing::PrintToString(a) << " scaled by " << power;
    }
}

#endif

} // namespace
} // namespace tebrisol
