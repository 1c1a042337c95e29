// X87Extended: the same interface as SoftExtended over the x87's own long double, where there
// is one.
#pragma once

#include <cfloat>

#if (defined(__x86_64__) || defined(__i386__)) && LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384
#define TEBRISOL_HAVE_X87 1
#else
#define TEBRISOL_HAVE_X87 0
#endif

#if TEBRISOL_HAVE_X87

#include "solver/soft_extended.h"

#include <bit>
#include <cmath>
#include <compare>
#include <cstdint>
#include <cstring>

namespace tebrisol {

// The hardware does the rounding: precision control at 64 bits (the x86 default everywhere
// this builds), to nearest, exceptions masked. Its results are SoftExtended's, bit for bit.
class X87Extended {
public:
    static constexpr int kBias = SoftExtended::kBias;
    static constexpr std::uint16_t kMaxExponent = SoftExtended::kMaxExponent;
    static constexpr std::uint64_t kIntegerBit = SoftExtended::kIntegerBit;

    constexpr X87Extended() = default;

    static constexpr X87Extended FromLongDouble(long double value)
    {
        X87Extended x;
        x.value_ = value;
        return x;
    }
    constexpr long double Value() const { return value_; }

    static X87Extended FromBits(std::uint16_t sign_exponent, std::uint64_t significand)
    {
        unsigned char bytes[sizeof(long double)] {};
        std::memcpy(bytes, &significand, sizeof significand);
        std::memcpy(bytes + sizeof significand, &sign_exponent, sizeof sign_exponent);
        X87Extended x;
        std::memcpy(&x.value_, bytes, sizeof bytes);
        return x;
    }
    std::uint16_t SignExponent() const
    {
        std::uint16_t se;
        std::memcpy(&se, reinterpret_cast<const unsigned char*>(&value_) + 8, sizeof se);
        return se;
    }
    std::uint64_t Significand() const
    {
        std::uint64_t sig;
        std::memcpy(&sig, &value_, sizeof sig);
        return sig;
    }

    static constexpr X87Extended FromInt(std::int64_t value)
    {
        return FromLongDouble(static_cast<long double>(value));
    }
    // Exact: a double widens without rounding.
    static constexpr X87Extended FromDouble(double value) { return FromLongDouble(value); }
    // A double with the value's first 41 significant bits, for a rounding to 40 of them, made
    // without a trip through memory as ten bytes: the double nearest to the value, stepped
    // down where rounding to 53 bits carried into the low 12 bits of the result (only then can
    // that rounding have reached bit 41). Infinity or NaN where the double cannot hold it.
    double DoubleWithLeading41Bits() const
    {
        const double nearest = static_cast<double>(value_);
        const auto bits = std::bit_cast<std::uint64_t>(nearest);
        if ((bits & 0xFFF) == 0 && std::fabs(value_) < std::fabs(static_cast<long double>(nearest)))
            return std::bit_cast<double>(bits - 1); // the next double down, across a binade too
        return nearest;
    }

    bool SignBit() const { return std::signbit(value_); }
    constexpr bool IsZero() const { return value_ == 0; }
    bool IsInf() const { return std::isinf(value_); }
    bool IsNan() const { return std::isnan(value_); }
    bool IsFinite() const { return std::isfinite(value_); }

    constexpr X87Extended operator-() const { return FromLongDouble(-value_); }
    X87Extended Abs() const { return FromLongDouble(std::fabs(value_)); }
    int BinaryExponent() const { return std::ilogb(value_); }
    X87Extended Scaled(int power) const { return FromLongDouble(std::ldexp(value_, power)); }

    friend constexpr X87Extended operator+(X87Extended a, X87Extended b)
    {
        return FromLongDouble(a.value_ + b.value_);
    }
    friend constexpr X87Extended operator-(X87Extended a, X87Extended b)
    {
        return FromLongDouble(a.value_ - b.value_);
    }
    friend constexpr X87Extended operator*(X87Extended a, X87Extended b)
    {
        return FromLongDouble(a.value_ * b.value_);
    }
    friend constexpr X87Extended operator/(X87Extended a, X87Extended b)
    {
        return FromLongDouble(a.value_ / b.value_);
    }
    X87Extended& operator+=(X87Extended b) { return *this = *this + b; }
    X87Extended& operator-=(X87Extended b) { return *this = *this - b; }
    X87Extended& operator*=(X87Extended b) { return *this = *this * b; }
    X87Extended& operator/=(X87Extended b) { return *this = *this / b; }

    friend constexpr bool operator==(X87Extended a, X87Extended b) { return a.value_ == b.value_; }
    friend constexpr std::partial_ordering operator<=>(X87Extended a, X87Extended b)
    {
        return a.value_ <=> b.value_;
    }

    bool Identical(X87Extended other) const
    {
        return SignExponent() == other.SignExponent() && Significand() == other.Significand();
    }

private:
    long double value_ = 0;
};

} // namespace tebrisol

#endif
