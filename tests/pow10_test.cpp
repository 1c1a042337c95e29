// The table of powers of ten: every entry the extended nearest to 10^t.
#include "solver/pow10.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace tebrisol {
namespace {

// FNV-1a over every entry's ten bytes, so that a processor without an x87 checks the same table.
std::uint64_t TableDigest()
{
    std::uint64_t hash = 0xCBF29CE484222325;
    const auto mix = [&hash](std::uint64_t bits, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            hash ^= (bits >> (8 * i)) & 0xFF;
            hash *= 0x100000001B3;
        }
    };
    for (int t = 0; t <= kMaxPow10; ++t) {
        mix(Pow10(t).Significand(), 8);
        mix(Pow10(t).SignExponent(), 2);
    }
    return hash;
}

TEST(Pow10, TableIsTheOneCheckedOnTheX87)
{
    EXPECT_EQ(TableDigest(), 0xAEC27F11765A5C5Full);
}

TEST(Pow10, EveryEntryIsTheCLibrarysCorrectlyRoundedConversion)
{
#if TEBRISOL_HAVE_X87
    for (int t = 0; t <= kMaxPow10; ++t) {
        const std::string text = "1e" + std::to_string(t);
        const X87Extended expected
            = X87Extended::FromLongDouble(std::strtold(text.c_str(), nullptr));
        ASSERT_EQ(Pow10(t).SignExponent(), expected.SignExponent()) << text;
        ASSERT_EQ(Pow10(t).Significand(), expected.Significand()) << text;
    }
#else
    GTEST_SKIP() << "the C library's long double here is not the x87's";
#endif
}

} // namespace
} // namespace tebrisol
