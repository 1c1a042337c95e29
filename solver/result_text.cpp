// Result formatting in integer arithmetic on the extended significand.
#include "solver/result_text.h"

#include "solver/pow10.h"
#include "solver/wide_int.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

namespace tebrisol {

namespace {

// The fixed form is padded to this width.
constexpr int kWidth = 15;
// Decimals printed in the fixed form.
constexpr int kDecimals = 5;
// The reduced mantissa is rounded here, which leaves 18 significant digits (19 from 10 on).
constexpr int kMantissaDecimals = 17;
// 1233 / 4096 is log10(2) from below (0.30102539 against 0.30103000), so the power of ten
// taken out of a binary exponent never overshoots.
constexpr int kLog10Of2Numerator = 1233;
constexpr int kLog10Of2Denominator = 4096;
// Magnitudes from 2^120 print in the exponent form.
const Extended kExponentFormFrom = Extended::FromBits(Extended::kBias + 120, Extended::kIntegerBit);
const Extended kTen = Extended::FromInt(10);
// The exponent form shows seven significant digits.
constexpr int kExponentFormDigits = 7;
// ... and its decimal exponent in four digits, enough for any extended value (up to 4932).
constexpr std::size_t kExponentWidth = 4;

// 10^t for t = 0..19, all that fits 64 bits.
constexpr std::array<std::uint64_t, 20> kPowersOfTen = [] {
    std::array<std::uint64_t, 20> p {};
    p[0] = 1;
    for (std::size_t t = 1; t < p.size(); ++t)
        p[t] = p[t - 1] * 10;
    return p;
}();

std::uint64_t PowerOfTen(int t)
{
    return kPowersOfTen[static_cast<std::size_t>(t)];
}

// m * 10^17 rounded half to even, exactly; m is below 16, so the result fits 63 bits.
std::uint64_t ScaledDigits(Extended m)
{
    if (m.IsZero())
        return 0;
    // m = significand * 2^-shift with the integer bit set, shift >= 60.
    const int exponent = m.BinaryExponent();
    const std::uint64_t significand = m.Significand() << std::countl_zero(m.Significand());
    const int shift = 63 - exponent;
    if (shift >= 128)
        return 0;
    const Wide product = Multiply(significand, PowerOfTen(kMantissaDecimals));
    // The quotient by 2^shift, and the remainder moved to the top of 128 bits to compare it
    // with one half.
    std::uint64_t digits;
    Wide rest;
    if (shift < 64) {
        digits = product.hi << (64 - shift) | product.lo >> shift;
        rest = { product.lo << (64 - shift), 0 };
    } else if (shift == 64) {
        digits = product.hi;
        rest = { product.lo, 0 };
    } else {
        digits = product.hi >> (shift - 64);
        rest = { product.hi << (128 - shift) | product.lo >> (shift - 64),
            product.lo << (128 - shift) };
    }
    constexpr std::uint64_t half = std::uint64_t { 1 } << 63;
    if (rest.hi > half || (rest.hi == half && (rest.lo != 0 || (digits & 1))))
        ++digits;
    return digits;
}

std::string Padded(std::string text)
{
    if (text.size() < kWidth)
        text.insert(0, kWidth - text.size(), ' ');
    return text;
}

} // namespace

std::string FormatResult(Extended value)
{
    if (value.IsNan())
        return Padded("NAN");
    const bool negative = value < Extended();
    if (value.IsInf())
        return Padded(negative ? "-INF" : "INF");

    // Reduce to m * 10^k with m below 16; values below 10 are not reduced at all.
    Extended m = value.Abs();
    int k = 0;
    if (m >= kTen) {
        for (;;) {
            const int t = m.BinaryExponent() * kLog10Of2Numerator / kLog10Of2Denominator;
            if (t == 0)
                break;
            k += t;
            m /= Pow10(t);
        }
    }
    // The value is digits * 10^(k - 17).
    const std::uint64_t digits = ScaledDigits(m);

    if (value.Abs() >= kExponentFormFrom) {
        // digits has 18 of them below a mantissa of 10: keep seven, half up by the eighth.
        constexpr int dropped = kMantissaDecimals + 1 - kExponentFormDigits;
        std::uint64_t kept
            = digits / PowerOfTen(dropped) + ((digits / PowerOfTen(dropped - 1)) % 10 >= 5);
        int exponent = k;
        if (m >= kTen) {
            kept /= 10;
            ++exponent;
        }
        if (kept >= PowerOfTen(kExponentFormDigits)) {
            kept /= 10;
            ++exponent;
        }
        std::string text = negative ? "-" : " ";
        const std::string seven = std::to_string(kept);
        text += seven[0];
        text += '.';
        text += seven.substr(1);
        text += "E+";
        const std::string e = std::to_string(exponent);
        text.append(kExponentWidth - std::min(kExponentWidth, e.size()), '0');
        text += e;
        return text;
    }

    // Text of value * 10^5 as a digit string.
    const int decimals_present = kMantissaDecimals - k;
    std::string scaled;
    if (decimals_present > kDecimals) {
        const std::uint64_t divisor = PowerOfTen(decimals_present - kDecimals);
        std::uint64_t kept = digits / divisor;
        if ((digits / (divisor / 10)) % 10 >= 5)
            ++kept;
        scaled = std::to_string(kept);
    } else {
        scaled = std::to_string(digits);
        if (digits != 0)
            scaled.append(kDecimals - decimals_present, '0');
    }
    if (scaled.size() < kDecimals + 1)
        scaled.insert(0, kDecimals + 1 - scaled.size(), '0');
    const std::size_t integer_digits = scaled.size() - kDecimals;
    std::string text = negative ? "-" : "";
    text.append(scaled, 0, integer_digits);
    text += '.';
    text.append(scaled, integer_digits);
    return Padded(std::move(text));
}

} // namespace tebrisol
