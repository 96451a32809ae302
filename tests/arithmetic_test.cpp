#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "quenvar/errors.h"
#include "quenvar/extended.h"
#include "quenvar/square_root.h"
#include "test_support.h"

namespace quenvar {
namespace {

using testing::bitsOf;
using testing::doubleFromBits;

// Collects the domain errors reported while it lives.
class DomainErrorLog {
  public:
    DomainErrorLog() : previous_(setDomainErrorHandler(record)) { messages().clear(); }
    ~DomainErrorLog() { setDomainErrorHandler(previous_); }
    static std::vector<std::string>& messages() {
        static std::vector<std::string> log;
        return log;
    }

  private:
    static void record(std::string_view message) { messages().emplace_back(message); }
    DomainErrorHandler previous_;
};

// Values the optimiser cannot see through, so that the faults are raised at run time.
double opaque(double value) {
    volatile double v = value;
    return v;
}

TEST(Arithmetic, OperationsRoundToSixtyFourBitsNotFiftyThree) {
    // 1 + 2^-60 exists in the extended format only.
    const Extended sum = Extended(1.0) + Extended(opaque(std::ldexp(1.0, -60)));
    EXPECT_EQ(bitsOf(sum.raw()).significand, 0x8000000000000008ULL);
    EXPECT_EQ(sum.toDouble(), 1.0);
    // 85 × 1.1 (the double constant) is 93.5 plus one unit of a double.
    EXPECT_EQ(bitsOf((Extended(opaque(85)) * Extended(1.1)).toDouble()),
              bitsOf(std::nextafter(93.5, 100.0)));
}

TEST(Arithmetic, FaultsRaiseTheirExceptions) {
    const Extended zero(opaque(0.0)), one(opaque(1.0)), minusOne(opaque(-1.0));
    EXPECT_THROW(one / zero, EZeroDivide);
    EXPECT_THROW(minusOne / Extended(opaque(-0.0)), EZeroDivide);
    EXPECT_THROW(zero / zero, EInvalidOp);
    EXPECT_THROW(Extended(opaque(-0.0)) / zero, EInvalidOp);
    const Extended big(opaque(std::numeric_limits<double>::max()));
    EXPECT_THROW((big * Extended(opaque(1.1))).toDouble(), EOverflow);
    EXPECT_THROW(toDouble(1e400L), EOverflow);
    EXPECT_THROW(Extended::fromRaw(std::numeric_limits<long double>::max()) * Extended(opaque(2)),
                 EOverflow);
    EXPECT_EQ(std::string(EZeroDivide().what()), "Floating point division by zero");
    EXPECT_EQ(std::string(EInvalidOp().what()), "Invalid floating point operation");
    EXPECT_EQ(std::string(EOverflow().what()), "Floating point overflow");
}

TEST(Arithmetic, OverflowIsCaughtInTheOptimisedBuild) {
    // Rounding 1.7E308 × 1.1 to a double must fault even when the compiler moves the store of the
    // narrowed value around; nothing may be left pending afterwards.
    for (int i = 0; i < 3; ++i) {
        EXPECT_THROW((Extended(opaque(1.7e308)) * Extended(1.1)).toDouble(), EOverflow);
    }
    establishFloatingPointSettings();
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
}

TEST(Arithmetic, UnderflowAndInexactAreNoFaults) {
    const Extended tiny(opaque(1e-300));
    EXPECT_EQ((tiny * tiny).toDouble(), 0.0);
    EXPECT_EQ((Extended(opaque(1e-300)) * Extended(opaque(1e-10))).toDouble(), 1e-310);
    EXPECT_EQ((Extended(opaque(1.0)) / Extended(opaque(3.0))).toDouble(), 1.0 / 3);
}

TEST(Arithmetic, NanFlowsThroughWithoutFaults) {
    const Extended nan = Extended::fromRaw(std::numeric_limits<long double>::quiet_NaN());
    const Extended zero(opaque(0.0));
    EXPECT_TRUE(std::isnan((nan * Extended(1.13)).raw()));
    EXPECT_TRUE(std::isnan((nan / zero).raw()));
    EXPECT_TRUE(std::isnan((zero - nan).raw()));
    EXPECT_TRUE(std::isnan(toDouble(nan.raw())));
}

TEST(SquareRoot, RoundsToTheExtendedFormat) {
    const Extended root = squareRoot(opaque(2.0));
    EXPECT_EQ(root.raw(), std::sqrt(2.0L));
    EXPECT_EQ(squareRoot(opaque(4.0)).raw(), 2.0L);
}

TEST(SquareRoot, ZeroGivesItselfSignIncluded) {
    const DomainErrorLog log;
    EXPECT_TRUE(std::signbit(squareRoot(opaque(-0.0)).raw()));
    EXPECT_FALSE(std::signbit(squareRoot(opaque(0.0)).raw()));
    EXPECT_TRUE(DomainErrorLog::messages().empty());
}

TEST(SquareRoot, NegativeArgumentReportsOnceThenGivesQuietNan) {
    const DomainErrorLog log;
    const Extended root = squareRoot(opaque(-4.0));
    ASSERT_EQ(DomainErrorLog::messages(), std::vector<std::string>{"sqrt: DOMAIN error"});
    EXPECT_TRUE(std::isnan(root.raw()));
    EXPECT_FALSE(std::signbit(root.raw()));
    EXPECT_TRUE(std::isnan((root * Extended(1.13)).toDouble()));
    squareRoot(opaque(-std::numeric_limits<double>::denorm_min()));
    EXPECT_EQ(DomainErrorLog::messages().size(), 2u);
}

TEST(Constants, DecimalConstantsAreTheNearestDoubles) {
    EXPECT_EQ(bitsOf(1.1), 0x3FF199999999999AULL);
    EXPECT_EQ(bitsOf(1.4), 0x3FF6666666666666ULL);
    EXPECT_EQ(bitsOf(1.13), 0x3FF2147AE147AE14ULL);
    EXPECT_EQ(bitsOf(3.1415926), 0x400921FB4D12D84AULL);
    EXPECT_EQ(bitsOf(0.31830989161357204), 0x3FD45F30739E4F68ULL);
    EXPECT_NE(static_cast<long double>(1.1), 1.1L);
    EXPECT_EQ(doubleFromBits(0x3FF199999999999AULL), 1.1);
}

}  // namespace
}  // namespace quenvar
