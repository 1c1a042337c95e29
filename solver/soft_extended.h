// SoftExtended: the x87 double-extended format and its arithmetic, in portable integer code.
#pragma once

#include "solver/wide_int.h"

#include <bit>
#include <compare>
#include <cstdint>

namespace tebrisol {

// The x87 80-bit format: a sign bit and a 15-bit biased exponent (bias 16383) in one word,
// and a 64-bit significand whose top bit is the explicit integer bit.
//   exponent 0: zero (significand 0) or a subnormal, significand * 2^-16445
//   exponent 1..32766: significand * 2^(exponent - 16383 - 63), integer bit set
//   exponent 32767: infinity (significand 2^63), otherwise a NaN
//
// Every operation rounds its exact result once to 64 bits, to nearest with ties to even, over
// the whole exponent range: results below 2^-16382 are rounded at the subnormal's precision
// (gradual underflow), results that round past the largest finite value become infinity.
// Those are the x87's results with precision control at 64 bits and every exception masked;
// an infinity reaches the program's one numeric error only when it is stored into a Real6.
// Invalid operations (infinity - infinity, 0 * infinity, 0 / 0, infinity / infinity) give the
// x87's default NaN; a NaN operand comes back quieted, and of two NaNs the quiet one wins,
// then the larger significand, then the positive one.
//
// Subnormal operands count at their exact value. The encodings no operation makes (unnormals,
// pseudo-infinities, pseudo-NaNs) are not supported.
//   FromInt(3) / FromInt(10) -> 3FFD:999999999999999A (0.3, rounded once)
//   FromBits(0x0001, 1 << 63) / FromInt(4) -> 0000:2000000000000000 (a quarter of the
//   smallest normal: a subnormal, exact)
//   FromBits(0x7FFE, ~0) * FromInt(2) -> 7FFF:8000000000000000 (infinity)
class SoftExtended {
public:
    static constexpr int kBias = 16383;
    static constexpr std::uint16_t kMaxExponent = 0x7FFF;
    static constexpr std::uint64_t kIntegerBit = std::uint64_t { 1 } << 63;

    constexpr SoftExtended() = default;

    static constexpr SoftExtended FromBits(std::uint16_t sign_exponent, std::uint64_t significand)
    {
        SoftExtended x;
        x.sig_ = significand;
        x.se_ = sign_exponent;
        return x;
    }
    constexpr std::uint16_t SignExponent() const { return se_; }
    constexpr std::uint64_t Significand() const { return sig_; }

    // Exact: every 64-bit integer fits the significand.
    static constexpr SoftExtended FromInt(std::int64_t value)
    {
        if (value == 0)
            return {};
        const bool negative = value < 0;
        const std::uint64_t magnitude
            = negative ? ~static_cast<std::uint64_t>(value) + 1 : static_cast<std::uint64_t>(value);
        const int shift = std::countl_zero(magnitude);
        return Pack(negative, kBias + 63 - shift, magnitude << shift);
    }

    constexpr bool SignBit() const { return (se_ >> 15) != 0; }
    constexpr bool IsZero() const { return Exponent15() == 0 && sig_ == 0; }
    constexpr bool IsInf() const { return Exponent15() == kMaxExponent && (sig_ << 1) == 0; }
    constexpr bool IsNan() const { return Exponent15() == kMaxExponent && (sig_ << 1) != 0; }
    constexpr bool IsFinite() const { return Exponent15() != kMaxExponent; }

    constexpr SoftExtended operator-() const { return FromBits(se_ ^ 0x8000, sig_); }
    constexpr SoftExtended Abs() const { return FromBits(se_ & 0x7FFF, sig_); }

    // floor(log2 |x|) of a finite non-zero value, subnormals included.
    constexpr int BinaryExponent() const
    {
        const Unpacked u = Unpack();
        return u.exponent - kBias;
    }

    // x * 2^power, rounded like any other result (exact unless it leaves the normal range).
    constexpr SoftExtended Scaled(int power) const
    {
        if (IsZero() || !IsFinite())
            return *this;
        const Unpacked u = Unpack();
        // Far past either end the result is infinity or zero; clamping keeps the sum an int.
        const int clamped = power > 40000 ? 40000 : (power < -40000 ? -40000 : power);
        return RoundPack(u.negative, u.exponent + clamped, { u.significand, 0 });
    }

    friend constexpr SoftExtended operator+(SoftExtended a, SoftExtended b) { return Add(a, b); }
    friend constexpr SoftExtended operator-(SoftExtended a, SoftExtended b)
    {
        return Subtract(a, b);
    }
    friend constexpr SoftExtended operator*(SoftExtended a, SoftExtended b)
    {
        return Multiply(a, b);
    }
    friend constexpr SoftExtended operator/(SoftExtended a, SoftExtended b) { return Divide(a, b); }
    SoftExtended& operator+=(SoftExtended b) { return *this = *this + b; }
    SoftExtended& operator-=(SoftExtended b) { return *this = *this - b; }
    SoftExtended& operator*=(SoftExtended b) { return *this = *this * b; }
    SoftExtended& operator/=(SoftExtended b) { return *this = *this / b; }

    // Numeric comparison: -0 equals +0, a NaN is unordered with everything.
    friend constexpr bool operator==(SoftExtended a, SoftExtended b)
    {
        return Compare(a, b) == std::partial_ordering::equivalent;
    }
    friend constexpr std::partial_ordering operator<=>(SoftExtended a, SoftExtended b)
    {
        return Compare(a, b);
    }

    // Same encoding, bit for bit (NaNs included, and -0 differs from +0).
    constexpr bool Identical(SoftExtended other) const
    {
        return se_ == other.se_ && sig_ == other.sig_;
    }

    // The raw arithmetic, for a caller that wants no operator syntax.
    static constexpr SoftExtended Add(SoftExtended a, SoftExtended b);
    static constexpr SoftExtended Subtract(SoftExtended a, SoftExtended b)
    {
        // A NaN passes through with its own sign.
        if (a.IsNan() || b.IsNan()) [[unlikely]]
            return PropagateNan(a, b);
        return Add(a, -b);
    }
    static constexpr SoftExtended Multiply(SoftExtended a, SoftExtended b);
    static constexpr SoftExtended Divide(SoftExtended a, SoftExtended b);
    static constexpr std::partial_ordering Compare(SoftExtended a, SoftExtended b);

private:
    struct Unpacked;
    static constexpr SoftExtended AddSpecial(SoftExtended a, SoftExtended b);
    static constexpr SoftExtended AddFinite(Unpacked x, Unpacked y);
    static constexpr SoftExtended AddFar(Unpacked x, Unpacked y);
    static constexpr SoftExtended MultiplyFinite(bool negative, Unpacked x, Unpacked y);

    // A finite non-zero value as significand * 2^(exponent - kBias - 63), integer bit set;
    // a subnormal's exponent goes below 1.
    struct Unpacked {
        bool negative;
        int exponent;
        std::uint64_t significand;
    };

    constexpr int Exponent15() const { return se_ & 0x7FFF; }

    // Both normal and finite: the case every operation of the elimination meets but zeros.
    static constexpr bool BothNormal(SoftExtended a, SoftExtended b)
    {
        return static_cast<unsigned>(a.Exponent15() - 1) < kMaxExponent - 1
            && static_cast<unsigned>(b.Exponent15() - 1) < kMaxExponent - 1;
    }
    constexpr Unpacked UnpackNormal() const { return { SignBit(), Exponent15(), sig_ }; }

    constexpr Unpacked Unpack() const
    {
        const int e = Exponent15();
        if (e != 0) [[likely]]
            return { SignBit(), e, sig_ };
        const int shift = std::countl_zero(sig_);
        return { SignBit(), 1 - shift, sig_ << shift };
    }

    static constexpr SoftExtended Pack(bool negative, int exponent, std::uint64_t significand)
    {
        return FromBits(
            static_cast<std::uint16_t>((negative ? 0x8000 : 0) | exponent), significand);
    }
    static constexpr SoftExtended Infinity(bool negative)
    {
        return Pack(negative, kMaxExponent, kIntegerBit);
    }
    static constexpr SoftExtended Zero(bool negative) { return Pack(negative, 0, 0); }
    // What the x87 gives for an invalid operation.
    static constexpr SoftExtended DefaultNan()
    {
        return FromBits(0xFFFF, std::uint64_t { 0xC000000000000000 });
    }
    static constexpr SoftExtended Quiet(SoftExtended x)
    {
        return FromBits(x.se_, x.sig_ | std::uint64_t { 1 } << 62);
    }
    // The NaN an operation with a NaN operand gives.
    static constexpr SoftExtended PropagateNan(SoftExtended a, SoftExtended b)
    {
        if (!a.IsNan())
            return Quiet(b);
        if (!b.IsNan())
            return Quiet(a);
        // A quiet NaN wins over a signalling one, else the larger significand.
        const bool a_quiet = (a.sig_ >> 62 & 1) != 0;
        const bool b_quiet = (b.sig_ >> 62 & 1) != 0;
        if (a_quiet != b_quiet)
            return Quiet(a_quiet ? a : b);
        if (a.sig_ != b.sig_)
            return Quiet(a.sig_ > b.sig_ ? a : b);
        // Equal significands: the x87 keeps the positive one.
        return Quiet(a.SignBit() ? b : a);
    }

    // Rounds m * 2^(exponent - kBias - 127) once to the format, m having its top bit set; any
    // non-zero bit below m's 128 stands for the rest of the exact value (a sticky bit).
    static constexpr SoftExtended RoundPack(bool negative, int exponent, Wide m)
    {
        constexpr std::uint64_t half = std::uint64_t { 1 } << 63;
        if (exponent >= 1) [[likely]] {
            // Whether to round up is data: arithmetic rather than a branch.
            std::uint64_t kept = m.hi;
            kept += static_cast<std::uint64_t>(m.lo > half)
                | (static_cast<std::uint64_t>(m.lo == half) & kept & 1);
            if (kept == 0) [[unlikely]] {
                kept = kIntegerBit;
                ++exponent;
            }
            if (exponent >= kMaxExponent)
                return Infinity(negative);
            return Pack(negative, exponent, kept);
        }
        // Subnormal: the significand is fixed at exponent 1 and loses 1 - exponent bits.
        const int shift = 1 - exponent;
        std::uint64_t kept = 0;
        if (shift < 64) {
            kept = m.hi >> shift;
            const std::uint64_t rest = m.hi << (64 - shift);
            if (rest > half || (rest == half && (m.lo != 0 || (kept & 1))))
                ++kept;
        } else if (shift == 64) {
            // m is at least half of the smallest subnormal; exactly half rounds to even, 0.
            kept = (m.hi != half || m.lo != 0) ? 1 : 0;
        }
        // Rounding up may reach 2^63, the smallest normal, which has exponent 1.
        return Pack(negative, (kept >> 63) != 0 ? 1 : 0, kept);
    }

    std::uint64_t sig_ = 0;
    std::uint16_t se_ = 0;
};

constexpr SoftExtended SoftExtended::Add(SoftExtended a, SoftExtended b)
{
    if (!BothNormal(a, b)) [[unlikely]]
        return AddSpecial(a, b);
    return AddFinite(a.UnpackNormal(), b.UnpackNormal());
}

constexpr SoftExtended SoftExtended::AddSpecial(SoftExtended a, SoftExtended b)
{
    if (!a.IsFinite() || !b.IsFinite()) {
        if (a.IsNan() || b.IsNan())
            return PropagateNan(a, b);
        if (a.IsInf() && b.IsInf() && a.SignBit() != b.SignBit())
            return DefaultNan();
        return a.IsInf() ? a : b;
    }
    if (b.IsZero())
        return a.IsZero() ? Zero(a.SignBit() && b.SignBit()) : a;
    if (a.IsZero())
        return b;
    return AddFinite(a.Unpack(), b.Unpack());
}

constexpr SoftExtended SoftExtended::AddFinite(Unpacked x, Unpacked y)
{
    // Which is larger, and whether the signs differ, are data: selects rather than branches.
    const bool swap
        = x.exponent < y.exponent || (x.exponent == y.exponent && x.significand < y.significand);
    const Unpacked big = swap ? y : x;
    const Unpacked small = swap ? x : y;
    const int d = big.exponent - small.exponent;
    if (d > 62) [[unlikely]]
        return AddFar(big, small);

    // Both significands placed one bit below the top of 128 bits: the sum cannot carry out,
    // and small loses no bit when aligned, so the sum or difference is exact.
    const Wide xs { big.significand >> 1, big.significand << 63 };
    const std::uint64_t small_hi = small.significand >> 1;
    Wide ys { small_hi >> d, (small.significand << 63) >> d | (small_hi << 1) << (63 - d) };
    // Two's complement of ys for a difference.
    const std::uint64_t subtract = big.negative != small.negative ? 1 : 0;
    const std::uint64_t mask = 0 - subtract;
    ys.lo = (ys.lo ^ mask) + subtract;
    ys.hi = (ys.hi ^ mask) + (subtract & (ys.lo == 0 ? 1 : 0));
    Wide m { xs.hi + ys.hi, xs.lo + ys.lo };
    m.hi += m.lo < xs.lo ? 1 : 0;
    if (m.hi == 0) [[unlikely]] {
        // Cancelled in the top 64 bits: only an exact difference does that.
        if (m.lo == 0)
            return Zero(false);
        const int shift = std::countl_zero(m.lo);
        return RoundPack(big.negative, big.exponent + 1 - 64 - shift, { m.lo << shift, 0 });
    }
    const int shift = std::countl_zero(m.hi);
    m.hi = m.hi << shift | (m.lo >> 1) >> (63 - shift);
    m.lo <<= shift;
    return RoundPack(big.negative, big.exponent + 1 - shift, m);
}

// |x| >= |y| and x at least 2^63 times y (AddFinite sends only d > 62 here): y aligned to x
// in 128 bits, the bits shifted out kept as a sticky bit.
constexpr SoftExtended SoftExtended::AddFar(Unpacked x, Unpacked y)
{
    const int d = x.exponent - y.exponent;
    Wide ys;
    if (d < 64) {
        ys = { y.significand >> d, y.significand << (64 - d) };
    } else if (d == 64) {
        ys = { 0, y.significand };
    } else if (d < 128) {
        ys = { 0, (y.significand >> (d - 64)) | ((y.significand << (128 - d)) != 0 ? 1u : 0u) };
    } else {
        ys = { 0, 1 };
    }

    int exponent = x.exponent;
    Wide m;
    if (x.negative == y.negative) {
        m.lo = ys.lo;
        m.hi = x.significand + ys.hi;
        if (m.hi < x.significand) {
            // Carry out of the top: one bit more, the lowest folded into the sticky bit.
            m.lo = (m.lo >> 1) | (m.lo & 1) | (m.hi << 63);
            m.hi = (m.hi >> 1) | kIntegerBit;
            ++exponent;
        }
    } else {
        m.lo = 0 - ys.lo;
        m.hi = x.significand - ys.hi - (ys.lo != 0 ? 1 : 0);
        // x's top bit is set and ys.hi with the borrow takes at most 2 from it, so only that
        // bit can cancel: the difference is never zero and needs one bit of shift at the most.
        const int shift = std::countl_zero(m.hi);
        if (shift > 0) {
            m.hi = (m.hi << shift) | (m.lo >> (64 - shift));
            m.lo <<= shift;
        }
        exponent -= shift;
    }
    return RoundPack(x.negative, exponent, m);
}

constexpr SoftExtended SoftExtended::Multiply(SoftExtended a, SoftExtended b)
{
    const bool negative = a.SignBit() != b.SignBit();
    if (BothNormal(a, b)) [[likely]]
        return MultiplyFinite(negative, a.UnpackNormal(), b.UnpackNormal());
    if (!a.IsFinite() || !b.IsFinite()) {
        if (a.IsNan() || b.IsNan())
            return PropagateNan(a, b);
        if (a.IsZero() || b.IsZero())
            return DefaultNan();
        return Infinity(negative);
    }
    if (a.IsZero() || b.IsZero())
        return Zero(negative);
    const Unpacked x = a.Unpack();
    const Unpacked y = b.Unpack();
    return MultiplyFinite(negative, x, y);
}

constexpr SoftExtended SoftExtended::MultiplyFinite(bool negative, Unpacked x, Unpacked y)
{
    Wide m = tebrisol::Multiply(x.significand, y.significand);
    // The product of two significands has its top bit at 127 or 126; normalise without a
    // branch.
    const std::uint64_t shift = 1 - (m.hi >> 63);
    m.hi = m.hi << shift | ((m.lo >> 63) & shift);
    m.lo <<= shift;
    return RoundPack(negative, x.exponent + y.exponent - kBias + 1 - static_cast<int>(shift), m);
}

constexpr SoftExtended SoftExtended::Divide(SoftExtended a, SoftExtended b)
{
    const bool negative = a.SignBit() != b.SignBit();
    if (!a.IsFinite() || !b.IsFinite()) [[unlikely]] {
        if (a.IsNan() || b.IsNan())
            return PropagateNan(a, b);
        if (a.IsInf() && b.IsInf())
            return DefaultNan();
        return a.IsInf() ? Infinity(negative) : Zero(negative);
    }
    if (b.IsZero()) [[unlikely]]
        return a.IsZero() ? DefaultNan() : Infinity(negative);
    if (a.IsZero()) [[unlikely]]
        return Zero(negative);
    const Unpacked x = a.Unpack();
    const Unpacked y = b.Unpack();
    // The numerator below y * 2^64 so that the quotient fits 64 bits, with its top bit set.
    int exponent = x.exponent - y.exponent + kBias;
    Wide n { x.significand, 0 };
    if (x.significand >= y.significand) {
        n = { x.significand >> 1, x.significand << 63 };
    } else {
        --exponent;
    }
    const WideQuotient q = tebrisol::Divide(n, y.significand);
    // One more quotient bit, and whether anything is left after it.
    const std::uint64_t r = q.remainder;
    const bool next = r >= y.significand - r;
    const bool sticky = next ? r != y.significand - r : r != 0;
    return RoundPack(negative, exponent,
        { q.quotient, (next ? std::uint64_t { 1 } << 63 : 0) | (sticky ? 1u : 0u) });
}

constexpr std::partial_ordering SoftExtended::Compare(SoftExtended a, SoftExtended b)
{
    if (a.IsNan() || b.IsNan())
        return std::partial_ordering::unordered;
    if (a.IsZero() && b.IsZero())
        return std::partial_ordering::equivalent;
    // Sign, then exponent and significand as one magnitude key.
    const bool an = a.SignBit();
    const bool bn = b.SignBit();
    if (an != bn)
        return an ? std::partial_ordering::less : std::partial_ordering::greater;
    const int ae = a.Exponent15();
    const int be = b.Exponent15();
    std::partial_ordering magnitude = std::partial_ordering::equivalent;
    if (ae != be)
        magnitude = ae < be ? std::partial_ordering::less : std::partial_ordering::greater;
    else if (a.sig_ != b.sig_)
        magnitude = a.sig_ < b.sig_ ? std::partial_ordering::less : std::partial_ordering::greater;
    if (!an || magnitude == std::partial_ordering::equivalent)
        return magnitude;
    return magnitude == std::partial_ordering::less ? std::partial_ordering::greater
                                                    : std::partial_ordering::less;
}

} // namespace tebrisol
