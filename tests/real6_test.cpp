// Real6 store and load: byte images, range edges, and a reference built another way.
#include "solver/real6.h"
#include "tests/extended_values.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <random>

namespace tebrisol {
namespace {

using test::Bits;
using test::Int;
using test::Ldexp;
using test::Text;

// Stores through From and returns the six-byte image for comparison.
Real6::Bytes BytesOf(Extended v)
{
    return Real6::From(v).ToBytes();
}

struct ImageCase {
    const char* name;
    Extended value;
    Real6::Bytes bytes;
};

// Test names already say which row failed; print that, not the bytes.
void PrintTo(const ImageCase& c, std::ostream* os)
{
    *os << c.name;
}

class Real6Image : public testing::TestWithParam<ImageCase> { };

TEST_P(Real6Image, StoresTheByteImage)
{
    EXPECT_EQ(BytesOf(GetParam().value), GetParam().bytes);
}

// Byte 0 is the binary exponent plus 128, with the magnitude written as a fraction in [0.5, 1).
// Bytes 1 to 5 hold the 39 bits after the leading one, low byte first, and bit 7 of byte 5 is the
// sign. For 100 = 0.78125 * 2^7, byte 0 is 0x87, and 2 * 0.78125 - 1 = 0.5625 puts 0.5625 * 128 =
// 72 = 0x48 in byte 5. Zero, minus zero and everything below 2^-128 store as six zero bytes.
INSTANTIATE_TEST_SUITE_P(Examples, Real6Image,
    testing::Values(ImageCase { "one", Int(1), { 0x81, 0, 0, 0, 0, 0 } },
        ImageCase { "minus_one", Int(-1), { 0x81, 0, 0, 0, 0, 0x80 } },
        ImageCase { "minus_two_and_a_half", Ldexp(-5, -1), { 0x82, 0, 0, 0, 0, 0xA0 } },
        ImageCase { "hundred", Int(100), { 0x87, 0, 0, 0, 0, 0x48 } },
        ImageCase { "one_tenth", Text("0.1"), { 0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C } },
        // (2 - 2^-39) * 2^126
        ImageCase { "largest", Ldexp((std::int64_t { 1 } << 40) - 1, 87),
            { 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F } },
        ImageCase { "smallest", Ldexp(1, -128), { 0x01, 0, 0, 0, 0, 0 } },
        ImageCase { "zero", Int(0), {} }, ImageCase { "minus_zero", -Int(0), {} },
        ImageCase { "below_range", Text("2.9e-39"), {} },
        ImageCase { "tiny_negative", Text("-1e-40"), {} }),
    [](const auto& info) { return std::string(info.param.name); });

// stored is what Load gives back after the value has been stored into a Real6.
struct RoundCase {
    const char* name;
    Extended value;
    Extended stored;
};

// Test names already say which row failed; print that, not the bytes.
void PrintTo(const RoundCase& c, std::ostream* os)
{
    *os << c.name;
}

class Real6Rounding : public testing::TestWithParam<RoundCase> { };

TEST_P(Real6Rounding, RoundsByTheFirstDroppedBit)
{
    EXPECT_TRUE(Real6::From(GetParam().value).Load().Identical(GetParam().stored));
}

constexpr std::int64_t kTwoTo40 = std::int64_t { 1 } << 40;

// Here 2^-40 is the first bit Real6 drops, so 1 + 2^-40 is a tie and goes away from zero to 1 +
// 2^-39 for either sign. 2 - 2^-40 carries into the exponent. 2^-128 - 2^-169 rounds to 2^-128
// before the range check, so it stays nonzero. three_thirds is 1 + 2^-41 (see the next test),
// which rounds down to 1.
INSTANTIATE_TEST_SUITE_P(Ties, Real6Rounding,
    testing::Values(RoundCase { "tie_up", Ldexp(kTwoTo40 + 1, -40), Ldexp(kTwoTo40 + 2, -40) },
        RoundCase { "negative_tie_away", Ldexp(-(kTwoTo40 + 1), -40), Ldexp(-(kTwoTo40 + 2), -40) },
        // 1 + 2^-40 - 2^-63
        RoundCase {
            "just_below_tie", Bits(0x3FFF, Extended::kIntegerBit + (1u << 23) - 1), Int(1) },
        RoundCase { "carry_raises_exponent", Ldexp(2 * kTwoTo40 - 1, -40), Int(2) },
        // 2^-128 - 2^-169
        RoundCase { "smallest_after_rounding", Ldexp(2 * kTwoTo40 - 1, -169), Ldexp(1, -128) },
        // 2^-128 - 2^-169 - 2^-190
        RoundCase { "just_below_smallest_after_rounding",
            Ldexp((std::int64_t { 1 } << 62) - (std::int64_t { 1 } << 21) - 1, -190), Int(0) },
        RoundCase { "three_thirds", Int(3) * Real6::From(Int(1) / Int(3)).Load(), Int(1) }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Real6Rounding, OneThirdRoundsUpInItsLastBit)
{
    // 1/3 has the significand 1.0101... at 2^-2. Its 39th fraction bit is 0 and the bits after it
    // are nonzero, so it rounds up to (2^41 + 1) / 3 * 2^-41. Three times that is exactly 1 +
    // 2^-41.
    const Extended third = Real6::From(Int(1) / Int(3)).Load();
    EXPECT_GT(third, Int(1) / Int(3));
    EXPECT_EQ(Int(3) * third, Ldexp(2 * kTwoTo40 + 1, -41));
}

TEST(Real6Range, OverflowThrowsAndKeepsTheOldValue)
{
    // Each value is at or above 2^127 once rounded to 40 bits, or is not finite.
    const Extended overflowing[] = {
        Ldexp(1, 127),
        Ldexp(2 * kTwoTo40 - 1, 86), // (2 - 2^-40) * 2^126 rounds up to 2^127
        Ldexp(-1, 127),
        Text("1e39"),
        test::Infinity(),
        test::Infinity(true),
        test::Nan(),
    };
    for (const Extended& v : overflowing) {
        // r first holds 0.5, so the check after the throw shows that a failed Store leaves it
        // unchanged.
        Real6 r = Real6::From(Ldexp(5, -1));
        EXPECT_THROW(r.Store(v), FloatingPointOverflow) << testing::PrintToString(v);
        EXPECT_EQ(r.Load(), Ldexp(5, -1));
    }
    // (2^40 - 1) * 2^87 is the largest Real6, and it must still store.
    EXPECT_NO_THROW(Real6::From(Ldexp(kTwoTo40 - 1, 87)));
}

TEST(Real6Range, OverflowMessage)
{
    EXPECT_STREQ(FloatingPointOverflow().what(), "Floating point overflow");
}

// Any image whose exponent byte is zero loads as +0, whatever the fraction bytes and the sign bit
// hold.
TEST(Real6Load, ReadsZeroWheneverTheExponentByteIsZero)
{
    EXPECT_TRUE(Real6::FromBytes({ 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF }).Load().Identical(Int(0)));
    EXPECT_FALSE(Real6::FromBytes({ 0, 0, 0, 0, 0, 0x80 }).Load().SignBit());
}

// Reference store by another route: frexp for the exponent and roundl (half away from zero)
// on the significand scaled to 40 bits, then the range rules on the rounded magnitude. All of
// it is exact in a long double of 64 significant bits or more (the x87's, or a quad).
constexpr bool kExactLongDouble = LDBL_MANT_DIG >= 64;

// Scales the significand by the unbiased exponent less 63 for its binary point. An exponent field
// of 0 is taken as 1, which is how the encoding scales denormals.
long double Exact(Extended v)
{
    const long double magnitude = std::ldexp(static_cast<long double>(v.Significand()),
        std::max(v.SignExponent() & 0x7FFF, 1) - Extended::kBias - 63);
    return v.SignBit() ? -magnitude : magnitude;
}

struct Reference {
    bool overflow;
    long double value;
    Real6::Bytes bytes;
};

// Rounding to 40 significant bits comes before the range checks, so a value that rounds up to
// 2^127 overflows and one that rounds up to 2^-128 is kept. On underflow, value and bytes stay
// zero and carry no sign.
Reference ReferenceStore(long double v)
{
    Reference ref { false, 0.0L, {} };
    if (v == 0)
        return ref;
    int e;
    const long double f = std::frexp(std::fabs(v), &e);
    // f is in [0.5, 1), so f * 2^40 is in [2^39, 2^40). std::round settles ties away from zero and
    // may give exactly 2^40.
    const long double q = std::ldexp(std::round(std::ldexp(f, 40)), e - 40);
    if (q >= std::ldexp(1.0L, 127)) {
        ref.overflow = true;
        return ref;
    }
    if (q < std::ldexp(1.0L, -128))
        return ref;
    ref.value = std::copysign(q, v);
    int qe;
    // frexp is taken again because the rounding may have carried: when f * 2^40 rounds to 2^40, q
    // is 2^e and qe is e + 1.
    const long double qf = std::frexp(q, &qe); // q = qf * 2^qe, qf in [0.5, 1)
    const auto fraction = static_cast<std::uint64_t>(std::ldexp(2 * qf - 1, 39));
    // After the checks above, qe runs from -127 to 127, so the byte is 1 to 255.
    ref.bytes[0] = static_cast<std::uint8_t>(qe + 128);
    for (int i = 0; i < 5; ++i)
        ref.bytes[1 + i] = static_cast<std::uint8_t>(fraction >> (8 * i));
    if (v < 0)
        ref.bytes[5] |= 0x80;
    return ref;
}

// Builds a normal extended from an unbiased exponent and always sets the integer bit.
Extended FromBits(std::uint64_t significand, int exponent, bool negative)
{
    return Bits(static_cast<std::uint16_t>((negative ? 0x8000 : 0) | (Extended::kBias + exponent)),
        significand | Extended::kIntegerBit);
}

void ExpectMatchesReference(Extended v)
{
    const Reference ref = ReferenceStore(Exact(v));
    Real6 r;
    if (ref.overflow) {
        EXPECT_THROW(r.Store(v), FloatingPointOverflow);
        return;
    }
    r.Store(v);
    EXPECT_EQ(r.ToBytes(), ref.bytes) << testing::PrintToString(v);
    EXPECT_EQ(Exact(r.Load()), ref.value);
}

TEST(Real6Reference, RandomSignificandsAcrossTheRange)
{
    if (!kExactLongDouble)
        GTEST_SKIP() << "long double is too narrow for the reference";
    // A fixed seed makes every run the same. Exponents from -140 to 140 reach past both ends of
    // the range, which is -128 to 126 in this exponent.
    std::mt19937_64 rng(20261215);
    std::uniform_int_distribution<int> exponent(-140, 140);
    for (int i = 0; i < 200000; ++i)
        ExpectMatchesReference(FromBits(rng(), exponent(rng), rng() & 1));
}

TEST(Real6Reference, PatternsAroundTheRoundingBit)
{
    if (!kExactLongDouble)
        GTEST_SKIP() << "long double is too narrow for the reference";
    // Real6 keeps significand bits 24 to 63, so bit 23 (0x800000) is the first one dropped. The
    // low patterns fall just below a tie, on it and just above it. The high patterns of all ones,
    // or all ones but the last bit, test carries at each listed edge exponent.
    const std::uint64_t low_bits[] = { 0, 1, 0x7FFFFF, 0x800000, 0x800001, 0xFFFFFF };
    const std::uint64_t high_bits[] = { 0, 1, 0xFFFFFFFFFEull, 0xFFFFFFFFFFull, 0x5555555555ull };
    for (int e : { -130, -129, -128, -127, -1, 0, 1, 125, 126, 127 })
        for (std::uint64_t hi : high_bits)
            for (std::uint64_t lo : low_bits)
                for (bool negative : { false, true })
                    ExpectMatchesReference(FromBits(hi << 24 | lo, e, negative));
}

TEST(Real6Reference, LoadIsExactForEveryStoredValue)
{
    // Every image with a nonzero exponent byte must survive Load and a fresh store unchanged,
    // which holds only if Load is exact. Images with a zero exponent byte are skipped, because
    // they all read as +0.
    std::mt19937_64 rng(7);
    for (int i = 0; i < 100000; ++i) {
        Real6::Bytes b;
        for (auto& byte : b)
            byte = static_cast<std::uint8_t>(rng());
        const Real6 r = Real6::FromBytes(b);
        if (b[0] == 0)
            continue;
        EXPECT_EQ(Real6::From(r.Load()).ToBytes(), b);
    }
}

} // namespace
} // namespace tebrisol
