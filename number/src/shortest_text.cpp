#include "quenvar/shortest_text.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <version>

#include "big_integer.h"
#include "decimal_rounding.h"
#include "digit_pairs.h"

namespace quenvar {

std::string shortestText(double value, char point) {
    char text[kMaxShortestTextSize];
    return std::string(text, shortestText(value, text, point));
}

std::optional<double> readShortestText(std::string_view text) noexcept {
    double value = 0;
#if defined(__cpp_lib_to_chars)
    const std::from_chars_result read =
        std::from_chars(text.data(), text.data() + text.size(), value);
    if (read.ec != std::errc() || read.ptr != text.data() + text.size()) return std::nullopt;
#else
    // Where the C++ library has no std::from_chars for doubles (emscripten 3.1.6's), C's strtod,
    // which reads the "C" locale's point there as the only locale there is.
    const std::string copy(text);
    char* end = nullptr;
    value = std::strtod(copy.c_str(), &end);
    if (copy.empty() || end != copy.c_str() + copy.size()) return std::nullopt;
#endif
    return value;
}

namespace detail {

namespace {

constexpr int kMaxDigits = 17;                         // enough for every double to read back
constexpr double kExactIntegers = 9007199254740992.0;  // 2^53: every integer below is a double
constexpr int kSignificandBits = 52;
constexpr int kExponentBias = 1075;  // of the significand read as an integer
constexpr int kSubnormalExponent = 1 - kExponentBias;

// A non-negative number m · 2^twos · 5^fives, exponents of either sign.
struct Scaled {
    std::uint64_t m;
    int twos;
    int fives;
};

Scaled decimal(std::uint64_t digits, int power) {
    return {digits, power, power};
}

BigInteger bigOf(std::uint64_t m, int twos, int fives) {
    BigInteger number(m);
    number.multiplyPowerOfFive(fives);
    number.shiftLeft(twos);
    return number;
}

// Exact comparison: the smaller exponents are divided out of both sides.
int compare(Scaled a, Scaled b) {
    const int twos = std::min(a.twos, b.twos);
    const int fives = std::min(a.fives, b.fives);
    return BigInteger::compare(bigOf(a.m, a.twos - twos, a.fives - fives),
                               bigOf(b.m, b.twos - twos, b.fives - fives));
}

// A positive finite double as f · 2^e, with the interval of the numbers that read back as it.
struct Binary {
    Scaled value;
    Scaled low;
    Scaled high;
    bool boundsReadBack;  // a tie rounds to the even significand
};

Binary binaryOf(double magnitude) {
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << kSignificandBits) - 1);
    const auto exponentField = static_cast<int>(bits >> kSignificandBits);
    const std::uint64_t f =
        exponentField == 0 ? fraction : fraction | (std::uint64_t{1} << kSignificandBits);
    const int e = exponentField == 0 ? kSubnormalExponent : exponentField - kExponentBias;
    // Below a power of two the next smaller double is half as far away.
    const bool closerBelow = fraction == 0 && exponentField > 1;
    return {{f, e, 0},
            closerBelow ? Scaled{4 * f - 1, e - 2, 0} : Scaled{2 * f - 1, e - 1, 0},
            {2 * f + 1, e - 1, 0},
            f % 2 == 0};
}

bool readsBack(const Binary& binary, Scaled candidate) {
    const int low = compare(candidate, binary.low);
    const int high = compare(candidate, binary.high);
    return (low > 0 || (low == 0 && binary.boundsReadBack)) &&
           (high < 0 || (high == 0 && binary.boundsReadBack));
}

// k with 10^k <= value < 10^(k+1).
int decimalExponent(double magnitude, const Binary& binary) {
    auto k = static_cast<int>(std::floor(std::log10(magnitude)));
    while (compare(binary.value, decimal(1, k)) < 0)
        --k;
    while (compare(binary.value, decimal(1, k + 1)) >= 0)
        ++k;
    return k;
}

using Digits = DecimalDigits;

Digits rounded(const Binary& binary, int k, int count) {
    int power = k - count + 1;
    const Scaled& v = binary.value;
    const BigInteger dividend = bigOf(v.m, std::max(v.twos - power, 0), std::max(-power, 0));
    const BigInteger divisor = bigOf(1, std::max(power - v.twos, 0), std::max(power, 0));
    BigInteger quotient, remainder;
    BigInteger::divide(dividend, divisor, quotient, remainder);
    auto digits = static_cast<std::uint64_t>(quotient.low128());
    remainder.shiftLeft(1);
    const int half = BigInteger::compare(remainder, divisor);
    if (half > 0 || (half == 0 && digits % 2 == 1)) ++digits;
    std::uint64_t limit = 1;
    for (int i = 0; i < count; ++i)
        limit *= 10;
    if (digits == limit) {
        digits /= 10;
        ++power;
    }
    return {digits, power};
}

// The shortest digits that read back; among several, the nearest to the value.
Digits shortestDigits(double magnitude) {
    const Binary binary = binaryOf(magnitude);
    const int k = decimalExponent(magnitude, binary);
    for (int count = 1; count < kMaxDigits; ++count) {
        const Digits nearest = rounded(binary, k, count);
        if (readsBack(binary, decimal(nearest.digits, nearest.power))) return nearest;
        // The interval may reach a candidate on the far side only: it is narrower below a power
        // of two.
        const bool below = compare(decimal(nearest.digits, nearest.power), binary.value) < 0;
        const Digits other{below ? nearest.digits + 1 : nearest.digits - 1, nearest.power};
        if (readsBack(binary, decimal(other.digits, other.power))) return other;
    }
    return rounded(binary, k, kMaxDigits);
}

std::size_t put(ShortestTextBuffer out, std::size_t at, std::string_view text) {
    std::memcpy(out.data() + at, text.data(), text.size());
    return at + text.size();
}

// The decimal digits of a double that is an integer.
std::size_t putInteger(ShortestTextBuffer out, std::size_t at, double integer) {
    const Scaled value = binaryOf(integer).value;
    // Below 2^53 the significand holds the integer shifted left; no bit it drops is set.
    BigInteger rest =
        value.twos >= 0 ? bigOf(value.m, value.twos, 0) : BigInteger(value.m >> -value.twos);
    const BigInteger ten(10);
    char digits[kMaxShortestTextSize];
    std::size_t count = 0;
    while (!rest.isZero()) {
        BigInteger quotient, remainder;
        BigInteger::divide(rest, ten, quotient, remainder);
        digits[count++] = static_cast<char>('0' + static_cast<int>(remainder.low128()));
        rest = quotient;
    }
    std::reverse(digits, digits + count);
    return put(out, at, {digits, count});
}

// 10^k for k from 0 to 17.
constexpr auto kPowersOfTen = [] {
    std::array<std::uint64_t, kMaxDigits + 1> powers{};
    powers[0] = 1;
    for (std::size_t k = 1; k < powers.size(); ++k)
        powers[k] = powers[k - 1] * 10;
    return powers;
}();

// The number of decimal digits of a value from 1 to 10^17 - 1: its bit length times log10 2
// (1233 / 4096, just below it) gives the count or one less, and one comparison decides.
int digitCount(std::uint64_t value) {
    const int guess = (static_cast<int>(std::bit_width(value)) * 1233) >> 12;
    return guess + (value >= kPowersOfTen[static_cast<std::size_t>(guess)] ? 1 : 0);
}

// Writes the decimal digits of a value, two at a time from the last, so that the last is just
// before end; with fractionDigits above 0, the point before that many of the last.
void putDigits(char* end, std::uint64_t value, int fractionDigits = 0, char point = '.') {
    if (fractionDigits > 0) {
        for (; fractionDigits >= 2; fractionDigits -= 2) {
            end -= 2;
            std::memcpy(end, kDigitPairs + 2 * (value % 100), 2);
            value /= 100;
        }
        if (fractionDigits == 1) {
            *--end = static_cast<char>('0' + value % 10);
            value /= 10;
        }
        *--end = point;
    }
    while (value >= 100) {
        end -= 2;
        std::memcpy(end, kDigitPairs + 2 * (value % 100), 2);
        value /= 100;
    }
    if (value >= 10) {
        std::memcpy(end - 2, kDigitPairs + 2 * value, 2);
    } else {
        end[-1] = static_cast<char>('0' + value);
    }
}

// The text of a finite positive double from its shortest digits, without trailing zeros, laid
// out as std::to_chars lays it out: fixed, unless scientific is shorter.
std::size_t writeDigits(Digits shortest, double magnitude, char point, ShortestTextBuffer out,
                        std::size_t size) {
    const int count = digitCount(shortest.digits);
    const int exponent = shortest.power + count - 1;  // of the first digit
    char* const at = out.data() + size;

    // The lengths of both forms decide, so only the one written is made.
    const int exponentMagnitude = exponent < 0 ? -exponent : exponent;
    const int scientificSize = count + (count > 1 ? 1 : 0) + 2 + (exponentMagnitude >= 100 ? 3 : 2);
    // Fixed: the digits with zeros before or after them, as their place needs.
    const int fixedSize = shortest.power >= 0 ? count + shortest.power
                          : exponent >= 0     ? count + 1
                                              : 2 - exponent - 1 + count;
    if (fixedSize > scientificSize) {
        // d.ddde±xx with at least two exponent digits.
        const int mantissaSize = count > 1 ? count + 1 : 1;
        putDigits(at + mantissaSize, shortest.digits, count - 1, point);
        char* exponentAt = at + mantissaSize;
        *exponentAt++ = 'e';
        *exponentAt++ = exponent < 0 ? '-' : '+';
        if (exponentMagnitude >= 100)
            *exponentAt++ = static_cast<char>('0' + exponentMagnitude / 100);
        std::memcpy(exponentAt, kDigitPairs + 2 * (exponentMagnitude % 100), 2);
        return size + static_cast<std::size_t>(scientificSize);
    }
    if (shortest.power >= 0) {
        // Of the texts of this length the nearest is the integer itself (2^60 is
        // "1152921504606846976", not "1152921504606847000"). Below 2^53 a double's neighbours
        // are at most 1 away, so its shortest digits and their zeros are the integer itself.
        if (magnitude >= kExactIntegers) return putInteger(out, size, magnitude);
        putDigits(at + count, shortest.digits);
        std::memset(at + count, '0', static_cast<std::size_t>(shortest.power));
    } else if (exponent >= 0) {
        putDigits(at + fixedSize, shortest.digits, -shortest.power, point);
    } else {
        at[0] = '0';
        at[1] = point;
        const auto zeros = static_cast<std::size_t>(-exponent - 1);
        std::memset(at + 2, '0', zeros);
        putDigits(at + fixedSize, shortest.digits);
    }
    return size + static_cast<std::size_t>(fixedSize);
}

// The sign, the words of not-a-number and the infinities, zero, and the digits of any other
// value by the given rule.
template <typename DigitsOf>
std::size_t writeSigned(double value, char point, ShortestTextBuffer out, DigitsOf digitsOf) {
    std::size_t size = 0;
    if (std::signbit(value)) size = put(out, size, "-");
    const double magnitude = std::fabs(value);
    if (std::isnan(value)) return put(out, size, "nan");
    if (std::isinf(value)) return put(out, size, "inf");
    if (magnitude == 0) return put(out, size, "0");
    return writeDigits(digitsOf(magnitude), magnitude, point, out, size);
}

// The exact digits without their trailing zeros, as the writer takes them.
Digits exactShortestDigits(double magnitude) {
    Digits shortest = shortestDigits(magnitude);
    while (shortest.digits % 10 == 0) {
        shortest.digits /= 10;
        ++shortest.power;
    }
    return shortest;
}

}  // namespace

DecimalDigits roundedDecimal(double magnitude, int count) {
    const Binary binary = binaryOf(magnitude);
    return rounded(binary, decimalExponent(magnitude, binary), count);
}

std::size_t exactShortestText(double value, ShortestTextBuffer out) noexcept {
    return writeSigned(value, '.', out, exactShortestDigits);
}

}  // namespace detail

std::size_t shortestText(double value, ShortestTextBuffer out, char point) noexcept {
    // Dragonbox (Jeon, 2020), as {fmt} keeps it: the shortest digits that read back and, of
    // those, the nearest to the value, which are std::to_chars's. It removes their trailing
    // zeros itself.
    return detail::writeSigned(value, point, out, [](double magnitude) {
        const auto decimal = fmt::detail::dragonbox::to_decimal(magnitude);
        return detail::Digits{decimal.significand, decimal.exponent};
    });
}

}  // namespace quenvar
