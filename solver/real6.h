// Real6: the six-byte real of the coefficient table, stored from and loaded into Extended.
#pragma once

#include "solver/extended.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <type_traits>

namespace tebrisol {

static_assert(std::endian::native == std::endian::little, "Real6 images are little-endian");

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

    // Exact: 40 significant bits and an exponent within every extended's range.
    Extended Load() const { return LoadAs<Extended>(); }
    // The same widening into either implementation.
    template <class E> E LoadAs() const
    {
        if constexpr (std::is_same_v<E, SoftExtended>) {
            const std::uint64_t raw = Raw();
            const std::uint64_t e = raw & 0xFF;
            if (e == 0)
                return {};
            const auto sign_exponent = static_cast<std::uint16_t>(
                (raw >> 32 & 0x8000) | (e + SoftExtended::kBias - kBias));
            return SoftExtended::FromBits(
                sign_exponent, SoftExtended::kIntegerBit | ((raw >> 8) & kFractionMask) << 24);
        } else {
            // Through the double, which holds every Real6 exactly and widens in one instruction.
            return E::FromDouble(ToDouble());
        }
    }
    double ToDouble() const
    {
        const std::uint64_t raw = Raw();
        const std::uint64_t e = raw & 0xFF;
        if (e == 0)
            return 0.0;
        // The 39 fraction bits go to the top of the double's 52; bias 129 becomes 1023.
        return std::bit_cast<double>((raw >> 47) << 63 | (e + kDoubleBias - kBias) << 52
            | ((raw >> 8) & kFractionMask) << 13);
    }

    // Rounds the 64-bit significand to 40 bits by the first dropped bit (ties away from zero);
    // a rounded magnitude below 2^-128 stores +0; one of 2^127 or more throws
    // FloatingPointOverflow and leaves *this unchanged. Infinity and NaN throw as well.
    //   1 + 2^-40 -> 1 + 2^-39;  1 + 2^-40 - 2^-63 -> 1;  -1e-40 -> +0;  2^127 -> throws
    void Store(const SoftExtended& value)
    {
        const std::uint64_t significand = value.Significand();
        const std::uint16_t sign_exponent = value.SignExponent();
        // The first dropped bit decides; its carry may reach bit 40 and raise the exponent.
        std::uint64_t kept = (significand >> 24) + ((significand >> 23) & 1);
        const std::uint64_t carry = kept >> 40;
        kept >>= carry;
        const std::int64_t e = static_cast<std::int64_t>(sign_exponent & 0x7FFF)
            - SoftExtended::kBias + static_cast<std::int64_t>(kBias + carry);
        // Zero, subnormals, infinity and NaN all land outside 1..255, and so does what rounds
        // out of the Real6 range; an integer bit of 0 is a raw pattern no operation makes.
        if (static_cast<std::uint64_t>(e - 1) >= 0xFF || (significand >> 63) == 0) [[unlikely]] {
            // Zero is common in a reduced table: no call for it (nor for a subnormal).
            if ((sign_exponent & 0x7FFF) == 0)
                bytes_ = {};
            else
                StoreFields(sign_exponent, significand);
            return;
        }
        SetRaw(static_cast<std::uint64_t>(e) | (kept & kFractionMask) << 8
            | std::uint64_t { sign_exponent & 0x8000u } << 32);
    }
#if TEBRISOL_HAVE_X87
    // The same rounding through a double, which the x87 makes without a trip through memory.
    void Store(X87Extended value)
    {
        const double leading = value.DoubleWithLeading41Bits();
        const std::uint64_t sign = std::bit_cast<std::uint64_t>(leading) & kDoubleSign;
        std::uint64_t bits = std::bit_cast<std::uint64_t>(leading) ^ sign;
        if (bits >= kDoubleInfinity) [[unlikely]] {
            // Infinity, NaN, or a raw pattern the conversion refused. Out of line, so the
            // common path never writes the value to memory for its fields.
            StoreX87Fields(value);
            return;
        }
        // The first dropped bit decides; its carry may raise the exponent.
        bits = (bits + (std::uint64_t { 1 } << 12)) & ~((std::uint64_t { 1 } << 13) - 1);
        const auto e = static_cast<std::int64_t>(bits >> 52)
            - static_cast<std::int64_t>(kDoubleBias - kBias);
        if (static_cast<std::uint64_t>(e - 1) >= 0xFF) [[unlikely]] {
            if (e > 0xFF)
                ThrowOverflow();
            bytes_ = {};
            return;
        }
        const std::uint64_t raw
            = static_cast<std::uint64_t>(e) | ((bits >> 13) & kFractionMask) << 8 | (sign >> 16);
        SetRaw(raw);
    }
#endif

    // Store() into a fresh value.
    template <class E> static Real6 From(const E& value)
    {
        Real6 r;
        r.Store(value);
        return r;
    }

    constexpr bool IsZero() const
    {
        return bytes_[0] == 0;
    }

    friend constexpr bool operator==(const Real6&, const Real6&) = default;

private:
    static constexpr std::uint64_t kBias = 129;
    static constexpr std::uint64_t kDoubleBias = 1023;
    static constexpr std::uint64_t kFractionMask = (std::uint64_t { 1 } << 39) - 1;
    static constexpr std::uint64_t kDoubleSign = std::uint64_t { 1 } << 63;
    static constexpr std::uint64_t kDoubleInfinity = std::uint64_t { 0x7FF } << 52;

    // In two loads of four and two bytes: a six-byte copy into a zeroed word goes through the
    // stack, and the wide reload waits on the two narrow stores.
    std::uint64_t Raw() const
    {
        std::uint32_t low;
        std::uint16_t high;
        std::memcpy(&low, bytes_.data(), sizeof low);
        std::memcpy(&high, bytes_.data() + sizeof low, sizeof high);
        return low | std::uint64_t { high } << 32;
    }
    // Like Raw(), in two stores: a six-byte copy would put the word on the stack first.
    void SetRaw(std::uint64_t raw)
    {
        const auto low = static_cast<std::uint32_t>(raw);
        const auto high = static_cast<std::uint16_t>(raw >> 32);
        std::memcpy(bytes_.data(), &low, sizeof low);
        std::memcpy(bytes_.data() + sizeof low, &high, sizeof high);
    }
    // Store() from the extended format's own fields, for every case the fast routes refuse.
    void StoreFields(std::uint16_t sign_exponent, std::uint64_t significand);
#if TEBRISOL_HAVE_X87
    void StoreX87Fields(X87Extended value);
#endif
    [[noreturn]] static void ThrowOverflow();

    Bytes bytes_ {};
};

static_assert(sizeof(Real6) == 6, "Real6 must be exactly six bytes");

} // namespace tebrisol
