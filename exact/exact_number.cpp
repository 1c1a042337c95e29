// Exact rationals read from typed and printed texts, and written for the user.
#include "exact/exact_number.h"

#include <flint/fmpz.h>

#include <algorithm>
#include <cstdlib>

namespace tebrisol {
namespace {

// The digits are checked one at a time against this bound, so a long exponent field is refused
// before it can overflow: "1e5000" is refused at its fourth digit.
constexpr int kLargestExponentField = 4999;
// WriteExact() writes a value exactly only while its numerator and denominator digits together are
// at most this many.
constexpr std::size_t kShortDigits = 20;
constexpr int kSignificant = 15;
// Appended to every rounded text, so that it cannot be taken for an exact one.
constexpr std::string_view kRoundedMark = "…";

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Removes the leading ASCII digits from `text` and returns them; the view is empty when `text`
// does not start with a digit.
std::string_view TakeDigits(std::string_view& text)
{
    const auto end = std::find_if_not(text.begin(), text.end(), IsDigit);
    const std::string_view digits(text.begin(), end);
    text.remove_prefix(digits.size());
    return digits;
}

void Pow10(fmpz* target, unsigned long k)
{
    fmpz_set_ui(target, 10);
    fmpz_pow_ui(target, target, k);
}

// sign * digits * 10^k, k of either sign; digits may be empty (0). Trailing zeros go into the
// exponent, so that no power of ten is larger than it must be.
Decimal ScaledDecimal(bool negative, std::string_view digits, long k)
{
    Decimal value;
    // On all zeros find_first_not_of() gives npos, which min() clips to the size, so the digits
    // become empty. For example ("00120", -2): the digits become "120", last is 1, the exponent is
    // -2 + 1 = -1 and the digits are 12, so the value is 1.2.
    digits.remove_prefix(std::min(digits.size(), digits.find_first_not_of('0')));
    if (digits.empty())
        return value;
    const std::size_t last = digits.find_last_not_of('0');
    value.exponent = k + static_cast<long>(digits.size() - last - 1);
    fmpz_set_str(value.digits.get(), std::string(digits.substr(0, last + 1)).c_str(), 10);
    if (negative)
        fmpz_neg(value.digits.get(), value.digits.get());
    return value;
}

Rational RationalOf(const Decimal& decimal)
{
    Rational value;
    Integer power;
    Pow10(power.get(), static_cast<unsigned long>(std::labs(decimal.exponent)));
    if (decimal.exponent >= 0)
        fmpz_mul(fmpq_numref(value.get()), decimal.digits.get(), power.get());
    else
        fmpq_set_fmpz_frac(value.get(), decimal.digits.get(), power.get());
    return value;
}

Rational Scaled(bool negative, std::string_view digits, long k)
{
    return RationalOf(ScaledDecimal(negative, digits, k));
}

// floor(log10(|value|)) for a non-zero value, exactly.
long DecimalExponent(const fmpz* num, const fmpz* den)
{
    // The difference in digit counts is only a first guess, since fmpz_sizeinbase() may overshoot;
    // the two loops below correct it. For 1/3 the guess is 0, at_most(0) fails and e becomes -1.
    long e
        = static_cast<long>(fmpz_sizeinbase(num, 10)) - static_cast<long>(fmpz_sizeinbase(den, 10));
    Integer a;
    Integer b;
    Integer power;
    // 10^e <= |num| / den < 10^(e+1), compared as integers.
    const auto at_most = [&](long t) {
        fmpz_abs(a.get(), num);
        fmpz_set(b.get(), den);
        Pow10(power.get(), static_cast<unsigned long>(std::labs(t)));
        if (t >= 0)
            fmpz_mul(b.get(), b.get(), power.get());
        else
            fmpz_mul(a.get(), a.get(), power.get());
        return fmpz_cmp(b.get(), a.get()) <= 0;
    };
    while (!at_most(e))
        --e;
    while (at_most(e + 1))
        ++e;
    return e;
}

std::string Digits(const fmpz* z)
{
    // With a null buffer, fmpz_get_str() allocates the text itself, and that text is freed with
    // flint_free().
    char* text = fmpz_get_str(nullptr, 10, z);
    std::string digits(text);
    flint_free(text);
    return digits;
}

// |value| rounded half away from zero to 15 significant digits, with the "…".
std::string WriteRounded(const fmpz* num, const fmpz* den)
{
    long e = DecimalExponent(num, den);
    Integer a;
    Integer b;
    Integer power;
    fmpz_abs(a.get(), num);
    fmpz_set(b.get(), den);
    // The shift scales the value so that the quotient has 15 digits: for 1/3, e = -1 and the shift
    // is 15, which gives q = 333333333333333 with remainder 1.
    const long shift = kSignificant - 1 - e;
    Pow10(power.get(), static_cast<unsigned long>(std::labs(shift)));
    if (shift >= 0)
        fmpz_mul(a.get(), a.get(), power.get());
    else
        fmpz_mul(b.get(), b.get(), power.get());
    Integer q;
    Integer r;
    fmpz_fdiv_qr(q.get(), r.get(), a.get(), b.get());
    // The remainder is doubled and compared with b, so an exact half rounds up the magnitude.
    fmpz_mul_ui(r.get(), r.get(), 2);
    if (fmpz_cmp(r.get(), b.get()) >= 0)
        fmpz_add_ui(q.get(), q.get(), 1);
    std::string digits = Digits(q.get());
    // Rounding may carry to 10^15, as with 9.999999999999999…; only then is there a 16th digit,
    // which is a zero, and dropping it while raising e keeps 15 digits.
    if (digits.size() > static_cast<std::size_t>(kSignificant)) {
        digits.pop_back();
        ++e;
    }
    std::string text;
    // Exponents -5 to 14 are written in plain notation, for example 123.456789012345… for e = 2;
    // any other exponent is written with an exponent, as in 1.23000000000000…e-6.
    if (e >= -5 && e < kSignificant) {
        if (e < 0)
            text = "0." + std::string(static_cast<std::size_t>(-e - 1), '0') + digits;
        else if (e == kSignificant - 1)
            text = digits;
        else
            text = digits.substr(0, e + 1) + "." + digits.substr(e + 1);
    } else {
        text = digits.substr(0, 1) + "." + digits.substr(1) + "e" + (e < 0 ? "-" : "+")
            + std::to_string(std::labs(e));
    }
    return text.append(kRoundedMark);
}

} // namespace

std::optional<Rational> ReadTypedValue(std::string_view text, std::string_view separator)
{
    const std::optional<Decimal> decimal = ReadTypedDecimal(text, separator);
    if (!decimal)
        return std::nullopt;
    return RationalOf(*decimal);
}

std::optional<Decimal> ReadTypedDecimal(std::string_view text, std::string_view separator)
{
    bool negative = false;
    // At most one sign is allowed, and it must come before the digits.
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    const std::string_view whole = TakeDigits(text);
    std::string_view fraction;
    bool has_separator = false;
    // The separator may have several bytes; with an empty separator no fraction part can be read.
    if (!separator.empty() && text.starts_with(separator)) {
        has_separator = true;
        text.remove_prefix(separator.size());
        fraction = TakeDigits(text);
    }
    // A text with neither whole digits nor a separator, such as "-" or "e5", is refused.
    if (whole.empty() && !has_separator)
        return std::nullopt;
    long exponent = 0;
    if (!text.empty() && (text.front() == 'E' || text.front() == 'e')) {
        text.remove_prefix(1);
        bool below = false;
        if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
            below = text.front() == '-';
            text.remove_prefix(1);
        }
        for (const char d : TakeDigits(text)) {
            exponent = exponent * 10 + (d - '0');
            if (exponent > kLargestExponentField)
                return std::nullopt;
        }
        if (below)
            exponent = -exponent;
    }
    // Anything left over, such as a second separator, a letter or a blank, refuses the whole text.
    if (!text.empty())
        return std::nullopt;
    std::string digits;
    digits.reserve(whole.size() + fraction.size());
    digits.append(whole).append(fraction);
    // The fraction digits move the exponent down: "1.25e2" gives the digits 125 and k = 2 - 2 = 0,
    // so the value is 125.
    return ScaledDecimal(negative, digits, exponent - static_cast<long>(fraction.size()));
}

std::optional<PrintedValue> ReadPrintedResult(std::string_view text)
{
    const bool negative = text.starts_with('-');
    if (negative)
        text.remove_prefix(1);
    const std::string_view whole = TakeDigits(text);
    // A printed result needs a '-' sign or none, at least one whole digit and a '.'; an exponent
    // must be an upper-case 'E' with a sign.
    if (whole.empty() || !text.starts_with('.'))
        return std::nullopt;
    text.remove_prefix(1);
    const std::string_view fraction = TakeDigits(text);
    long exponent = 0;
    if (text.starts_with('E')) {
        text.remove_prefix(1);
        if (text.empty() || (text.front() != '+' && text.front() != '-'))
            return std::nullopt;
        const bool below = text.front() == '-';
        text.remove_prefix(1);
        const std::string_view field = TakeDigits(text);
        // A field of at most five digits keeps stol() within range.
        if (field.empty() || field.size() > 5)
            return std::nullopt;
        exponent = std::stol(std::string(field));
        if (below)
            exponent = -exponent;
    }
    if (!text.empty())
        return std::nullopt;
    const long k = exponent - static_cast<long>(fraction.size());
    // half_unit is half the unit of the last printed digit, 5·10^(k-1): "1.25E+01" has k = -1, so
    // the value is 12.5 and half_unit is 0.05.
    PrintedValue printed { Scaled(negative, std::string(whole).append(fraction), k),
        Scaled(false, "5", k - 1) };
    return printed;
}

ResultCheck CheckPrinted(std::string_view printed, const Rational& exact)
{
    const std::optional<PrintedValue> value = ReadPrintedResult(printed);
    // A result that cannot be read counts as wrong, with 0 correct digits.
    if (!value)
        return { false, 0 };
    Rational error;
    fmpq_sub(error.get(), value->value.get(), exact.get());
    fmpq_abs(error.get(), error.get());
    // A result is right when it lies within half a unit of the exact value: "0.33" against 1/3 is
    // off by 1/300, which is at most 0.005.
    if (fmpq_cmp(error.get(), value->half_unit.get()) <= 0)
        return { true, 0 };
    // With an exact zero there is no relative error, so a wrong result gets 0 digits.
    if (fmpq_is_zero(exact.get()))
        return { false, 0 };
    // The relative error r > 0; D is the largest with r <= 10^-D.
    Rational relative;
    fmpq_abs(relative.get(), exact.get());
    fmpq_div(relative.get(), error.get(), relative.get());
    int digits = 0;
    Rational scaled;
    fmpq_mul_ui(scaled.get(), relative.get(), 10);
    // scaled is r·10^(D+1); the loop runs while that is at most 1. For r = 0.002: 0.02, then 0.2,
    // then 2, so D = 2.
    while (fmpq_cmp_ui(scaled.get(), 1) <= 0) {
        ++digits;
        fmpq_mul_ui(scaled.get(), scaled.get(), 10);
    }
    return { false, digits };
}

std::string WriteExact(const Rational& value)
{
    const fmpz* num = fmpq_numref(value.get());
    const fmpz* den = fmpq_denref(value.get());
    const std::string sign = fmpz_sgn(num) < 0 ? "-" : "";
    // The size in base 10 may be one more than the digits: exact digits only near the limit.
    const std::size_t estimate
        = fmpz_sizeinbase(num, 10) + (fmpz_is_one(den) ? 0 : fmpz_sizeinbase(den, 10));
    // The limit allows one extra digit in each size estimate; the real digit count decides, so
    // "1/3" (2 digits) is written exactly.
    if (estimate <= kShortDigits + 2) {
        Integer magnitude;
        fmpz_abs(magnitude.get(), num);
        std::string text = Digits(magnitude.get());
        std::size_t count = text.size();
        if (!fmpz_is_one(den)) {
            const std::string below = Digits(den);
            count += below.size();
            text += "/" + below;
        }
        if (count <= kShortDigits)
            return sign + text;
    }
    // WriteRounded() writes only the magnitude, so the sign is put in front of it here.
    return sign + WriteRounded(num, den);
}

std::string WriteAffine(const Rational& constant, std::span<const Term> terms)
{
    std::string text;
    // A coefficient of 1 beside an unknown is left out. The first term takes a bare "-" and later
    // ones " - " or " + ": the constant 1/2 with coefficient -1 for unknown 3 and 2 for unknown 4
    // gives "1/2 - X(3) + 2*X(4)".
    const auto add = [&text](const Rational& value, const std::string& unknown) {
        const bool negative = fmpq_sgn(value.get()) < 0;
        Rational magnitude;
        fmpq_abs(magnitude.get(), value.get());
        std::string term;
        if (unknown.empty() || !fmpq_is_one(magnitude.get()))
            term = WriteExact(magnitude);
        if (!unknown.empty())
            term += (term.empty() ? "" : "*") + unknown;
        if (text.empty())
            text = (negative ? "-" : "") + term;
        else
            text += (negative ? " - " : " + ") + term;
    };
    if (!fmpq_is_zero(constant.get()))
        add(constant, {});
    for (const Term& term : terms)
        if (!fmpq_is_zero(term.coefficient.get()))
            add(term.coefficient, "X(" + std::to_string(term.unknown) + ")");
    // When the constant and every coefficient are zero, the text is "0".
    return text.empty() ? "0" : text;
}

} // namespace tebrisol
