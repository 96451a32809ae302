// Exponential, logarithm, power, sine, cosine and the hyperbolic sine and cosine in plain double
// operations, so that the design checks get the same bits on every platform. The C libraries'
// exp, log, pow, sin, cos, sinh and cosh are not correctly rounded and differ between glibc,
// MinGW's and emscripten's musl in the last bits; these use argument reduction and polynomials
// of their own, without fused multiply-adds or long double (the file is built with
// -ffp-contract=off), and are held to MPFR within a few units in the last place
// (tests/portable_math_test.cpp) over the ranges that the checks use.
#pragma once

namespace quenvar::portable {

// e^x; +inf above the largest double's logarithm, 0 far below.
double exp(double x) noexcept;

// The natural logarithm of a positive finite x; NaN for x ≤ 0, inf or NaN.
double log(double x) noexcept;

// x^y for a positive finite x and a finite y, from the logarithm carried in two doubles, so that
// the error stays within a few units in the last place however large y·log(x) is.
double pow(double x, double y) noexcept;

// sin and cos of |x| ≤ kLargestAngle radians, the argument reduced by π/2 in three parts; NaN
// beyond.
inline constexpr double kLargestAngle = 1e6;
double sin(double x) noexcept;
double cos(double x) noexcept;

// sinh and cosh of |x| ≤ 709 (a series below 1, where e^x − e^−x would cancel; from e^x above).
double sinh(double x) noexcept;
double cosh(double x) noexcept;

}  // namespace quenvar::portable
