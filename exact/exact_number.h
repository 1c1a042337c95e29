// Exact rationals and their texts: a typed value read exactly, a printed result read exactly and
// checked, an exact value or an affine expression written for the user.
#pragma once

#include <flint/fmpq.h>
#include <flint/fmpz.h>

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tebrisol {

// Owns one FLINT rational; all arithmetic is FLINT's.
class Rational {
public:
    Rational() { fmpq_init(q_); }
    ~Rational() { fmpq_clear(q_); }
    Rational(const Rational& other)
        : Rational()
    {
        fmpq_set(q_, other.q_);
    }
    Rational& operator=(const Rational& other)
    {
        fmpq_set(q_, other.q_);
        return *this;
    }

    fmpq* get() { return q_; }
    const fmpq* get() const { return q_; }

private:
    fmpq_t q_;
};

// Owns one FLINT integer.
class Integer {
public:
    Integer() { fmpz_init(z_); }
    ~Integer() { fmpz_clear(z_); }
    Integer(Integer&& other) noexcept
        : Integer()
    {
        fmpz_swap(z_, other.z_);
    }
    Integer(const Integer&) = delete;
    Integer& operator=(const Integer&) = delete;
    fmpz* get() { return z_; }
    const fmpz* get() const { return z_; }

private:
    fmpz_t z_;
};

// digits * 10^exponent, as a typed value is written; 0 has exponent 0.
struct Decimal {
    Integer digits;
    long exponent = 0;
};

// A value as the dialogue accepts it (solver/number_text.h, ParseRealNumber), read exactly:
//   real     := [ "+" | "-" ] mantissa [ exponent ]
//   mantissa := digit { digit } [ SEP { digit } ] | SEP { digit }
//   exponent := ( "E" | "e" ) [ "+" | "-" ] { digit }     no digits means 0; at most 4999
// The text is trimmed already. Where the six-byte real rounds, this does not:
//   "0,1" with "," -> 1/10;  "1E-50" -> 10^-50;  "-2.50" -> -5/2;  "." -> 0;  "1e" -> 1
//   "1,5" with "." -> nullopt;  "1e5000" -> nullopt;  "x" -> nullopt
std::optional<Decimal> ReadTypedDecimal(std::string_view text, std::string_view separator);
std::optional<Rational> ReadTypedValue(std::string_view text, std::string_view separator);

// A printed result (solver/result_text.h, trimmed) and half a unit of its last digit:
//   "2.00000" -> 2 and 1/200000;  "-0.00000" -> 0;  "1.700000E+0038" -> 17*10^37 and 5*10^31
// nullopt for any other text ("INF", "NAN").
struct PrintedValue {
    Rational value;
    Rational half_unit;
};
std::optional<PrintedValue> ReadPrintedResult(std::string_view text);

// The check of one printed result against the exact value: right when they differ by at most
// half a unit of the last printed digit; else floor(-log10(|printed - exact| / |exact|)), at
// least 0 (0 too for an exact 0, and for a text that is no number).
//   ("0.33333", 1/3) -> right;  ("0.33334", 1/3) -> 4 digits;  ("2.00000", 1) -> 0 digits
struct ResultCheck {
    bool right = true;
    int digits = 0;
};
ResultCheck CheckPrinted(std::string_view printed, const Rational& exact);

// An exact value for the user, the point as the decimal point: an integer of at most 20
// digits as it is; a fraction in lowest terms when its numerator and denominator have at most
// 20 digits together; else rounded half away from zero to 15 significant digits and marked
// "…", in fixed point for a decimal exponent from -5 to 14, else with "e" and the exponent.
//   2 -> "2";  -17/42 -> "-17/42";  1/3 * 10^-20 -> "3.33333333333333e-21…"
//   123456789012345678901/1000 -> "123456789012345678.901" is too long: "1.23456789012346e+17…"
std::string WriteExact(const Rational& value);

// c + sum of k_j * X(j) for the free unknowns j in increasing order, in ASCII: the constant
// first, zero terms left out ("0" alone when all are), the first term's sign on it, the others
// joined by " + " or " - ", a coefficient of 1 not written.
//   (1, {(3, -2), (5, 1/2)}) -> "1 - 2*X(3) + 1/2*X(5)";  (0, {(2, -1), (4, 3)}) -> "-X(2) +
//   3*X(4)"
struct Term {
    int unknown;
    Rational coefficient;
};
std::string WriteAffine(const Rational& constant, std::span<const Term> terms);

} // namespace tebrisol
