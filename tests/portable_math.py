"""The elementary functions of number/src/portable_math.cpp, operation for operation in Python
floats (IEEE doubles, no fused operations), for tests/checks_expected.py.

Only a correctly rounded function would give every implementation the same bits; these are
within an ulp or two of it (tests/portable_math_test.cpp holds the C++ to MPFR), so the oracle of
the checks takes them as the program computes them. The formulas of the checks that call them are
still worked out in checks_expected.py from their texts, apart from the program's code.
"""
import math
import struct

LN2_HIGH = 6.93147180369123816490e-01
LN2_LOW = 1.90821492927058770002e-10
INVERSE_LN2 = 1.44269504088896338700e+00
LARGEST_EXPONENT = 709.782712893384
SMALLEST_EXPONENT = -745.1332191019412
HALF_PI_1 = 1.57079632673412561417e+00
HALF_PI_2 = 6.07710050630396597660e-11
HALF_PI_3 = 2.02226624871116645580e-21
HALF_PI_3_TAIL = 8.47842766036889956997e-32
TWO_OVER_PI = 6.36619772367581382433e-01
SQRT_HALF = 0.70710678118654752440
SPLITTER = 134217729.0
LARGEST_ANGLE = 1e6


def two_sum(a, b):
    s = a + b
    bb = s - a
    return s, (a - (s - bb)) + (b - bb)


def fast_two_sum(a, b):
    s = a + b
    return s, b - (s - a)


def split(a):
    c = SPLITTER * a
    high = c - (c - a)
    return high, a - high


def two_product(a, b):
    p = a * b
    ah, al = split(a)
    bh, bl = split(b)
    return p, ((ah * bh - p) + ah * bl + al * bh) + al * bl


def power_of_two(n):
    return struct.unpack("<d", struct.pack("<Q", (n + 1023) << 52))[0]


def scaled(p, k):
    if k > 1023:
        return (p * 2.0) * power_of_two(k - 1)
    if k < -1022:
        return (p * power_of_two(k + 64)) * power_of_two(-64)
    return p * power_of_two(k)


EXP_COEFFICIENTS = [1.0 / 6227020800.0, 1.0 / 479001600.0, 1.0 / 39916800.0, 1.0 / 3628800.0,
                    1.0 / 362880.0, 1.0 / 40320.0, 1.0 / 5040.0, 1.0 / 720.0, 1.0 / 120.0,
                    1.0 / 24.0, 1.0 / 6.0, 1.0 / 2.0]


def exp_pair(hi, lo):
    if hi != hi:
        return hi
    if hi > LARGEST_EXPONENT:
        return math.inf
    if hi < SMALLEST_EXPONENT:
        return 0.0
    k = math.floor(hi * INVERSE_LN2 + 0.5)
    kf = float(k)
    r = ((hi - kf * LN2_HIGH) - kf * LN2_LOW) + lo
    poly = 0.0
    for c in EXP_COEFFICIENTS:
        poly = c + r * poly
    p = 1.0 + (r + (r * r) * poly)
    return scaled(p, int(k))


LOG_COEFFICIENTS = [1.0 / 25.0, 1.0 / 23.0, 1.0 / 21.0, 1.0 / 19.0, 1.0 / 17.0, 1.0 / 15.0,
                    1.0 / 13.0, 1.0 / 11.0, 1.0 / 9.0, 1.0 / 7.0, 1.0 / 5.0, 1.0 / 3.0]


def log_pair(x):
    m, e = math.frexp(x)
    if m < SQRT_HALF:
        m += m
        e -= 1
    f = m - 1.0
    d_hi = 2.0 + f
    d_lo = f - (d_hi - 2.0)
    s_hi = f / d_hi
    p_hi, p_lo = two_product(s_hi, d_hi)
    s_lo = (((f - p_hi) - p_lo) - s_hi * d_lo) / d_hi
    z = s_hi * s_hi
    poly = 0.0
    for c in LOG_COEFFICIENTS:
        poly = c + z * poly
    tail = (2.0 * s_hi) * (z * poly)
    exponent = float(e)
    sum_hi, sum_lo = two_sum(exponent * LN2_HIGH, 2.0 * s_hi)
    lo = sum_lo + ((2.0 * s_lo + tail) + exponent * LN2_LOW)
    return fast_two_sum(sum_hi, lo)


def exp(x):
    return exp_pair(x, 0.0)


def log(x):
    if x != x or x < 0:
        return math.nan
    if x == 0:
        return -math.inf
    if x == math.inf:
        return math.inf
    return log_pair(x)[0]


def pow(x, y):
    if not x > 0 or x == math.inf or y != y or math.isinf(y):
        return math.nan
    if x == 1.0 or y == 0.0:
        return 1.0
    l_hi, l_lo = log_pair(x)
    product = y * l_hi
    if product > 2 * LARGEST_EXPONENT:
        return math.inf
    if product < 2 * SMALLEST_EXPONENT:
        return 0.0
    p_hi, p_lo = two_product(y, l_hi)
    q_hi, q_lo = fast_two_sum(p_hi, p_lo + y * l_lo)
    return exp_pair(q_hi, q_lo)


SIN_COEFFICIENTS = [1.0 / 51090942171709440000.0, -1.0 / 121645100408832000.0,
                    1.0 / 355687428096000.0, -1.0 / 1307674368000.0, 1.0 / 6227020800.0,
                    -1.0 / 39916800.0, 1.0 / 362880.0, -1.0 / 5040.0, 1.0 / 120.0, -1.0 / 6.0]
COS_COEFFICIENTS = [1.0 / 2432902008176640000.0, -1.0 / 6402373705728000.0,
                    1.0 / 20922789888000.0, -1.0 / 87178291200.0, 1.0 / 479001600.0,
                    -1.0 / 3628800.0, 1.0 / 40320.0, -1.0 / 720.0, 1.0 / 24.0, -1.0 / 2.0]
SINH_COEFFICIENTS = [abs(c) for c in SIN_COEFFICIENTS]


def sin_near_0(r):
    w = r * r
    poly = 0.0
    for c in SIN_COEFFICIENTS:
        poly = c + w * poly
    return r + (r * w) * poly


def cos_near_0(r):
    w = r * r
    poly = 0.0
    for c in COS_COEFFICIENTS:
        poly = c + w * poly
    return 1.0 + w * poly


def reduced(x):
    k = float(math.floor(x * TWO_OVER_PI + 0.5))
    r = (((x - k * HALF_PI_1) - k * HALF_PI_2) - k * HALF_PI_3) - k * HALF_PI_3_TAIL
    return r, int(k) % 4


def sin(x):
    if not abs(x) <= LARGEST_ANGLE:
        return math.nan
    r, q = reduced(x)
    return (sin_near_0(r), cos_near_0(r), -sin_near_0(r), -cos_near_0(r))[q]


def cos(x):
    if not abs(x) <= LARGEST_ANGLE:
        return math.nan
    r, q = reduced(x)
    return (cos_near_0(r), -sin_near_0(r), -cos_near_0(r), sin_near_0(r))[q]


def sinh(x):
    a = abs(x)
    if a < 1.0:
        w = x * x
        poly = 0.0
        for c in SINH_COEFFICIENTS:
            poly = c + w * poly
        return x + (x * w) * poly
    e = exp(a)
    s = (e - 1.0 / e) / 2.0
    return -s if x < 0 else s


def cosh(x):
    e = exp(abs(x))
    return (e + 1.0 / e) / 2.0
