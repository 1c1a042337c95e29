// Extended values for the tests, made the same way on every processor: from integers, exact
// binary fractions, raw bits and the program's own parser, never from long double literals.
#pragma once

#include "solver/extended.h"
#include "solver/number_text.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string_view>

namespace tebrisol {

namespace test {

inline Extended Int(std::int64_t value)
{
    return Extended::FromInt(value);
}

// m * 2^e, exact wherever the result is normal.
inline Extended Ldexp(std::int64_t m, int e)
{
    return Extended::FromInt(m).Scaled(e);
}

inline Extended Bits(std::uint16_t sign_exponent, std::uint64_t significand)
{
    return Extended::FromBits(sign_exponent, significand);
}

inline Extended Infinity(bool negative = false)
{
    return Bits(negative ? 0xFFFF : 0x7FFF, Extended::kIntegerBit);
}

// The x87's default NaN.
inline Extended Nan()
{
    return Bits(0xFFFF, 0xC000000000000000);
}

// A text as the dialogue reads it, with the point as separator; aborts on a refused text.
inline Extended Text(std::string_view text)
{
    const auto value = ParseRealNumber(text, ".");
    if (!value) {
        std::fprintf(stderr, "not a number: %.*s\n", static_cast<int>(text.size()), text.data());
        std::abort();
    }
    return *value;
}

} // namespace test

// Failures print the encoding, which says exactly which value is meant.
template <class E> void PrintExtended(const E& x, std::ostream* os)
{
    char text[40];
    std::snprintf(text, sizeof text, "%04X:%016llX", static_cast<unsigned>(x.SignExponent()),
        static_cast<unsigned long long>(x.Significand()));
    *os << text;
}

inline void PrintTo(const SoftExtended& x, std::ostream* os)
{
    PrintExtended(x, os);
}

#if TEBRISOL_HAVE_X87
inline void PrintTo(const X87Extended& x, std::ostream* os)
{
    PrintExtended(x, os);
}
#endif

} // namespace tebrisol
