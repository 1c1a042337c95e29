// Fuzz target: the real-number conversion, with the decimal separator taken from the input.
// The grammar is read again here independently, the value is compared with glibc's correctly
// rounded strtold, and the Real6 store of the value with a rounding done here in long double.
#include "fuzz/fuzz_support.h"
#include "solver/number_text.h"
#include "solver/real6.h"

#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A separator made of digits, signs or exponent letters makes the grammar ambiguous; the
// parser still must not crash on it, but the reading below would not match its choices.
bool Unambiguous(std::string_view separator)
{
    return !separator.empty()
        && separator.find_first_of("0123456789+-eE") == std::string_view::npos;
}

// What the grammar makes of a text.
struct Shape {
    bool valid = false;
    bool negative = false;
    int digits = 0; // every mantissa digit
    int significant = 0; // mantissa digits from the first non-zero one
    long long scale = 0; // the exponent field less the fraction digits
    std::string point_text; // the text with the separator written as "."
};

Shape Read(std::string_view text, std::string_view separator)
{
    Shape shape;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        shape.negative = text[i] == '-';
        shape.point_text += text[i++];
    }
    bool mantissa = false;
    bool in_fraction = false;
    long long fraction_digits = 0;
    for (;;) {
        if (i < text.size() && IsDigit(text[i])) {
            ++shape.digits;
            if (shape.significant > 0 || text[i] != '0')
                ++shape.significant;
            if (in_fraction)
                ++fraction_digits;
            shape.point_text += text[i++];
        } else if (!in_fraction && text.substr(i, separator.size()) == separator) {
            in_fraction = true;
            shape.point_text += '.';
            i += separator.size();
        } else {
            break;
        }
        mantissa = true;
    }
    if (!mantissa)
        return shape;

    long long exponent = 0;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        shape.point_text += text[i++];
        bool negative = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            negative = text[i] == '-';
            shape.point_text += text[i++];
        }
        for (; i < text.size() && IsDigit(text[i]); ++i) {
            exponent = exponent * 10 + (text[i] - '0');
            if (exponent > tebrisol::kLargestExponentField)
                return shape;
            shape.point_text += text[i];
        }
        if (negative)
            exponent = -exponent;
    }
    if (i != text.size())
        return shape;
    shape.scale = exponent - fraction_digits;
    shape.valid = true;
    return shape;
}

// The store rounded here: 40 significant bits, the first dropped bit rounding the magnitude
// up, then 0 below 2^-128 and an overflow from 2^127.
void CheckStore(tebrisol::Extended parsed)
{
    const long double value = tebrisol::fuzz::ToLongDouble(parsed);
    const long double magnitude = std::fabs(value);
    long double rounded = 0.0L;
    if (magnitude != 0.0L) {
        const int e = std::ilogb(magnitude);
        const long double scaled = std::ldexp(magnitude, 39 - e); // exact, in [2^39, 2^40)
        long double kept = std::floor(scaled);
        if (scaled - kept >= 0.5L)
            kept += 1.0L;
        rounded = std::ldexp(kept, e - 39);
    }
    const bool overflow = rounded >= 0x1p127L;
    if (rounded < 0x1p-128L)
        rounded = 0.0L;

    tebrisol::Real6 stored;
    try {
        stored.Store(parsed);
    } catch (const tebrisol::FloatingPointOverflow&) {
        FUZZ_CHECK(overflow);
        FUZZ_CHECK(stored.IsZero());
        return;
    }
    FUZZ_CHECK(!overflow);
    const long double expected = std::signbit(value) ? -rounded : rounded;
    FUZZ_CHECK(tebrisol::fuzz::ToLongDouble(stored.Load()) == expected);
    FUZZ_CHECK(stored.IsZero() == (rounded == 0.0L));
    // No negative zero: a store of zero is six zero bytes.
    if (rounded == 0.0L)
        FUZZ_CHECK(stored == tebrisol::Real6 {});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    std::string_view text = tebrisol::fuzz::AsText(data, size);
    const std::string separator = tebrisol::fuzz::TakeSeparator(text);
    const auto parsed = tebrisol::ParseRealNumber(text, separator);
    std::optional<long double> value;
    if (parsed) {
        value = tebrisol::fuzz::ToLongDouble(*parsed);
        FUZZ_CHECK(std::isfinite(*value));
        CheckStore(*parsed);
    }
    if (!Unambiguous(separator))
        return 0;

    const Shape shape = Read(text, separator);
    if (!shape.valid) {
        FUZZ_CHECK(!value);
        return 0;
    }
    const long double reference = std::strtold(shape.point_text.c_str(), nullptr);
    if (!value) {
        // The text is well formed, so only a magnitude past the extended range is refused
        // (or a digit string too long to accumulate).
        FUZZ_CHECK(std::fabs(reference) > LDBL_MAX / 16 || shape.digits > 4900);
        return 0;
    }
    FUZZ_CHECK(std::signbit(*value) == shape.negative);
    if (shape.significant <= 19 && shape.scale >= -27 && shape.scale <= 27) {
        // The digits fit the 64-bit significand and 10^|scale| is exact: one rounding, which
        // must agree with strtold.
        FUZZ_CHECK(*value == reference);
    } else if (reference == 0.0L) {
        FUZZ_CHECK(*value == 0.0L);
    } else if (std::fabs(reference) >= 0x1p70L * LDBL_MIN
        && std::fabs(reference) <= LDBL_MAX / 16) {
        // Two roundings per accumulated digit and a few for the scaling.
        const long double bound = std::fabs(reference) * (shape.digits + 8) * 0x1p-63L;
        FUZZ_CHECK(std::fabs(*value - reference) <= bound);
    }
    return 0;
}
