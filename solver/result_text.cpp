// Result formatting in integer arithmetic on the extended significand.
#include "solver/result_text.h"

#include "solver/pow10.h"
#include "solver/uint128.h"

#include <algorithm>
#include <array>
#include <cmath>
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
constexpr long double kExponentFormFrom = 0x1p120L;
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
std::uint64_t ScaledDigits(long double m)
{
    if (m == 0.0L)
        return 0;
    int exponent;
    const long double fraction = std::frexp(m, &exponent);
    const auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
    const Uint128 product = static_cast<Uint128>(significand) * PowerOfTen(kMantissaDecimals);
    const int shift = 64 - exponent; // m = significand * 2^-shift, shift >= 60
    if (shift >= 128)
        return 0;
    const Uint128 quotient = product >> shift;
    const Uint128 remainder = product - (quotient << shift);
    const Uint128 half = static_cast<Uint128>(1) << (shift - 1);
    std::uint64_t digits = static_cast<std::uint64_t>(quotient);
    if (remainder > half || (remainder == half && (digits & 1)))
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

std::string FormatResult(long double value)
{
    if (std::isnan(value))
        return Padded("NAN");
    const bool negative = value < 0.0L;
    if (std::isinf(value))
        return Padded(negative ? "-INF" : "INF");

    // Reduce to m * 10^k with m below 16; values below 10 are not reduced at all.
    long double m = std::fabs(value);
    int k = 0;
    if (m >= 10.0L) {
        for (;;) {
            const int t = std::ilogb(m) * kLog10Of2Numerator / kLog10Of2Denominator;
            if (t == 0)
                break;
            k += t;
            m /= Pow10(t);
        }
    }
    // The value is digits * 10^(k - 17).
    const std::uint64_t digits = ScaledDigits(m);

    if (std::fabs(value) >= kExponentFormFrom) {
        // digits has 18 of them below a mantissa of 10: keep seven, half up by the eighth.
        constexpr int dropped = kMantissaDecimals + 1 - kExponentFormDigits;
        std::uint64_t kept
            = digits / PowerOfTen(dropped) + ((digits / PowerOfTen(dropped - 1)) % 10 >= 5);
        int exponent = k;
        if (m >= 10.0L) {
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
