/*
 * Computes reference results with GMP integers and MPFR reals, so that extended and double values,
 * number text and two multi-step calculations can be checked bit for bit and character for
 * character. Patterns and texts are decoded into MPFR numbers, worked on there, and encoded or
 * written back. Operations round to nearest at a format's precision and are then fitted into its
 * exponent range using MPFR's ternary value. Arithmetic faults travel as exceptions that become an
 * empty result or a step number and message. The two presses share one set of field texts, in
 * which later steps read what earlier ones wrote.
 */
#include "oracle.h"

#include <gmp.h>
#include <mpfr.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <utility>

namespace quenvar::oracle {

namespace {

// ---------------------------------------------------------------------------------------------
// Owners of GMP and MPFR numbers.

class Integer {
  public:
    Integer() { mpz_init(value_); }
    explicit Integer(unsigned long n) { mpz_init_set_ui(value_, n); }
    Integer(const Integer& other) { mpz_init_set(value_, other.value_); }
    Integer& operator=(const Integer& other) {
        mpz_set(value_, other.value_);
        return *this;
    }
    ~Integer() { mpz_clear(value_); }

    mpz_ptr get() { return value_; }
    mpz_srcptr get() const { return value_; }

    // mpz_sizeinbase may overestimate the decimal length by one, and mpz_get_str needs two more
    // characters for a sign and the terminator. The string is therefore cut at the first NUL
    // rather than at the computed size.
    std::string decimal() const {
        std::string text(mpz_sizeinbase(value_, 10) + 2, '\0');
        mpz_get_str(text.data(), 10, value_);
        text.resize(text.find('\0'));
        return text;
    }

  private:
    mpz_t value_;
};

Integer powerOfTen(unsigned long exponent) {
    Integer power;
    mpz_ui_pow_ui(power.get(), 10, exponent);
    return power;
}

// Owns one mpfr_t together with its precision. Copying and assigning take over the precision of
// the source, so neither rounds; a value changes precision only through an explicit mpfr_set into
// a Real built with another one.
class Real {
  public:
    explicit Real(mpfr_prec_t precision) { mpfr_init2(value_, precision); }
    Real(const Real& other) {
        mpfr_init2(value_, mpfr_get_prec(other.value_));
        mpfr_set(value_, other.value_, MPFR_RNDN);
    }
    Real& operator=(const Real& other) {
        mpfr_set_prec(value_, mpfr_get_prec(other.value_));
        mpfr_set(value_, other.value_, MPFR_RNDN);
        return *this;
    }
    ~Real() { mpfr_clear(value_); }

    mpfr_ptr get() { return value_; }
    mpfr_srcptr get() const { return value_; }

    bool isNan() const { return mpfr_nan_p(value_) != 0; }
    bool isInf() const { return mpfr_inf_p(value_) != 0; }
    bool isZero() const { return mpfr_zero_p(value_) != 0; }
    bool isNegative() const { return mpfr_signbit(value_) != 0; }

  private:
    mpfr_t value_;
};

// An integer with enough bits to hold it exactly, as an MPFR number.
Real exactly(const Integer& n) {
    // One-bit numbers such as 1 are given 2 bits, because MPFR may refuse a precision of 1.
    Real r(std::max<mpfr_prec_t>(static_cast<mpfr_prec_t>(mpz_sizeinbase(n.get(), 2)), 2));
    mpfr_set_z(r.get(), n.get(), MPFR_RNDN);
    return r;
}

// ---------------------------------------------------------------------------------------------
// The two binary formats, in MPFR's terms (a value is 0.1bbb... × 2^e): the exponent of the
// smallest subnormal is emin, and 2^emax is the first power of two beyond the largest finite value.

struct Format {
    mpfr_prec_t precision;
    mpfr_exp_t emin;
    mpfr_exp_t emax;
};

// x87 extended: smallest subnormal 2^-16445, largest finite value (2 - 2^-63) × 2^16383.
constexpr Format kExtended{64, -16444, 16384};
// IEEE double: smallest subnormal 2^-1074, largest finite value (2 - 2^-52) × 2^1023.
constexpr Format kDouble{53, -1073, 1024};

// Takes a value that MPFR has rounded to the format's precision in its own wide exponent range
// (ternary: how that rounding went) into the format's range: beyond it to an infinity, below
// it to a subnormal or zero. MPFR uses the ternary value so that nothing is rounded twice.
void fitRange(Real& x, int ternary, const Format& format) {
    // MPFR's exponent range is global state, so it is saved here and put back at the end. Left
    // narrowed, it would spoil later intermediates: 10^5000 is about 2^16610, beyond the extended
    // emax of 16384.
    const mpfr_exp_t emin = mpfr_get_emin();
    const mpfr_exp_t emax = mpfr_get_emax();
    mpfr_set_emin(format.emin);
    mpfr_set_emax(format.emax);
    // The range check comes first and returns an updated ternary value, which mpfr_subnormalize
    // needs to tell whether a halfway pattern was really above, below or on the tie.
    ternary = mpfr_check_range(x.get(), ternary, MPFR_RNDN);
    mpfr_subnormalize(x.get(), ternary, MPFR_RNDN);
    mpfr_set_emin(emin);
    mpfr_set_emax(emax);
}

// ---------------------------------------------------------------------------------------------
// Bit patterns.

constexpr int kExtendedBias = 16383;
constexpr int kDoubleBias = 1023;

// The magnitude of a finite non-zero x as m × 2^e with m of exactly `bits` bits.
std::pair<Integer, long> normalised(const Real& x, int bits) {
    Integer m;
    long e = mpfr_get_z_2exp(m.get(), x.get());
    mpz_abs(m.get(), m.get());
    // x must not be zero, since a zero has no set bit to find. Trailing zeros are removed first so
    // that a value held at a wider precision than `bits` passes when its extra bits are zero, as
    // with a double held in 64 bits.
    const mp_bitcnt_t zeros = mpz_scan1(m.get(), 0);
    mpz_tdiv_q_2exp(m.get(), m.get(), zeros);
    e += static_cast<long>(zeros);
    const long size = static_cast<long>(mpz_sizeinbase(m.get(), 2));
    if (size > bits) throw std::logic_error("value has more significant bits than its format");
    // Pads up to exactly `bits` bits while keeping m × 2^e unchanged. For x = 1 and 64 bits, m
    // goes from 1 to 2^63 and e from 0 to -63.
    mpz_mul_2exp(m.get(), m.get(), static_cast<mp_bitcnt_t>(bits - size));
    e -= bits - size;
    return {m, e};
}

// Shifts a significand right for a subnormal; the bits shifted out must be zero.
void denormalise(Integer& m, long shift) {
    // The index of the lowest set bit is the number of zero bits below it, so a smaller index than
    // the shift means a set bit would be lost. Rounding belongs to fitRange, not to the encoders.
    if (mpz_scan1(m.get(), 0) < static_cast<mp_bitcnt_t>(shift)) {
        throw std::logic_error("value is not representable as a subnormal");
    }
    mpz_tdiv_q_2exp(m.get(), m.get(), static_cast<mp_bitcnt_t>(shift));
}

// Expects x already rounded and fitted to the extended format; anything else finite raises a
// logic_error. A NaN loses its sign and payload and becomes one fixed pattern. For 1, m = 2^63 and
// e = -63 give a biased exponent of -63 + 63 + 16383 = 0x3fff.
Extended80 encodeExtended(const Real& x) {
    const std::uint16_t sign = x.isNegative() ? 0x8000 : 0;
    if (x.isNan()) return {0x7fff, 0xc000000000000000ULL};
    if (x.isInf()) return {static_cast<std::uint16_t>(sign | 0x7fff), 0x8000000000000000ULL};
    if (x.isZero()) return {sign, 0};
    auto [m, e] = normalised(x, 64);
    long biased = e + 63 + kExtendedBias;
    // Exponent field 0 has the same scale as field 1, so the significand moves right by the
    // distance to 1. For 2^-16445, e is -16508 and biased is -62, so a shift of 63 leaves a
    // significand of 1.
    if (biased < 1) {
        denormalise(m, 1 - biased);
        biased = 0;
    }
    if (biased >= 0x7fff) throw std::logic_error("value beyond the extended range");
    // The significand keeps its explicit top bit, unlike a double's, and needs an unsigned long of
    // 64 bits to come out whole.
    return {static_cast<std::uint16_t>(sign | biased), mpz_get_ui(m.get())};
}

Real decodeExtended(const Extended80& bits) {
    Real x(kExtended.precision);
    const bool negative = (bits.signExponent & 0x8000) != 0;
    const long biased = bits.signExponent & 0x7fff;
    if (biased == 0x7fff) {
        // The shift drops the explicit integer bit, so only the 63 bits below it decide between
        // infinity and NaN.
        if ((bits.significand << 1) == 0) {
            mpfr_set_inf(x.get(), negative ? -1 : 1);
        } else {
            mpfr_set_nan(x.get());
        }
        return x;
    }
    // A zero significand means a signed zero whatever the exponent field holds.
    if (bits.significand == 0) {
        mpfr_set_zero(x.get(), negative ? -1 : 1);
        return x;
    }
    Integer m(bits.significand);
    // Field 0 is scaled like field 1, hence the max: significand 1 with field 0 gives 2^(1 - 16383
    // - 63) = 2^-16445. A 64-bit significand fits the precision of x, so nothing is rounded, and
    // patterns with a clear integer bit are taken at their arithmetic value.
    mpfr_set_z_2exp(x.get(), m.get(), std::max(biased, 1L) - kExtendedBias - 63, MPFR_RNDN);
    if (negative) mpfr_neg(x.get(), x.get(), MPFR_RNDN);
    return x;
}

std::uint64_t encodeDouble(const Real& x) {
    const std::uint64_t sign = x.isNegative() ? 1ULL << 63 : 0;
    if (x.isNan()) return 0x7ff8000000000000ULL;
    if (x.isInf()) return sign | 0x7ff0000000000000ULL;
    if (x.isZero()) return sign;
    auto [m, e] = normalised(x, 53);
    long biased = e + 52 + kDoubleBias;
    if (biased < 1) {
        denormalise(m, 1 - biased);
        biased = 0;
    }
    if (biased >= 0x7ff) throw std::logic_error("value beyond the double range");
    // The mask removes the leading bit, which a double leaves implicit. A subnormal has already
    // been shifted below 2^52, so it loses nothing here.
    const std::uint64_t fraction = mpz_get_ui(m.get()) & ((1ULL << 52) - 1);
    return sign | static_cast<std::uint64_t>(biased) << 52 | fraction;
}

// The result has the extended precision of 64 bits, so that it can go straight into the
// arithmetic; each double fits it exactly.
Real decodeDouble(std::uint64_t bits) {
    Real x(kExtended.precision);
    const bool negative = (bits >> 63) != 0;
    const long biased = static_cast<long>((bits >> 52) & 0x7ff);
    std::uint64_t fraction = bits & ((1ULL << 52) - 1);
    if (biased == 0x7ff) {
        if (fraction == 0) {
            mpfr_set_inf(x.get(), negative ? -1 : 1);
        } else {
            mpfr_set_nan(x.get());
        }
        return x;
    }
    if (biased == 0 && fraction == 0) {
        mpfr_set_zero(x.get(), negative ? -1 : 1);
        return x;
    }
    // Normal numbers get their implicit leading bit back; subnormals have none and use the scale
    // of exponent field 1 below.
    if (biased != 0) fraction |= 1ULL << 52;
    Integer m(fraction);
    mpfr_set_z_2exp(x.get(), m.get(), std::max(biased, 1L) - kDoubleBias - 52, MPFR_RNDN);
    if (negative) mpfr_neg(x.get(), x.get(), MPFR_RNDN);
    return x;
}

// ---------------------------------------------------------------------------------------------
// Number text.

// The significant digits and power of ten of a text: its value is ±digits × 10^power.
struct Decimal {
    bool negative = false;
    // Once parsed, the digits have no leading or trailing zeros, and an empty string stands for
    // zero. The sign is kept even then, so "-0" gives a negative zero.
    std::string digits;
    long power = 0;
};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Accepts blanks, a sign, digits with an optional separator, an exponent and blanks again, and
// must use up the whole text. Only the space counts as a blank.
std::optional<Decimal> parseText(std::string_view text, char separator) {
    const std::size_t end = text.size();
    std::size_t i = 0;
    const auto skipBlanks = [&] {
        while (i < end && text[i] == ' ')
            ++i;
    };
    skipBlanks();
    Decimal decimal;
    if (i < end && (text[i] == '+' || text[i] == '-')) decimal.negative = text[i++] == '-';
    bool mantissaSeen = false;
    while (i < end && isDigit(text[i])) {
        decimal.digits += text[i++];
        mantissaSeen = true;
    }
    long fractionDigits = 0;
    if (i < end && text[i] == separator) {
        ++i;
        // The separator alone satisfies the mantissa check, so "5." is accepted, and a lone
        // separator reads as zero.
        mantissaSeen = true;
        while (i < end && isDigit(text[i])) {
            decimal.digits += text[i++];
            ++fractionDigits;
        }
    }
    if (!mantissaSeen) return std::nullopt;
    long exponent = 0;
    if (i < end && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool negativeExponent = false;
        if (i < end && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
        // Reading stops once the exponent reaches 500, so 4999 is the largest magnitude accepted.
        // In "1E5000" the last 0 stays unread and the end check rejects the text, even for a zero
        // mantissa. An E with no digits after it counts as exponent 0.
        while (i < end && isDigit(text[i]) && exponent < 500)
            exponent = exponent * 10 + (text[i++] - '0');
        if (negativeExponent) exponent = -exponent;
    }
    skipBlanks();
    if (i != end) return std::nullopt;

    const std::size_t first = decimal.digits.find_first_not_of('0');
    if (first == std::string::npos) {
        decimal.digits.clear();
        return decimal;
    }
    const std::size_t last = decimal.digits.find_last_not_of('0');
    // Each dropped trailing zero raises the power by one, and leading zeros do not affect it.
    // "0120.50" has digits 012050 with two after the separator; one trailing zero goes, the power
    // becomes -2 + 1 = -1, and 1205 × 10^-1 remains.
    decimal.power = exponent - fractionDigits + static_cast<long>(decimal.digits.size() - 1 - last);
    decimal.digits = decimal.digits.substr(first, last - first + 1);
    return decimal;
}

// The exact value of a decimal rounded once to a format; an infinity when it rounds beyond it.
Real roundDecimal(const Decimal& decimal, const Format& format) {
    Real r(format.precision);
    const long length = static_cast<long>(decimal.digits.size());
    if (length == 0 || length + decimal.power <= -5000) {
        // Below 10^-5000 everything is far under half the smallest subnormal of either format.
        mpfr_set_zero(r.get(), decimal.negative ? -1 : 1);
        return r;
    }
    // The value is at least 10^5000 here, beyond the largest finite value of both formats.
    // Returning early also bounds the power of ten built below for a non-negative power.
    if (length - 1 + decimal.power >= 5000) {
        mpfr_set_inf(r.get(), decimal.negative ? -1 : 1);
        return r;
    }
    Integer n;
    mpz_set_str(n.get(), decimal.digits.c_str(), 10);
    int ternary;
    if (decimal.power >= 0) {
        mpz_mul(n.get(), n.get(), powerOfTen(static_cast<unsigned long>(decimal.power)).get());
        // The product is an exact integer, so this conversion is the only rounding before
        // fitRange.
        ternary = mpfr_set_z(r.get(), n.get(), MPFR_RNDN);
    } else {
        // Both operands are held exactly, which leaves the division as the single rounding.
        // Rounding 10^-power first would make the ternary value wrong for fitRange.
        const Real numerator = exactly(n);
        const Real denominator = exactly(powerOfTen(static_cast<unsigned long>(-decimal.power)));
        ternary = mpfr_div(r.get(), numerator.get(), denominator.get(), MPFR_RNDN);
    }
    fitRange(r, ternary, format);
    // The sign can be applied last because rounding to nearest is symmetric around zero.
    if (decimal.negative) mpfr_neg(r.get(), r.get(), MPFR_RNDN);
    return r;
}

// Text that rounds beyond the extended range is refused just like malformed text, while text too
// small becomes a signed zero.
std::optional<Real> readText(std::string_view text, char separator) {
    const std::optional<Decimal> decimal = parseText(text, separator);
    if (!decimal) return std::nullopt;
    Real value = roundDecimal(*decimal, kExtended);
    if (value.isInf()) return std::nullopt;
    Real result(kExtended.precision);
    mpfr_set(result.get(), value.get(), MPFR_RNDN);
    return result;
}

// A finite non-zero magnitude m × 2^e rounded to `count` significant decimal digits, ties to
// even: the digits as an integer D with 10^(count-1) <= D < 10^count, and E with
// value ≈ 0.D × 10^E.
std::pair<Integer, long> significantDigits(const Integer& m, long e, int count) {
    // bits - 1 is the floor of the value's base-2 logarithm, so the guess for E comes from the
    // power of two at or below the value. It can be one too low: for 10 it gives E = 1, the
    // quotient reaches 10^count, and the loop goes round again with E = 2.
    const double bits = static_cast<double>(mpz_sizeinbase(m.get(), 2)) + static_cast<double>(e);
    long E = static_cast<long>(std::floor((bits - 1) * std::log10(2.0))) + 1;
    const Integer lower = powerOfTen(static_cast<unsigned long>(count - 1));
    const Integer upper = powerOfTen(static_cast<unsigned long>(count));
    for (;;) {
        // Each pass rebuilds the value as an exact fraction from m and e, so correcting E leaves
        // no error from the previous pass.
        Integer numerator = m;
        Integer denominator(1);
        if (e >= 0) {
            mpz_mul_2exp(numerator.get(), numerator.get(), static_cast<mp_bitcnt_t>(e));
        } else {
            mpz_mul_2exp(denominator.get(), denominator.get(), static_cast<mp_bitcnt_t>(-e));
        }
        // Scaling by 10^(count - E) puts the wanted digits in the integer quotient; what was cut
        // off stays in the remainder for the rounding decision.
        const long shift = count - E;
        if (shift >= 0) {
            mpz_mul(numerator.get(), numerator.get(),
                    powerOfTen(static_cast<unsigned long>(shift)).get());
        } else {
            mpz_mul(denominator.get(), denominator.get(),
                    powerOfTen(static_cast<unsigned long>(-shift)).get());
        }
        Integer quotient;
        Integer remainder;
        mpz_fdiv_qr(quotient.get(), remainder.get(), numerator.get(), denominator.get());
        if (mpz_cmp(quotient.get(), upper.get()) >= 0) {
            ++E;
            continue;
        }
        if (mpz_cmp(quotient.get(), lower.get()) < 0) {
            --E;
            continue;
        }
        // Twice the remainder against the denominator compares the cut-off part with one half
        // exactly. A tie rounds up only when the quotient is odd.
        mpz_mul_2exp(remainder.get(), remainder.get(), 1);
        const int side = mpz_cmp(remainder.get(), denominator.get());
        if (side > 0 || (side == 0 && mpz_odd_p(quotient.get()))) {
            mpz_add_ui(quotient.get(), quotient.get(), 1);
        }
        // Rounding up a row of nines gives 10^count, one digit too many. Using 10^(count-1) with E
        // one higher keeps the same value.
        if (mpz_cmp(quotient.get(), upper.get()) == 0) {
            mpz_set(quotient.get(), lower.get());
            ++E;
        }
        return {quotient, E};
    }
}

// Rounds twice, to 18 digits and then to 15, and the text depends on that: a value just under a
// half in the 16th place may round to 500 in the last three digits and then go up. A negative zero
// is written without its sign.
std::string writeValue(const Real& value, char separator) {
    if (value.isNan()) return "NAN";
    if (value.isInf()) return value.isNegative() ? "-INF" : "INF";
    if (value.isZero()) return "0";

    Integer m;
    const long e = mpfr_get_z_2exp(m.get(), value.get());
    mpz_abs(m.get(), m.get());
    auto [digits18, E] = significantDigits(m, e, 18);

    // 15 digits from the 18, half up.
    Integer digits15;
    const unsigned long dropped = mpz_fdiv_q_ui(digits15.get(), digits18.get(), 1000);
    if (dropped >= 500) mpz_add_ui(digits15.get(), digits15.get(), 1);
    // All nines carry over to 10^15, which is brought back to 15 digits by raising E.
    if (mpz_cmp(digits15.get(), powerOfTen(15).get()) == 0) {
        mpz_set(digits15.get(), powerOfTen(14).get());
        ++E;
    }
    std::string digits = digits15.decimal();
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    const long count = static_cast<long>(digits.size());

    std::string text = value.isNegative() ? "-" : "";
    // The value is 0.D × 10^E, so the exponent written is E - 1. 10^14 has E = 15 and is written
    // out in full, while 10^15 has E = 16 and becomes "1E15"; likewise 0.0001 (E = -3) stays plain
    // and 0.00001 becomes "1E-5".
    if (E > 15 || E < -3) {
        text += digits[0];
        if (count > 1) {
            text += separator;
            text += digits.substr(1);
        }
        text += 'E';
        text += std::to_string(E - 1);
    } else if (E >= 1) {
        // With digits "12" and E = 4 two zeros are added to give 1200; digits "125" with E = 2
        // take the other branch and split into 12 and 5.
        if (count <= E) {
            text += digits + std::string(static_cast<std::size_t>(E - count), '0');
        } else {
            text += digits.substr(0, static_cast<std::size_t>(E));
            text += separator;
            text += digits.substr(static_cast<std::size_t>(E));
        }
    } else {
        text += '0';
        text += separator;
        // -E zeros follow the separator: digits "5" with E = -1 give 0, the separator, then 05.
        text += std::string(static_cast<std::size_t>(-E), '0');
        text += digits;
    }
    return text;
}

// ---------------------------------------------------------------------------------------------
// Arithmetic of a calculation step: values in the extended format, faults as exceptions.

struct Fault {
    // Not derived from std::exception, so a handler for Fault lets the logic_error of an encoder
    // or the out_of_range of fieldIndex pass through.
    std::string message;
};

const char* const kZeroDivide = "Floating point division by zero";
const char* const kInvalidOp = "Invalid floating point operation";
const char* const kOverflow = "Floating point overflow";

using Operation = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);

// A NaN operand passes through quietly, but a NaN arising from other operands is an invalid
// operation. An infinity counts as overflow only when both operands were finite. Underflow raises
// nothing and yields a subnormal or zero.
Real compute(Operation operation, const Real& a, const Real& b) {
    Real r(kExtended.precision);
    if (a.isNan() || b.isNan()) {
        mpfr_set_nan(r.get());
        return r;
    }
    const int ternary = operation(r.get(), a.get(), b.get(), MPFR_RNDN);
    fitRange(r, ternary, kExtended);
    if (r.isNan()) throw Fault{kInvalidOp};
    if (r.isInf() && !a.isInf() && !b.isInf()) throw Fault{kOverflow};
    return r;
}

Real operator+(const Real& a, const Real& b) {
    return compute(mpfr_add, a, b);
}
Real operator-(const Real& a, const Real& b) {
    return compute(mpfr_sub, a, b);
}
Real operator*(const Real& a, const Real& b) {
    return compute(mpfr_mul, a, b);
}
Real operator/(const Real& a, const Real& b) {
    // MPFR returns an infinity for a finite number divided by zero, which compute would report as
    // an overflow, so these cases are sorted out first. An infinite or NaN dividend still goes to
    // compute.
    if (b.isZero() && !a.isNan()) {
        if (a.isZero()) throw Fault{kInvalidOp};
        if (!a.isInf()) throw Fault{kZeroDivide};
    }
    return compute(mpfr_div, a, b);
}

// An extended value rounded to a double (held as an extended value again).
Real toDouble(const Real& x) {
    Real narrow(kDouble.precision);
    const int ternary = mpfr_set(narrow.get(), x.get(), MPFR_RNDN);
    if (!x.isNan()) fitRange(narrow, ternary, kDouble);
    // A finite value outside the double range is a fault, whereas an infinity that was already
    // there is passed on. Values too small become a double subnormal or zero without a fault.
    if (narrow.isInf() && !x.isInf()) throw Fault{kOverflow};
    Real result(kExtended.precision);
    mpfr_set(result.get(), narrow.get(), MPFR_RNDN);
    return result;
}

// The double nearest to a decimal constant (not the extended one), as an extended value.
Real constant(std::string_view text) {
    // The text must be valid and use a point, as the parse result is dereferenced unchecked. For
    // 1.1 the 53-bit rounding error is kept in the 64-bit result, and the calculations depend on
    // it.
    const Real narrow = roundDecimal(*parseText(text, '.'), kDouble);
    Real result(kExtended.precision);
    mpfr_set(result.get(), narrow.get(), MPFR_RNDN);
    return result;
}

// The square root of a double; a negative one counts a domain error and gives a NaN.
Real squareRoot(const Real& x, int& domainErrors) {
    Real r(kExtended.precision);
    // Tested before the sign so that a negative zero comes back unchanged instead of counting as a
    // domain error.
    if (x.isZero()) return x;
    if (x.isNegative()) {
        ++domainErrors;
        mpfr_set_nan(r.get());
        return r;
    }
    const int ternary = mpfr_sqrt(r.get(), x.get(), MPFR_RNDN);
    fitRange(r, ternary, kExtended);
    return r;
}

// D2 = 2 · sqrt((d1 · 0.5)² · π · x1 ÷ x2 · (1/π)), each operation in the extended format and the
// argument of the root a double, with 3.1415926 and a stored reciprocal of it.
// The step of the strand equivalence that runs, as its algorithm numbers them (4.5: 4 and 5).
struct StrandPlace {
    // The starting values describe the reading of the first input, which happens before
    // strandFormula sets a place. A subStep of 0 means the step has no parts.
    int step = 1;
    int subStep = 0;
};

// Sets place before each operation, so when a Fault leaves the function place still names the
// operation that raised it. With x1 = 1, d1 = 2 and x2 = 4, h is 1, the argument about 0.25, the
// root about 0.5 and the result about 1.
Real strandFormula(const Real& x1, const Real& d1, const Real& x2, int& domainErrors,
                   StrandPlace& place) {
    static const Real half = constant("0.5");
    static const Real two = constant("2");
    static const Real pi = constant("3.1415926");
    static const Real inversePi = constant("0.31830989161357204");
    place = {4, 1};
    const Real h = d1 * half;
    place = {4, 2};
    Real v = h * h;
    place = {4, 3};
    v = v * pi;
    place = {4, 4};
    v = v * x1;
    place = {4, 5};
    v = v / x2;
    place = {4, 6};
    v = v * inversePi;
    place = {5, 0};
    // The narrowing has a step of its own because it can overflow on a value that was still in the
    // extended range.
    const Real argument = toDouble(v);
    place = {6, 0};
    // A negative argument raises no fault here: it is counted in domainErrors, and the NaN goes on
    // through the last multiplication.
    const Real s = squareRoot(argument, domainErrors);
    place = {7, 0};
    return s * two;
}

Real strandFormula(const Real& x1, const Real& d1, const Real& x2, int& domainErrors) {
    StrandPlace place;
    return strandFormula(x1, d1, x2, domainErrors, place);
}

// Holds the field texts of one run, which serve as both input and output: step writes a result
// into the same array that read takes operands from. Values therefore pass between steps as text
// of at most 15 digits, not as binary numbers.
class Press {
  public:
    Press(const FieldTexts& fields, char separator) : separator_(separator) {
        outcome_.fields = fields;
    }

    // A field's text as a number, rounded to a double at once.
    Real read(std::string_view name) const {
        const std::string& text = outcome_.fields[fieldIndex(name)];
        const std::optional<Real> value = readText(text, separator_);
        if (!value) throw Fault{"'" + text + "' is not a valid floating point value"};
        // Text can be valid as an extended value and still overflow here: "1E4000" gives the
        // overflow message, not the one about an invalid value.
        return toDouble(*value);
    }

    Real squareRoot(const Real& x) { return oracle::squareRoot(x, outcome_.domainErrors); }
    Real strand(const Real& x1, const Real& d1, const Real& x2, StrandPlace& place) {
        return strandFormula(x1, d1, x2, outcome_.domainErrors, place);
    }

    // Runs one step; false when it failed and the press ends.
    bool step(int number, std::string_view field, const std::function<Real()>& formula) {
        try {
            // The formula runs inside the try, so faults from its reads, its arithmetic and this
            // final narrowing are all recorded against the step. The field is overwritten only on
            // success; after a failure it keeps its earlier text.
            const Real result = toDouble(formula());
            outcome_.fields[fieldIndex(field)] = writeValue(result, separator_);
            return true;
        } catch (const Fault& fault) {
            outcome_.failedStep = number;
            outcome_.message = fault.message;
            return false;
        }
    }

    PressOutcome outcome() const { return outcome_; }

  private:
    char separator_;
    PressOutcome outcome_;
};

}  // namespace

// The position in kFieldNames is also the index into the field texts, so the two must keep the
// same order. An unknown name throws.
std::size_t fieldIndex(std::string_view name) {
    const auto found = std::find(kFieldNames.begin(), kFieldNames.end(), name);
    if (found == kFieldNames.end()) throw std::out_of_range("no field named " + std::string(name));
    return static_cast<std::size_t>(found - kFieldNames.begin());
}

Extended80 widen(std::uint64_t doubleBits) {
    return encodeExtended(decodeDouble(doubleBits));
}

std::optional<Extended80> strToFloat(std::string_view text, char separator) {
    const std::optional<Real> value = readText(text, separator);
    if (!value) return std::nullopt;
    return encodeExtended(*value);
}

// Gives nullopt only when a finite value overflows the double range. Infinities and NaNs have
// double patterns and are returned as such.
std::optional<std::uint64_t> roundToDouble(const Extended80& value) {
    try {
        return encodeDouble(toDouble(decodeExtended(value)));
    } catch (const Fault&) {
        return std::nullopt;
    }
}

std::string floatToStr(const Extended80& value, char separator) {
    return writeValue(decodeExtended(value), separator);
}

// The digits come without sign or exponent, so 1 and -10 both give a 1 followed by 17 zeros. NaN,
// infinities and zero give an empty string.
std::string eighteenDigits(const Extended80& value) {
    const Real x = decodeExtended(value);
    if (x.isNan() || x.isInf() || x.isZero()) return "";
    Integer m;
    const long e = mpfr_get_z_2exp(m.get(), x.get());
    mpz_abs(m.get(), m.get());
    return significantDigits(m, e, 18).first.decimal();
}

// Runs ten steps in table order, and that order matters: n reads DCVmin, Np reads DCVmax, Ns reads
// Np and n, and Lp reads DCVmin, n, T and Pin, all written by earlier steps.
PressOutcome designPress(const FieldTexts& fields, char separator) {
    static const Real one = constant("1");
    static const Real two = constant("2");
    static const Real quarter = constant("0.25");
    static const Real thousand = constant("1000");
    static const Real fourThousand = constant("4000");
    static const Real tenThousand = constant("10000");
    static const Real c11 = constant("1.1");
    static const Real c14 = constant("1.4");
    static const Real c113 = constant("1.13");

    Press press(fields, separator);
    // Each operand is read into its own variable first: the reads of a step happen in the
    // listed order, and the left side of an operation is evaluated before its right side.
    const std::array<std::pair<std::string_view, std::function<Real()>>, 10> steps{{
        {"DCVmin", [&] { return press.read("ACVmin") * c11; }},
        {"DCVmax", [&] { return press.read("ACVmax") * c14; }},
        {"n",
         [&] {
             const Real dcvMin = press.read("DCVmin");
             const Real vo = press.read("Vo");
             const Real vf = press.read("Vf");
             const Real dMax = press.read("Dmax");
             // With DCVmin = 110, Vo = 9, Vf = 1 and Dmax = 0.5 the left side is 11 and the right
             // side 1, so n is 11. A Dmax of 1 makes the right divisor zero and ends the press
             // with a fault.
             const Real left = dcvMin / (vo + vf);
             const Real right = dMax / (one - dMax);
             return left * right;
         }},
        {"Pin",
         [&] {
             const Real vo = press.read("Vo");
             const Real io = press.read("Io");
             const Real efficiency = press.read("efficiency");
             return (vo * io) / efficiency;
         }},
        {"T",
         [&] {
             const Real f = press.read("f");
             // For f = 50 this is 0.00002, stored as "2E-5" and parsed again from that text by the
             // Lp step.
             return one / (f * thousand);
         }},
        {"Np",
         [&] {
             const Real dcvMax = press.read("DCVmax");
             const Real f = press.read("f");
             const Real bm = press.read("Bm");
             const Real ae = press.read("Ae");
             const Real numerator = tenThousand * dcvMax;
             // The grouping fixes the order of the roundings, since each product is rounded on its
             // own; regrouping could change the last bits.
             const Real denominator = ((f * fourThousand) * bm) * ae;
             return numerator / denominator;
         }},
        {"Dp",
         [&] {
             const Real pin = press.read("Pin");
             const Real dcvMin = press.read("DCVmin");
             // The root takes a double, so its argument is narrowed first, as in strandFormula. A
             // negative argument counts a domain error and writes "NAN" to the field; the press
             // carries on, as no later step reads Dp or Ds.
             const Real a = toDouble((pin / dcvMin) * quarter);
             return press.squareRoot(a) * c113;
         }},
        {"Ns",
         [&] {
             const Real np = press.read("Np");
             const Real n = press.read("n");
             return np / n;
         }},
        {"Ds",
         [&] {
             const Real io = press.read("Io");
             const Real a = toDouble(io * quarter);
             return press.squareRoot(a) * c113;
         }},
        {"Lp",
         [&] {
             const Real dcvMin = press.read("DCVmin");
             const Real n = press.read("n");
             const Real vo = press.read("Vo");
             const Real t = press.read("T");
             const Real pin = press.read("Pin");
             const Real qNumerator = (dcvMin * n) * vo;
             const Real qDenominator = (n * vo) + dcvMin;
             // With DCVmin = 100, n = 10 and Vo = 10, q is 10000 / 200 = 50. T = 0.00002 and Pin =
             // 25 then give 50 / 50 = 1 for Lp.
             const Real q = qNumerator / qDenominator;
             const Real numerator = ((q * q) * t) * thousand;
             const Real denominator = two * pin;
             return numerator / denominator;
         }},
    }};
    // Steps count from 1 because a failedStep of 0 means that nothing failed.
    int number = 1;
    for (const auto& [field, formula] : steps) {
        // After a failure the results already written stay, and the fields of later steps keep the
        // texts they came with.
        if (!press.step(number++, field, formula)) break;
    }
    return press.outcome();
}

PressOutcome strandPress(const FieldTexts& fields, char separator) {
    Press press(fields, separator);
    // Lives outside the formula so that it is still readable after step has caught the fault.
    StrandPlace place;
    press.step(1, "D2", [&] {
        const Real x1 = press.read("X1");
        place = {2, 0};
        const Real d1 = press.read("D1");
        place = {3, 0};
        const Real x2 = press.read("X2");
        const Real r = press.strand(x1, d1, x2, place);
        // Set once the formula is done, so an overflow while step narrows the result to a double
        // is reported as step 8.
        place = {8, 0};
        return r;
    });
    PressOutcome outcome = press.outcome();
    // The press knows the whole calculation as its step 1; that number is replaced by the place
    // where the fault happened.
    if (outcome.failedStep != 0) {
        outcome.failedStep = place.step;
        outcome.failedSubStep = place.subStep;
    }
    return outcome;
}

// Runs the same formula as strandPress straight from double patterns, so no rounding through text
// takes place. On a fault only the message is set and bits keeps its initial value; a domain error
// is no fault, and bits then holds the NaN pattern.
FormulaOutcome strandDiameter(std::uint64_t x1, std::uint64_t d1, std::uint64_t x2) {
    FormulaOutcome outcome;
    try {
        const Real r = toDouble(strandFormula(decodeDouble(x1), decodeDouble(d1), decodeDouble(x2),
                                              outcome.domainErrors));
        outcome.bits = encodeDouble(r);
    } catch (const Fault& fault) {
        outcome.message = fault.message;
    }
    return outcome;
}

}  // namespace quenvar::oracle
