// Elementary functions in plain double operations, the same bits on every platform (see
// portable_math.h). Built with -ffp-contract=off: every product and sum is rounded by itself.
// tests/portable_math.py ports these operation for operation, so that the checks' oracle can
// reproduce their bits; a change here is a change there.
#include "quenvar/portable_math.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace quenvar::portable {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// ln 2 in two parts: the first with 32 significant bits, so that k·kLn2High is exact for every
// exponent k of a double (Cody and Waite's reduction, with fdlibm's split).
constexpr double kLn2High = 6.93147180369123816490e-01;
constexpr double kLn2Low = 1.90821492927058770002e-10;
constexpr double kInverseLn2 = 1.44269504088896338700e+00;
// e^x overflows above the logarithm of the largest double and is 0 below that of half the
// smallest subnormal.
constexpr double kLargestExponent = 709.782712893384;
constexpr double kSmallestExponent = -745.1332191019412;

// π/2 in three parts of 33 significant bits and a tail (fdlibm's): k·part is exact for
// |k| < 2^20.
constexpr double kHalfPi1 = 1.57079632673412561417e+00;
constexpr double kHalfPi2 = 6.07710050630396597660e-11;
constexpr double kHalfPi3 = 2.02226624871116645580e-21;
constexpr double kHalfPi3Tail = 8.47842766036889956997e-32;
constexpr double kTwoOverPi = 6.36619772367581382433e-01;

constexpr double kSqrtHalf = 0.70710678118654752440;
// Veltkamp's splitter: 2^27 + 1.
constexpr double kSplitter = 134217729.0;

struct Pair {
    double hi, lo;
};

// a + b exactly as hi + lo (Knuth).
Pair twoSum(double a, double b) noexcept {
    const double s = a + b;
    const double bb = s - a;
    return {s, (a - (s - bb)) + (b - bb)};
}

// The same for |a| ≥ |b| (Dekker).
Pair fastTwoSum(double a, double b) noexcept {
    const double s = a + b;
    return {s, b - (s - a)};
}

Pair split(double a) noexcept {
    const double c = kSplitter * a;
    const double high = c - (c - a);
    return {high, a - high};
}

// a·b exactly as hi + lo, without a fused multiply-add (Dekker).
Pair twoProduct(double a, double b) noexcept {
    const double p = a * b;
    const Pair as = split(a);
    const Pair bs = split(b);
    const double err = ((as.hi * bs.hi - p) + as.hi * bs.lo + as.lo * bs.hi) + as.lo * bs.lo;
    return {p, err};
}

double powerOfTwo(int n) noexcept {  // n from −1022 to 1023
    return std::bit_cast<double>(static_cast<std::uint64_t>(n + 1023) << 52);
}

// p·2^k for p near 1, rounded once even where the result is subnormal.
double scaled(double p, int k) noexcept {
    if (k > 1023) return (p * 2.0) * powerOfTwo(k - 1);
    if (k < -1022) return (p * powerOfTwo(k + 64)) * powerOfTwo(-64);
    return p * powerOfTwo(k);
}

// e^(hi + lo) for |lo| within an ulp of hi: hi − k·ln 2 is exact, lo joins the reduced
// argument, and e^r for |r| ≤ ln2/2 is Taylor's polynomial to r^13 (the next term is below
// 5·10⁻¹⁸ of the result).
double expPair(double hi, double lo) noexcept {
    if (hi != hi) return hi;
    if (hi > kLargestExponent) return kInfinity;
    if (hi < kSmallestExponent) return 0.0;
    const double k = std::floor(hi * kInverseLn2 + 0.5);
    const double r = ((hi - k * kLn2High) - k * kLn2Low) + lo;
    constexpr double kCoefficients[] = {
        1.0 / 6227020800.0,  // 1/13!
        1.0 / 479001600.0,  1.0 / 39916800.0, 1.0 / 3628800.0, 1.0 / 362880.0,
        1.0 / 40320.0,      1.0 / 5040.0,     1.0 / 720.0,     1.0 / 120.0,
        1.0 / 24.0,         1.0 / 6.0,        1.0 / 2.0,
    };
    double poly = 0.0;
    for (const double c : kCoefficients)
        poly = c + r * poly;
    const double p = 1.0 + (r + (r * r) * poly);
    return scaled(p, static_cast<int>(k));
}

// ln x as hi + lo for a positive finite x: x = m·2^e with m in [√½, √2), and
// ln m = 2·atanh(s), s = (m − 1)/(m + 1), whose leading term 2s is carried in two parts and
// the rest, s·(2s²/3 + 2s⁴/5 + …) to s^25, is below 1 % of it.
Pair logPair(double x) noexcept {
    int e = 0;
    double m = std::frexp(x, &e);
    if (m < kSqrtHalf) {
        m += m;
        --e;
    }
    const double f = m - 1.0;  // exact: m lies within a factor 2 of 1
    const double dHi = 2.0 + f;
    const double dLo = f - (dHi - 2.0);
    const double sHi = f / dHi;
    const Pair p = twoProduct(sHi, dHi);
    const double sLo = (((f - p.hi) - p.lo) - sHi * dLo) / dHi;
    const double z = sHi * sHi;
    constexpr double kCoefficients[] = {
        1.0 / 25.0, 1.0 / 23.0, 1.0 / 21.0, 1.0 / 19.0, 1.0 / 17.0, 1.0 / 15.0,
        1.0 / 13.0, 1.0 / 11.0, 1.0 / 9.0,  1.0 / 7.0,  1.0 / 5.0,  1.0 / 3.0,
    };
    double poly = 0.0;
    for (const double c : kCoefficients)
        poly = c + z * poly;
    const double tail = (2.0 * sHi) * (z * poly);
    const double exponent = static_cast<double>(e);
    const Pair sum = twoSum(exponent * kLn2High, 2.0 * sHi);
    const double lo = sum.lo + ((2.0 * sLo + tail) + exponent * kLn2Low);
    return fastTwoSum(sum.hi, lo);
}

// sin r and cos r for |r| ≤ π/4 by Taylor's polynomials to r^21 and r^20.
double sinNear0(double r) noexcept {
    constexpr double kCoefficients[] = {
        1.0 / 51090942171709440000.0,
        -1.0 / 121645100408832000.0,
        1.0 / 355687428096000.0,
        -1.0 / 1307674368000.0,
        1.0 / 6227020800.0,
        -1.0 / 39916800.0,
        1.0 / 362880.0,
        -1.0 / 5040.0,
        1.0 / 120.0,
        -1.0 / 6.0,
    };
    const double w = r * r;
    double poly = 0.0;
    for (const double c : kCoefficients)
        poly = c + w * poly;
    return r + (r * w) * poly;
}

double cosNear0(double r) noexcept {
    constexpr double kCoefficients[] = {
        1.0 / 2432902008176640000.0,
        -1.0 / 6402373705728000.0,
        1.0 / 20922789888000.0,
        -1.0 / 87178291200.0,
        1.0 / 479001600.0,
        -1.0 / 3628800.0,
        1.0 / 40320.0,
        -1.0 / 720.0,
        1.0 / 24.0,
        -1.0 / 2.0,
    };
    const double w = r * r;
    double poly = 0.0;
    for (const double c : kCoefficients)
        poly = c + w * poly;
    return 1.0 + w * poly;
}

// x = k·π/2 + r, |r| ≤ π/4 (a little more at the edges), and k's quadrant.
struct Reduced {
    double r;
    int quadrant;
};

Reduced reduced(double x) noexcept {
    const double k = std::floor(x * kTwoOverPi + 0.5);
    const double r = (((x - k * kHalfPi1) - k * kHalfPi2) - k * kHalfPi3) - k * kHalfPi3Tail;
    const auto whole = static_cast<std::int64_t>(k);
    return {r, static_cast<int>(((whole % 4) + 4) % 4)};
}

// sinh of |x| < 1 by Taylor's odd polynomial to x^21.
double sinhNear0(double x) noexcept {
    constexpr double kCoefficients[] = {
        1.0 / 51090942171709440000.0,
        1.0 / 121645100408832000.0,
        1.0 / 355687428096000.0,
        1.0 / 1307674368000.0,
        1.0 / 6227020800.0,
        1.0 / 39916800.0,
        1.0 / 362880.0,
        1.0 / 5040.0,
        1.0 / 120.0,
        1.0 / 6.0,
    };
    const double w = x * x;
    double poly = 0.0;
    for (const double c : kCoefficients)
        poly = c + w * poly;
    return x + (x * w) * poly;
}

}  // namespace

double exp(double x) noexcept {
    return expPair(x, 0.0);
}

double log(double x) noexcept {
    if (x != x || x < 0) return kNaN;
    if (x == 0) return -kInfinity;
    if (x == kInfinity) return kInfinity;
    return logPair(x).hi;
}

double pow(double x, double y) noexcept {
    if (!(x > 0) || x == kInfinity || y != y || std::isinf(y)) return kNaN;
    if (x == 1.0 || y == 0.0) return 1.0;
    const Pair l = logPair(x);
    const double product = y * l.hi;
    // Far outside the range of double, where the split of y·ln x could overflow.
    if (product > 2 * kLargestExponent) return kInfinity;
    if (product < 2 * kSmallestExponent) return 0.0;
    const Pair p = twoProduct(y, l.hi);
    const Pair q = fastTwoSum(p.hi, p.lo + y * l.lo);
    return expPair(q.hi, q.lo);
}

double sin(double x) noexcept {
    if (!(std::fabs(x) <= kLargestAngle)) return kNaN;
    const Reduced a = reduced(x);
    switch (a.quadrant) {
        case 0:
            return sinNear0(a.r);
        case 1:
            return cosNear0(a.r);
        case 2:
            return -sinNear0(a.r);
        default:
            return -cosNear0(a.r);
    }
}

double cos(double x) noexcept {
    if (!(std::fabs(x) <= kLargestAngle)) return kNaN;
    const Reduced a = reduced(x);
    switch (a.quadrant) {
        case 0:
            return cosNear0(a.r);
        case 1:
            return -sinNear0(a.r);
        case 2:
            return -cosNear0(a.r);
        default:
            return sinNear0(a.r);
    }
}

double sinh(double x) noexcept {
    const double a = std::fabs(x);
    if (a < 1.0) return sinhNear0(x);
    const double e = exp(a);
    const double s = (e - 1.0 / e) / 2.0;
    return x < 0 ? -s : s;
}

double cosh(double x) noexcept {
    const double e = exp(std::fabs(x));
    return (e + 1.0 / e) / 2.0;
}

}  // namespace quenvar::portable
