// Real6 store from the raw fields of the extended format, for what the fast routes refuse.
#include "solver/real6.h"

#include <bit>

namespace tebrisol {

void Real6::ThrowOverflow()
{
    throw FloatingPointOverflow();
}

void Real6::StoreFields(std::uint16_t sign_exponent, std::uint64_t significand)
{
    int exponent = sign_exponent & 0x7FFF;
    const bool negative = (sign_exponent & 0x8000) != 0;
    if (exponent == SoftExtended::kMaxExponent)
        throw FloatingPointOverflow();
    // Zero, and extended subnormals, lie far below 2^-128.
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
    int power = exponent - SoftExtended::kBias;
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
    SetRaw(static_cast<std::uint64_t>(power + static_cast<int>(kBias)) | fraction << 8
        | (negative ? std::uint64_t { 1 } << 47 : 0));
}

#if TEBRISOL_HAVE_X87
void Real6::StoreX87Fields(X87Extended value)
{
    StoreFields(value.SignExponent(), value.Significand());
}
#endif

} // namespace tebrisol
