// Powers of ten built as exact big integers and rounded once to 64 significant bits.
#include "solver/pow10.h"

#include "solver/wide_int.h"

#include <array>
#include <bit>
#include <cstdint>
#include <vector>

namespace tebrisol {

namespace {

// Rounds a little-endian big integer to the nearest extended, ties to even.
Extended RoundToExtended(const std::vector<std::uint64_t>& limbs)
{
    const std::size_t top = limbs.size() - 1;
    const int top_bits = 64 - std::countl_zero(limbs[top]);
    const long bit_length = static_cast<long>(top) * 64 + top_bits;
    if (bit_length <= 64)
        return Extended::FromBits(static_cast<std::uint16_t>(Extended::kBias + bit_length - 1),
            limbs[0] << (64 - bit_length));

    // The 64 bits below the leading one, the round bit below them, then the sticky rest.
    auto bit = [&](long i) { return (limbs[i / 64] >> (i % 64)) & 1; };
    std::uint64_t kept = 0;
    for (long i = bit_length - 1; i >= bit_length - 64; --i)
        kept = kept << 1 | bit(i);
    const long round_index = bit_length - 65;
    const bool round = bit(round_index) != 0;
    bool sticky = false;
    for (long i = 0; i < round_index / 64 && !sticky; ++i)
        sticky = limbs[i] != 0;
    for (long i = (round_index / 64) * 64; i < round_index && !sticky; ++i)
        sticky = bit(i) != 0;

    int shift = static_cast<int>(bit_length - 64);
    if (round && (sticky || (kept & 1))) {
        if (++kept == 0) {
            kept = std::uint64_t { 1 } << 63;
            ++shift;
        }
    }
    return Extended::FromBits(static_cast<std::uint16_t>(Extended::kBias + 63 + shift), kept);
}

struct Table {
    std::array<Extended, kMaxPow10 + 1> values;

    Table()
    {
        std::vector<std::uint64_t> limbs { 1 };
        for (int t = 0; t <= kMaxPow10; ++t) {
            values[t] = RoundToExtended(limbs);
            std::uint64_t carry = 0;
            for (auto& limb : limbs) {
                const Wide product = Multiply(limb, 10);
                limb = product.lo + carry;
                carry = product.hi + (limb < carry ? 1 : 0);
            }
            if (carry != 0)
                limbs.push_back(carry);
        }
    }
};

} // namespace

Extended Pow10(int t)
{
    static const Table table;
    return table.values[t];
}

} // namespace tebrisol
