// Hand-written parsers, so the grammar and the rounding are ours and not the C library's.
#include "solver/number_text.h"

#include "solver/pow10.h"

namespace tebrisol {

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

int HexValue(char c)
{
    if (IsDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

constexpr std::int64_t kMaxWhole = 2147483647;

// Leading zeros are unlimited, and only digits after the first nonzero one count toward the limit
// of 8. For example, "$00000000FF" gives 255, and "$FFFFFFFF" gives pattern 0xFFFFFFFF, which
// casts to -1.
std::optional<std::int32_t> ParseHex(std::string_view digits)
{
    if (digits.empty())
        return std::nullopt;
    std::uint32_t pattern = 0;
    int significant = 0;
    for (char c : digits) {
        const int v = HexValue(c);
        if (v < 0)
            return std::nullopt;
        if (significant > 0 || v != 0) {
            if (++significant > 8)
                return std::nullopt;
        }
        // Leading zeros shift a pattern that is still 0, so they are harmless. At most 8
        // significant nibbles are kept, so no bit is shifted out.
        pattern = pattern << 4 | static_cast<std::uint32_t>(v);
    }
    return static_cast<std::int32_t>(pattern);
}

} // namespace

std::string_view TrimBlanks(std::string_view text)
{
    auto blank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::optional<std::int32_t> ParseWholeNumber(std::string_view text)
{
    // "$" is recognised only as the first character, so "-$1" goes down the decimal path and fails
    // at the "$".
    if (!text.empty() && text.front() == '$')
        return ParseHex(text.substr(1));

    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // A sign with no digits, such as "+", is refused here.
    if (text.empty())
        return std::nullopt;
    std::int64_t value = 0;
    for (char c : text) {
        if (!IsDigit(c))
            return std::nullopt;
        value = value * 10 + (c - '0');
        // Checked after every digit, so value never exceeds 2147483647 before a step, and int64
        // cannot overflow. "-2147483648" is refused because its magnitude is one too large.
        if (value > kMaxWhole)
            return std::nullopt;
    }
    return static_cast<std::int32_t>(negative ? -value : value);
}

std::optional<Extended> ParseRealNumber(std::string_view text, std::string_view separator)
{
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }

    const Extended ten = Extended::FromInt(10);
    Extended mantissa;
    bool mantissa_seen = false;
    std::int64_t fraction_digits = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        mantissa = mantissa * ten + Extended::FromInt(text[i] - '0');
        mantissa_seen = true;
    }
    // The separator is matched as a whole substring, so a multi-byte UTF-8 separator works.
    if (!separator.empty() && text.substr(i, separator.size()) == separator) {
        i += separator.size();
        // The separator alone counts as a mantissa, which is why "." parses as 0 and ".5" parses
        // as 0.5.
        mantissa_seen = true;
        for (; i < text.size() && IsDigit(text[i]); ++i) {
            mantissa = mantissa * ten + Extended::FromInt(text[i] - '0');
            ++fraction_digits;
        }
    }
    if (!mantissa_seen)
        return std::nullopt;

    int exponent = 0;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool exponent_negative = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            exponent_negative = text[i] == '-';
            ++i;
        }
        for (; i < text.size() && IsDigit(text[i]); ++i) {
            // Never past kLargestExponentField before the step, so this cannot overflow.
            exponent = exponent * 10 + (text[i] - '0');
            if (exponent > kLargestExponentField)
                return std::nullopt;
        }
        if (exponent_negative)
            exponent = -exponent;
    }
    if (i != text.size())
        return std::nullopt;
    // Very long digit strings can overflow the digit integer to infinity; such a text is refused.
    if (mantissa.IsInf())
        return std::nullopt;
    if (mantissa.IsZero())
        return negative ? -Extended() : Extended();

    // For example, "12.5e3" gives mantissa 125, one fraction digit and exponent 3, so k = 2 and
    // the value is 125 * 10^2 = 12500.
    const std::int64_t k = exponent - fraction_digits;
    Extended value = mantissa;
    if (k > 0) {
        // The mantissa is a whole number of at least 1, so a power past the range overflows.
        if (k > kMaxPow10)
            return std::nullopt;
        value *= Pow10(static_cast<int>(k));
        if (value.IsInf())
            return std::nullopt;
    } else if (k < 0) {
        // A divisor past the extended range is applied in parts.
        std::int64_t left = -k;
        // The loop stops early once the value has underflowed to zero, since further divisions
        // cannot change it.
        while (left > kMaxPow10 && !value.IsZero()) {
            value /= Pow10(kMaxPow10);
            left -= kMaxPow10;
        }
        // If the loop stopped on zero, left can still exceed kMaxPow10, so the index is clamped.
        // Dividing zero leaves zero.
        value /= Pow10(static_cast<int>(left > kMaxPow10 ? kMaxPow10 : left));
    }
    // The sign is applied last, to the rounded magnitude, so positive and negative texts round
    // symmetrically.
    return negative ? -value : value;
}

} // namespace tebrisol
