// The portable elementary functions against MPFR's correctly rounded ones over the ranges that the
// design checks use (within a few units in the last place), and their exact bits at sample points,
// so that a change of algorithm, which would change the checks' texts on every platform at once,
// is noticed here first.
#include <gtest/gtest.h>
#include <mpfr.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <string>

#include "quenvar/portable_math.h"

namespace quenvar {
namespace {

std::uint64_t bitsOf(double x) {
    return std::bit_cast<std::uint64_t>(x);
}

// The distance in units in the last place between two finite doubles of one sign.
std::uint64_t ulpsBetween(double a, double b) {
    const std::int64_t ia = std::bit_cast<std::int64_t>(a);
    const std::int64_t ib = std::bit_cast<std::int64_t>(b);
    return static_cast<std::uint64_t>(ia > ib ? ia - ib : ib - ia);
}

using MpfrUnary = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);

// f(x) correctly rounded to a double.
double correctly(MpfrUnary f, double x) {
    mpfr_t a, r;
    mpfr_init2(a, 53);
    mpfr_init2(r, 256);
    mpfr_set_d(a, x, MPFR_RNDN);
    f(r, a, MPFR_RNDN);
    const double value = mpfr_get_d(r, MPFR_RNDN);
    mpfr_clear(a);
    mpfr_clear(r);
    return value;
}

double correctPow(double x, double y) {
    mpfr_t a, b, r;
    mpfr_init2(a, 53);
    mpfr_init2(b, 53);
    mpfr_init2(r, 256);
    mpfr_set_d(a, x, MPFR_RNDN);
    mpfr_set_d(b, y, MPFR_RNDN);
    mpfr_pow(r, a, b, MPFR_RNDN);
    const double value = mpfr_get_d(r, MPFR_RNDN);
    mpfr_clear(a);
    mpfr_clear(b);
    mpfr_clear(r);
    return value;
}

struct UnaryRange {
    const char* name;
    double (*portable)(double);
    MpfrUnary exact;
    double low, high;    // drawn uniformly between
    std::uint64_t ulps;  // the most allowed
};

// The ranges the checks reach: exp and log over nearly all doubles (pow rests on both), sin and
// cos over the Fourier angles and Dowell's arguments, sinh and cosh up to Dowell's cut at 40.
const UnaryRange kUnary[] = {
    {"exp", portable::exp, mpfr_exp, -745, 709.7, 1},
    {"exp near 0", portable::exp, mpfr_exp, -1e-3, 1e-3, 1},
    {"log", portable::log, mpfr_log, 1e-300, 1e300, 1},
    {"log near 1", portable::log, mpfr_log, 0.5, 2, 1},
    {"sin", portable::sin, mpfr_sin, -200, 200, 1},
    {"sin far", portable::sin, mpfr_sin, -1e5, 1e5, 2},
    {"cos", portable::cos, mpfr_cos, -200, 200, 1},
    {"sinh", portable::sinh, mpfr_sinh, -40, 40, 2},
    {"sinh near 0", portable::sinh, mpfr_sinh, -1, 1, 1},
    {"cosh", portable::cosh, mpfr_cosh, -40, 40, 2},
};

TEST(PortableMath, StaysWithinAFewUlpsOfMpfr) {
    std::mt19937_64 random(20261215);
    for (const UnaryRange& range : kUnary) {
        std::uint64_t worst = 0;
        double worstAt = 0;
        for (int i = 0; i < 20000; ++i) {
            const double u = static_cast<double>(random() >> 11) * 0x1p-53;
            // log over decades: draw the exponent; the others evenly.
            const double x = range.portable == portable::log && range.high / range.low > 1e10
                                 ? std::exp2(std::log2(range.low) +
                                             u * (std::log2(range.high) - std::log2(range.low)))
                                 : range.low + u * (range.high - range.low);
            const double expected = correctly(range.exact, x);
            const double got = range.portable(x);
            if (expected == 0 || got == 0) {
                EXPECT_EQ(got, expected) << range.name << " " << x;
                continue;
            }
            const std::uint64_t ulps = ulpsBetween(got, expected);
            if (ulps > worst) {
                worst = ulps;
                worstAt = x;
            }
        }
        EXPECT_LE(worst, range.ulps) << range.name << " at " << worstAt;
    }
}

// pow over the checks' bases and exponents: frequencies in Hz to about 2, flux swings, duty
// cycles and volumes to exponents between −3 and 3.
TEST(PortableMath, PowStaysWithinAFewUlpsOfMpfr) {
    std::mt19937_64 random(7);
    std::uint64_t worst = 0;
    for (int i = 0; i < 50000; ++i) {
        const double u = static_cast<double>(random() >> 11) * 0x1p-53;
        const double v = static_cast<double>(random() >> 11) * 0x1p-53;
        const double x = std::exp2(-20 + u * 44);  // 1e-6 to 1.6e7
        const double y = -3 + v * 6;
        const double expected = correctPow(x, y);
        const double got = portable::pow(x, y);
        const std::uint64_t ulps = ulpsBetween(got, expected);
        worst = std::max(worst, ulps);
        EXPECT_LE(ulps, 1u) << x << "^" << y;
        if (ulps > 1) break;
    }
    EXPECT_LE(worst, 1u);
}

// Where the functions must be exact, and what they give outside their domains.
TEST(PortableMath, KeepTheirExactValuesAndDomains) {
    EXPECT_EQ(portable::exp(0), 1.0);
    EXPECT_EQ(portable::log(1), 0.0);
    EXPECT_EQ(portable::pow(1, 2.5), 1.0);
    EXPECT_EQ(portable::pow(7, 0), 1.0);
    EXPECT_EQ(portable::pow(2, 10), 1024.0);
    EXPECT_EQ(portable::pow(4, 0.5), 2.0);
    EXPECT_EQ(portable::sin(0), 0.0);
    EXPECT_EQ(portable::cos(0), 1.0);
    EXPECT_EQ(portable::sinh(0), 0.0);
    EXPECT_EQ(portable::cosh(0), 1.0);
    EXPECT_EQ(portable::exp(710), INFINITY);
    EXPECT_EQ(portable::exp(-746), 0.0);
    // The subnormal results round once: e^−744 is 2^−1074·1.04…, the smallest subnormal.
    EXPECT_EQ(portable::exp(-744), correctly(mpfr_exp, -744));
    EXPECT_EQ(portable::exp(-708.5), correctly(mpfr_exp, -708.5));
    EXPECT_EQ(portable::exp(709.7), correctly(mpfr_exp, 709.7));
    EXPECT_TRUE(std::isnan(portable::log(-1)));
    EXPECT_EQ(portable::log(0), -INFINITY);
    EXPECT_TRUE(std::isnan(portable::pow(-2, 2)));
    EXPECT_TRUE(std::isnan(portable::pow(0, 2)));
    EXPECT_TRUE(std::isnan(portable::sin(2e6)));
    EXPECT_TRUE(std::isnan(portable::cos(NAN)));
}

// The bits at sample points, the same on every platform; a new algorithm changes some of them,
// and with them the checks' texts, on purpose only. Each is MPFR's correctly rounded value but
// exp(1), one unit above it (0x4005BF0A8B145769).
TEST(PortableMath, GiveTheirBitsAtSamplePoints) {
    struct Sample {
        const char* what;
        double value;
        std::uint64_t bits;
    };
    const Sample kSamples[] = {
        {"exp(1)", portable::exp(1), 0x4005BF0A8B14576AULL},
        {"exp(-0.5)", portable::exp(-0.5), 0x3FE368B2FC6F960AULL},
        {"log(10)", portable::log(10), 0x40026BB1BBB55516ULL},
        {"log(0.3)", portable::log(0.3), 0xBFF34378FCBDA721ULL},
        {"pow(65000, 1.477098155192831)", portable::pow(65000, 1.477098155192831),
         0x416885EA7317B742ULL},
        {"pow(0.2, 2.8590390773462127)", portable::pow(0.2, 2.8590390773462127),
         0x3F848E7145E87804ULL},
        {"pow(5.425972536902368, -0.54)", portable::pow(5.425972536902368, -0.54),
         0x3FD9AD94D18B7C35ULL},
        {"sin(1)", portable::sin(1), 0x3FEAED548F090CEEULL},
        {"cos(1)", portable::cos(1), 0x3FE14A280FB5068CULL},
        {"sin(100)", portable::sin(100), 0xBFE03425B78C4DB8ULL},
        {"sinh(0.5)", portable::sinh(0.5), 0x3FE0ACD00FE63B97ULL},
        {"cosh(2)", portable::cosh(2), 0x400E18FA0DF2D9BCULL},
    };
    for (const Sample& sample : kSamples)
        EXPECT_EQ(bitsOf(sample.value), sample.bits) << sample.what << " = " << sample.value;
}

}  // namespace
}  // namespace quenvar
