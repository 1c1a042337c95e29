// Real6 store from the raw fields of the x87 extended format, for what the double route refuses.
#include "solver/real6.h"

#include <bit>
#include <cstring>

namespace tebrisol {

namespace {

constexpr int kExtendedBias = 16383;

} // namespace

void Real6::ThrowOverflow()
{
    throw FloatingPointOverflow();
}

void Real6::StoreExtendedBits(long double value)
{
    std::uint64_t significand;
    std::uint16_t sign_exponent;
    std::memcpy(&significand, &value, sizeof significand);
    std::memcpy(
        &sign_exponent, reinterpret_cast<const unsigned char*>(&value) + 8, sizeof sign_exponent);

    int exponent = sign_exponent & 0x7FFF;
    const bool negative = (sign_exponent & 0x8000) != 0;
    if (exponent == 0x7FFF)
        throw FloatingPointOverflow();
    // Zero, and extended denormals, lie far below 2^-128.
    if (exponent == 0 || significand == 0) {
        bytes_ = {};
        return;
    }
    // An unnormal has no integer bit; arithmetic never makes one, but a raw pattern might.
    if ((significand >> 63) == 0) {
        const int shift = std::countl_zero(significand);
        significand <<= shift;
        exponent -= shift;
    }

    // Keep 40 of the 64 bits; the first dropped bit alone decides.
    std::uint64_t kept = significand >> 24;
    if ((significand >> 23) & 1)
        ++kept;
    int power = exponent - kExtendedBias;
    if (kept >> 40) {
        kept >>= 1;
        ++power;
    }
    if (power < -128) {
        bytes_ = {};
        return;
    }
    if (power >= 127)
        throw FloatingPointOverflow();

    const std::uint64_t fraction = kept & kFractionMask;
    bytes_[0] = static_cast<std::uint8_t>(power + kBias);
    bytes_[1] = static_cast<std::uint8_t>(fraction);
    bytes_[2] = static_cast<std::uint8_t>(fraction >> 8);
    bytes_[3] = static_cast<std::uint8_t>(fraction >> 16);
    bytes_[4] = static_cast<std::uint8_t>(fraction >> 24);
    bytes_[5] = static_cast<std::uint8_t>((fraction >> 32) | (negative ? 0x80u : 0u));
}

} // namespace tebrisol
