// Random operands for comparing the two extended implementations: over the whole format, and
// as the elimination meets them.
#pragma once

#include "solver/real6.h"
#include "solver/soft_extended.h"

#include <cstdint>

namespace tebrisol::soak {

// xoshiro256**: fast, and the same sequence on every machine for a seed.
class Random {
public:
    explicit Random(std::uint64_t seed)
    {
        for (auto& word : state_) {
            seed += 0x9E3779B97F4A7C15;
            std::uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EB;
            word = z ^ (z >> 31);
        }
    }
    std::uint64_t operator()()
    {
        const std::uint64_t result = Rotl(state_[1] * 5, 7) * 9;
        const std::uint64_t t = state_[1] << 17;
        state_[2] ^= state_[0];
        state_[3] ^= state_[1];
        state_[1] ^= state_[2];
        state_[0] ^= state_[3];
        state_[2] ^= t;
        state_[3] = Rotl(state_[3], 45);
        return result;
    }
    // Uniform in lo..hi.
    int Between(int lo, int hi)
    {
        return lo + static_cast<int>((*this)() % static_cast<std::uint64_t>(hi - lo + 1));
    }
    // True one time in n.
    bool OneIn(int n) { return (*this)() % static_cast<std::uint64_t>(n) == 0; }

private:
    static std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    std::uint64_t state_[4];
};

// A significand with its integer bit, its low bits often cleared so that sums and products
// land on ties and exact results.
inline std::uint64_t RandomSignificand(Random& random)
{
    std::uint64_t sig = random() | SoftExtended::kIntegerBit;
    if (random.OneIn(3))
        sig &= ~((std::uint64_t { 1 } << random.Between(0, 63)) - 1) | SoftExtended::kIntegerBit;
    return sig;
}

inline int Clamp(int e, int lo, int hi)
{
    return e < lo ? lo : (e > hi ? hi : e);
}

// Any encoding the arithmetic can meet: zeros, subnormals, normals over the whole range,
// infinities and NaNs, both signs.
inline SoftExtended RandomExtended(Random& random, int exponent)
{
    const std::uint16_t sign = random.OneIn(2) ? 0x8000 : 0;
    if (exponent <= 0) {
        // A subnormal: no integer bit, and often only a few low bits.
        std::uint64_t sig = random() >> 1;
        if (random.OneIn(2))
            sig >>= random.Between(0, 62);
        if (sig == 0)
            sig = 1;
        return SoftExtended::FromBits(sign, sig);
    }
    return SoftExtended::FromBits(
        static_cast<std::uint16_t>(sign | exponent), RandomSignificand(random));
}

inline SoftExtended RandomSpecialOr(Random& random, int exponent)
{
    const int pick = random.Between(0, 255);
    if (pick < 4)
        return SoftExtended::FromBits(random.OneIn(2) ? 0x8000 : 0, 0);
    if (pick < 6)
        return SoftExtended::FromBits(random.OneIn(2) ? 0xFFFF : 0x7FFF, SoftExtended::kIntegerBit);
    if (pick < 8) {
        // A NaN, quiet or signalling, with a random payload.
        std::uint64_t sig = random() | SoftExtended::kIntegerBit;
        if ((sig << 1) == 0)
            sig |= 1;
        return SoftExtended::FromBits(random.OneIn(2) ? 0xFFFF : 0x7FFF, sig);
    }
    return RandomExtended(random, exponent);
}

// Two operands over the whole format: independent, close in exponent (cancellation, carries),
// or placed so that their product or quotient lands near the overflow or underflow edge.
inline void DrawFullRange(Random& random, SoftExtended& a, SoftExtended& b)
{
    constexpr int top = SoftExtended::kMaxExponent - 1;
    constexpr int bias = SoftExtended::kBias;
    const int ea = random.OneIn(8) ? 0 : random.Between(1, top);
    a = RandomSpecialOr(random, ea);
    const int mode = random.Between(0, 7);
    int eb;
    if (mode < 3) {
        eb = random.OneIn(8) ? 0 : random.Between(1, top);
    } else if (mode < 5) {
        eb = Clamp(ea + random.Between(-70, 70), 0, top);
    } else {
        // The result's exponent near 1 or near the top, for a product or for a quotient.
        const int edge = random.OneIn(2) ? random.Between(-70, 70) : top + random.Between(-70, 70);
        eb = mode == 5 ? edge + bias - ea : ea - edge + bias;
        eb = Clamp(eb, 0, top);
    }
    b = RandomSpecialOr(random, eb);
    if (mode == 4 && a.IsFinite() && b.IsFinite() && random.OneIn(2)) {
        // Nearly equal magnitudes: massive cancellation in a difference.
        std::uint64_t sig = a.Significand() + static_cast<std::uint64_t>(random.Between(-4, 4));
        // Keep the integer bit (and a subnormal without it).
        if ((sig ^ a.Significand()) >> 63)
            sig = a.Significand();
        b = SoftExtended::FromBits(
            static_cast<std::uint16_t>((b.SignExponent() & 0x8000) | (a.SignExponent() & 0x7FFF)),
            sig);
    }
}

// A Real6 with any sign, fraction and exponent (zero now and then).
inline Real6 RandomReal6(Random& random)
{
    Real6::Bytes bytes;
    const std::uint64_t r = random();
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(r >> (8 * i));
    if (random.OneIn(64))
        bytes[0] = 0;
    return Real6::FromBytes(bytes);
}

// What the elimination computes with: widened Real6 values, their products and reciprocals,
// and sums that cancel; now and then a value at the edges of the Real6 range.
inline SoftExtended CoreOperand(Random& random)
{
    const SoftExtended x = RandomReal6(random).LoadAs<SoftExtended>();
    switch (random.Between(0, 7)) {
    case 0:
    case 1:
    case 2:
        return x;
    case 3:
    case 4:
        return x * RandomReal6(random).LoadAs<SoftExtended>();
    case 5:
        return x.IsZero() ? x : SoftExtended::FromInt(1) / x;
    case 6: {
        // Just around 2^127 and 2^-128, where the store overflows or gives 0.
        const int e = random.OneIn(2) ? SoftExtended::kBias + 126 + random.Between(0, 1)
                                      : SoftExtended::kBias - 129 + random.Between(0, 1);
        const std::uint64_t sig = random.OneIn(2)
            ? ~std::uint64_t { 0 } - (random() >> random.Between(20, 63))
            : SoftExtended::kIntegerBit | (random() >> random.Between(20, 63));
        return SoftExtended::FromBits(
            static_cast<std::uint16_t>(e | (random.OneIn(2) ? 0x8000 : 0)), sig);
    }
    default:
        return x * RandomReal6(random).LoadAs<SoftExtended>()
            * RandomReal6(random).LoadAs<SoftExtended>();
    }
}

inline void DrawCoreRange(Random& random, SoftExtended& a, SoftExtended& b)
{
    a = CoreOperand(random);
    b = CoreOperand(random);
    if (random.OneIn(4) && a.IsFinite() && !a.IsZero()) {
        // An entry and the product that clears it: they cancel in their first 40 bits or so.
        const std::uint64_t noise = random() >> random.Between(24, 63);
        b = SoftExtended::FromBits(a.SignExponent() ^ 0x8000, a.Significand() ^ noise);
        if ((b.Significand() >> 63) == 0)
            b = -a;
    }
}

} // namespace tebrisol::soak
