// Real6: the six-byte real of the coefficient table, stored from and loaded into x87 extended.
#pragma once

#include <array>
#include <cfloat>
#include <cstdint>
#include <stdexcept>

namespace tebrisol {

static_assert(LDBL_MANT_DIG == 64, "long double must be the x87 80-bit extended format");

// The one numeric error: a store whose rounded magnitude reaches 2^127.
class FloatingPointOverflow : public std::runtime_error {
public:
    FloatingPointOverflow()
        : std::runtime_error("Floating point overflow")
    { }
};

// Byte 0: biased exponent E (bias 129, 0 means zero). Bytes 1..5: the 39-bit fraction F,
// least significant byte first, with the sign as the top bit of byte 5.
// Value: (-1)^S * (1 + F / 2^39) * 2^(E - 129). No infinity, NaN or negative zero.
//
//   1.0  -> 81 00 00 00 00 00      -2.5 -> 82 00 00 00 00 A0
//   100  -> 87 00 00 00 00 48      0.1  -> 7D CD CC CC CC 4C (loads as 0.10000000000002274)
//   largest (2 - 2^-39) * 2^126 -> FF FF FF FF FF 7F; smallest 2^-128 -> 01 00 00 00 00 00
class Real6 {
public:
    using Bytes = std::array<std::uint8_t, 6>;

    constexpr Real6() = default;

    static constexpr Real6 FromBytes(const Bytes& bytes)
    {
        Real6 r;
        r.bytes_ = bytes;
        return r;
    }
    constexpr const Bytes& ToBytes() const { return bytes_; }

    // Exact: every Real6 is a double, and every double is a long double.
    long double Load() const { return static_cast<long double>(ToDouble()); }
    double ToDouble() const;

    // Rounds the 64-bit significand to 40 bits by the first dropped bit (ties away from zero);
    // a rounded magnitude below 2^-128 stores +0; one of 2^127 or more throws
    // FloatingPointOverflow and leaves *this unchanged. Infinity and NaN throw as well.
    //   1 + 2^-40 -> 1 + 2^-39;  1 + 2^-40 - 2^-63 -> 1;  -1e-40 -> +0;  2^127 -> throws
    void Store(long double value);

    // Store() into a fresh value.
    static Real6 From(long double value)
    {
        Real6 r;
        r.Store(value);
        return r;
    }

    constexpr bool IsZero() const { return bytes_[0] == 0; }

    friend constexpr bool operator==(const Real6&, const Real6&) = default;

private:
    Bytes bytes_ {};
};

static_assert(sizeof(Real6) == 6, "Real6 must be exactly six bytes");

} // namespace tebrisol
