// Real6 store and load: byte images, range edges, and a reference built another way.
#include "solver/real6.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

namespace tebrisol {
namespace {

Real6::Bytes BytesOf(long double v)
{
    return Real6::From(v).ToBytes();
}

struct ImageCase {
    const char* name;
    long double value;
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

INSTANTIATE_TEST_SUITE_P(Examples, Real6Image,
    testing::Values(ImageCase { "one", 1.0L, { 0x81, 0, 0, 0, 0, 0 } },
        ImageCase { "minus_one", -1.0L, { 0x81, 0, 0, 0, 0, 0x80 } },
        ImageCase { "minus_two_and_a_half", -2.5L, { 0x82, 0, 0, 0, 0, 0xA0 } },
        ImageCase { "hundred", 100.0L, { 0x87, 0, 0, 0, 0, 0x48 } },
        ImageCase { "one_tenth", 0.1L, { 0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C } },
        ImageCase { "largest", std::ldexp(2.0L - std::ldexp(1.0L, -39), 126),
            { 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F } },
        ImageCase { "smallest", std::ldexp(1.0L, -128), { 0x01, 0, 0, 0, 0, 0 } },
        ImageCase { "zero", 0.0L, {} }, ImageCase { "minus_zero", -0.0L, {} },
        ImageCase { "below_range", 2.9e-39L, {} }, ImageCase { "tiny_negative", -1e-40L, {} }),
    [](const auto& info) { return std::string(info.param.name); });

struct RoundCase {
    const char* name;
    long double value;
    long double stored;
};

// Test names already say which row failed; print that, not the bytes.
void PrintTo(const RoundCase& c, std::ostream* os)
{
    *os << c.name;
}

class Real6Rounding : public testing::TestWithParam<RoundCase> { };

TEST_P(Real6Rounding, RoundsByTheFirstDroppedBit)
{
    EXPECT_EQ(Real6::From(GetParam().value).Load(), GetParam().stored);
}

const long double kTie = std::ldexp(1.0L, -40);

INSTANTIATE_TEST_SUITE_P(Ties, Real6Rounding,
    testing::Values(RoundCase { "tie_up", 1 + kTie, 1 + 2 * kTie },
        RoundCase { "negative_tie_away", -(1 + kTie), -(1 + 2 * kTie) },
        RoundCase { "just_below_tie", 1 + kTie - std::ldexp(1.0L, -63), 1.0L },
        RoundCase { "carry_raises_exponent", 2 - kTie, 2.0L },
        RoundCase { "smallest_after_rounding", std::ldexp(1.0L, -128) - std::ldexp(1.0L, -169),
            std::ldexp(1.0L, -128) },
        RoundCase { "just_below_smallest_after_rounding",
            std::ldexp(1.0L, -128) - std::ldexp(1.0L, -169) - std::ldexp(1.0L, -190), 0.0L },
        RoundCase { "three_thirds", 3 * Real6::From(1.0L / 3).Load(), 1.0L }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Real6Rounding, OneThirdRoundsUpInItsLastBit)
{
    const long double third = Real6::From(1.0L / 3).Load();
    EXPECT_GT(third, 1.0L / 3);
    EXPECT_EQ(3 * third, 1 + std::ldexp(1.0L, -41));
}

TEST(Real6Range, OverflowThrowsAndKeepsTheOldValue)
{
    const long double overflowing[] = {
        std::ldexp(1.0L, 127),
        std::ldexp(2.0L - std::ldexp(1.0L, -40), 126),
        -std::ldexp(1.0L, 127),
        1e39L,
        HUGE_VALL,
        -HUGE_VALL,
        std::nanl(""),
    };
    for (long double v : overflowing) {
        Real6 r = Real6::From(2.5L);
        EXPECT_THROW(r.Store(v), FloatingPointOverflow) << static_cast<double>(v);
        EXPECT_EQ(r.Load(), 2.5L);
    }
    EXPECT_NO_THROW(Real6::From(std::ldexp(2.0L - std::ldexp(1.0L, -39), 126)));
}

TEST(Real6Range, OverflowMessage)
{
    EXPECT_STREQ(FloatingPointOverflow().what(), "Floating point overflow");
}

TEST(Real6Load, ReadsZeroWheneverTheExponentByteIsZero)
{
    EXPECT_EQ(Real6::FromBytes({ 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF }).Load(), 0.0L);
    EXPECT_FALSE(std::signbit(Real6::FromBytes({ 0, 0, 0, 0, 0, 0x80 }).Load()));
}

// Reference store by another route: frexp for the exponent and roundl (half away from zero)
// on the significand scaled to 40 bits, then the range rules on the rounded magnitude.
struct Reference {
    bool overflow;
    long double value;
    Real6::Bytes bytes;
};

Reference ReferenceStore(long double v)
{
    Reference ref { false, 0.0L, {} };
    if (v == 0)
        return ref;
    int e;
    const long double f = std::frexp(std::fabs(v), &e);
    const long double q = std::ldexp(std::round(std::ldexp(f, 40)), e - 40);
    if (q >= std::ldexp(1.0L, 127)) {
        ref.overflow = true;
        return ref;
    }
    if (q < std::ldexp(1.0L, -128))
        return ref;
    ref.value = std::copysign(q, v);
    int qe;
    const long double qf = std::frexp(q, &qe); // q = qf * 2^qe, qf in [0.5, 1)
    const auto fraction = static_cast<std::uint64_t>(std::ldexp(2 * qf - 1, 39));
    ref.bytes[0] = static_cast<std::uint8_t>(qe + 128);
    for (int i = 0; i < 5; ++i)
        ref.bytes[1 + i] = static_cast<std::uint8_t>(fraction >> (8 * i));
    if (v < 0)
        ref.bytes[5] |= 0x80;
    return ref;
}

long double FromBits(std::uint64_t significand, int exponent, bool negative)
{
    significand |= std::uint64_t { 1 } << 63;
    return (negative ? -1 : 1) * std::ldexp(static_cast<long double>(significand), exponent - 63);
}

void ExpectMatchesReference(long double v)
{
    const Reference ref = ReferenceStore(v);
    Real6 r;
    if (ref.overflow) {
        EXPECT_THROW(r.Store(v), FloatingPointOverflow);
        return;
    }
    r.Store(v);
    EXPECT_EQ(r.ToBytes(), ref.bytes) << static_cast<double>(v);
    EXPECT_EQ(r.Load(), ref.value);
}

TEST(Real6Reference, RandomSignificandsAcrossTheRange)
{
    std::mt19937_64 rng(20261215);
    std::uniform_int_distribution<int> exponent(-140, 140);
    for (int i = 0; i < 200000; ++i)
        ExpectMatchesReference(FromBits(rng(), exponent(rng), rng() & 1));
}

TEST(Real6Reference, PatternsAroundTheRoundingBit)
{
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
