// Exact 64x64-bit products and 128/64-bit quotients, native where the compiler has a 128-bit
// integer and in portable halves elsewhere.
#pragma once

#include <bit>
#include <cstdint>

namespace tebrisol {

// A 128-bit unsigned number as two halves.
struct Wide {
    std::uint64_t hi = 0;
    std::uint64_t lo = 0;
};

// Quotient and remainder of a Wide by a 64-bit divisor.
struct WideQuotient {
    std::uint64_t quotient;
    std::uint64_t remainder;
};

// Always compiled, so the tests can check them against the native ones.
namespace portable {

constexpr Wide Multiply(std::uint64_t a, std::uint64_t b)
{
    const std::uint64_t a0 = a & 0xFFFFFFFF;
    const std::uint64_t a1 = a >> 32;
    const std::uint64_t b0 = b & 0xFFFFFFFF;
    const std::uint64_t b1 = b >> 32;
    const std::uint64_t p00 = a0 * b0;
    const std::uint64_t p01 = a0 * b1;
    const std::uint64_t p10 = a1 * b0;
    const std::uint64_t p11 = a1 * b1;
    // The middle column sums three 32-bit parts, which cannot overflow 64 bits.
    const std::uint64_t middle = (p00 >> 32) + (p01 & 0xFFFFFFFF) + (p10 & 0xFFFFFFFF);
    return { p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32),
        (middle << 32) | (p00 & 0xFFFFFFFF) };
}

// n / d for n.hi < d, so the quotient fits 64 bits: long division in 32-bit digits with a
// normalised divisor (two steps of the schoolbook method, each corrected at most twice).
constexpr WideQuotient Divide(Wide n, std::uint64_t d)
{
    const int s = std::countl_zero(d);
    d <<= s;
    std::uint64_t hi = s == 0 ? n.hi : (n.hi << s) | (n.lo >> (64 - s));
    const std::uint64_t lo = n.lo << s;
    const std::uint64_t d1 = d >> 32;
    const std::uint64_t d0 = d & 0xFFFFFFFF;

    std::uint64_t digits[2] {};
    std::uint64_t low_digits[2] = { lo >> 32, lo & 0xFFFFFFFF };
    for (int i = 0; i < 2; ++i) {
        // hi < d here; estimate the next digit from the top 64 bits of hi:digit.
        std::uint64_t q = hi / d1;
        std::uint64_t r = hi - q * d1;
        while (q >> 32 || q * d0 > ((r << 32) | low_digits[i])) {
            --q;
            r += d1;
            if (r >> 32)
                break;
        }
        hi = ((hi << 32) | low_digits[i]) - q * d;
        digits[i] = q;
    }
    return { (digits[0] << 32) | digits[1], hi >> s };
}

} // namespace portable

#if defined(__SIZEOF_INT128__)

__extension__ typedef unsigned __int128 NativeUint128;

constexpr Wide Multiply(std::uint64_t a, std::uint64_t b)
{
    const NativeUint128 p = static_cast<NativeUint128>(a) * b;
    return { static_cast<std::uint64_t>(p >> 64), static_cast<std::uint64_t>(p) };
}

constexpr WideQuotient Divide(Wide n, std::uint64_t d)
{
    const NativeUint128 v = static_cast<NativeUint128>(n.hi) << 64 | n.lo;
    const auto q = static_cast<std::uint64_t>(v / d);
    return { q, n.lo - q * d };
}

#else

constexpr Wide Multiply(std::uint64_t a, std::uint64_t b)
{
    return portable::Multiply(a, b);
}

constexpr WideQuotient Divide(Wide n, std::uint64_t d)
{
    return portable::Divide(n, d);
}

#endif

} // namespace tebrisol
