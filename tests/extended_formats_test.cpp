// The software extended format against the x87 unit, operation for operation: the same bits and
// the same fault, on seeded random operands crowded around the edges of both formats.
//
// QUENVAR_FORMAT_OPERATIONS sets how many operations are compared (default 1,200,000, a few
// seconds); QUENVAR_FORMAT_SEED changes the operands.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <random>
#include <sstream>
#include <string>

#include "quenvar/errors.h"
#include "quenvar/soft_extended.h"
#include "quenvar/x87_extended.h"

namespace quenvar {
namespace {

using Random = std::mt19937_64;

std::uint64_t environmentNumber(const char* name, std::uint64_t fallback) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return fallback;
    return std::strtoull(value, nullptr, 10);
}

std::uint64_t below(Random& random, std::uint64_t bound) {
    return random() % bound;
}
int between(Random& random, int low, int high) {
    return low + static_cast<int>(below(random, static_cast<std::uint64_t>(high - low + 1)));
}
bool chance(Random& random, double p) {
    return std::uniform_real_distribution<double>(0, 1)(random) < p;
}

std::string hex(std::uint64_t value) {
    std::ostringstream out;
    out << std::hex << std::uppercase << value;
    return out.str();
}
std::string describe(ExtendedBits bits) {
    return hex(bits.signExponent) + ":" + hex(bits.significand);
}

// What an operation left: its bits (a double's in the significand) or the fault it raised.
struct Outcome {
    std::string fault;
    ExtendedBits bits;
    bool operator==(const Outcome&) const = default;
};

std::string describe(const Outcome& outcome) {
    return outcome.fault.empty() ? describe(outcome.bits) : outcome.fault;
}

void PrintTo(const Outcome& outcome, std::ostream* out) {
    *out << describe(outcome);
}

template <typename Operation>
Outcome outcomeOf(Operation operation) {
    try {
        return {"", operation()};
    } catch (const EZeroDivide&) {
        return {"EZeroDivide", {}};
    } catch (const EInvalidOp&) {
        return {"EInvalidOp", {}};
    } catch (const EOverflow&) {
        return {"EOverflow", {}};
    }
}

ExtendedBits asBits(double value) {
    return {0, std::bit_cast<std::uint64_t>(value)};
}

// Counts the operations of one kind and reports the first disagreements in full.
class Tally {
  public:
    explicit Tally(std::string kind) : kind_(std::move(kind)) {}
    void compare(const Outcome& soft, const Outcome& x87,
                 const std::function<std::string()>& operands) {
        ++compared_;
        if (soft == x87) return;
        if (++disagreements_ <= 20) {
            ADD_FAILURE() << kind_ << " of " << operands() << ": software " << describe(soft)
                          << ", x87 " << describe(x87);
        }
    }
    std::uint64_t compared() const { return compared_; }
    std::uint64_t disagreements() const { return disagreements_; }
    const std::string& kind() const { return kind_; }

  private:
    std::string kind_;
    std::uint64_t compared_ = 0;
    std::uint64_t disagreements_ = 0;
};

constexpr std::uint64_t kIntegerBit = ExtendedBits::kIntegerBit;
constexpr int kBias = ExtendedBits::kBias;

// A finite value of the given biased exponent with a random significand (canonical: the integer
// bit set exactly when the exponent is not zero).
ExtendedBits finite(Random& random, int exponent) {
    std::uint64_t significand = random();
    switch (below(random, 4)) {
        case 0:  // few significant bits: exact results and ties
            significand &= ~std::uint64_t{0} << between(random, 1, 63);
            break;
        case 1:  // ends in ones: carries when rounded
            significand |= (std::uint64_t{1} << between(random, 1, 63)) - 1;
            break;
        default:
            break;
    }
    if (exponent <= 0) {
        significand = (significand & ~kIntegerBit) >> between(random, 0, 63);
        exponent = 0;
    } else {
        significand |= kIntegerBit;
    }
    return {static_cast<std::uint16_t>(exponent), significand};
}

// Biased exponents where something happens: both ends of the extended range and of the double
// range, the double's subnormals, and the middle.
int interestingExponent(Random& random) {
    constexpr std::array<int, 8> kAnchors{
        1, 0x7FFE, kBias, kBias + 1024, kBias - 1022, kBias - 1074, kBias - 1086, kBias + 63};
    if (chance(random, 0.3)) return between(random, 0, 0x7FFE);
    return std::clamp(kAnchors[below(random, kAnchors.size())] + between(random, -70, 70), 0,
                      0x7FFE);
}

ExtendedBits special(Random& random) {
    const std::uint64_t payload = random() & ((std::uint64_t{1} << 62) - 1);
    switch (below(random, 5)) {
        case 0:
            return {0, 0};
        case 1:
            return {0x7FFF, kIntegerBit};
        case 2:  // quiet NaN
            return {0x7FFF, kIntegerBit | ExtendedBits::kQuietBit | payload};
        case 3:  // signalling NaN
            return {0x7FFF, kIntegerBit | (payload == 0 ? 1 : payload)};
        default:  // the NaN of a failed square root, and the x87 "indefinite"
            return {static_cast<std::uint16_t>(chance(random, 0.5) ? 0x7FFF : 0xFFFF),
                    kIntegerBit | ExtendedBits::kQuietBit};
    }
}

ExtendedBits operand(Random& random) {
    ExtendedBits value;
    if (chance(random, 0.06)) {
        value = special(random);
    } else if (chance(random, 0.1)) {  // a double, as the calculations mostly meet
        value = SoftExtended(std::bit_cast<double>(random())).bits();
    } else {
        value = finite(random, interestingExponent(random));
    }
    if (chance(random, 0.5)) value.signExponent ^= 0x8000;
    return value;
}

// A second operand chosen so that the result lands at an edge: a tie of the rounding, the
// subnormal range or the overflow threshold of the extended format.
ExtendedBits partner(Random& random, ExtendedBits& a, char operation) {
    if (!a.isFinite() || a.isZero() || chance(random, 0.4)) return operand(random);
    const int ea = a.biasedExponent();
    ExtendedBits b;
    switch (operation) {
        case '+':
        case '-':
            if (chance(random, 0.5)) {  // half a unit of a's last place, or one and a half
                const int eb = ea - 64;
                b = {static_cast<std::uint16_t>(std::max(eb, 0)),
                     chance(random, 0.5) ? kIntegerBit : kIntegerBit | (kIntegerBit >> 1)};
                if (eb < 1) b.significand >>= std::min(1 - eb, 63);
            } else {  // nearly equal: cancellation
                b = a;
                b.significand += below(random, 5) - 2;
                if (ea != 0) b.significand |= kIntegerBit;
            }
            break;
        case '*': {  // exponent sum at the subnormal or the overflow edge
            const int target =
                chance(random, 0.5) ? between(random, -66, 2) : between(random, 0x7FFC, 0x7FFF);
            b = finite(random, std::clamp(target - ea + kBias, 0, 0x7FFE));
            if (chance(random, 0.3) && b.biasedExponent() != 0) {
                // two short significands whose product has 65 bits, the last one set: a tie
                const std::uint64_t p = (random() >> 31) | (std::uint64_t{1} << 32) | 1;
                const std::uint64_t q = (random() >> 32) | (std::uint64_t{1} << 31) | 1;
                a.significand = p << 31;
                b.significand = q << 32;
            }
            break;
        }
        default: {  // quotient at the subnormal or the overflow edge
            const int target =
                chance(random, 0.5) ? between(random, -66, 2) : between(random, 0x7FFC, 0x7FFF);
            b = finite(random, std::clamp(ea - target + kBias, 0, 0x7FFE));
            if (chance(random, 0.3)) b.significand = b.biasedExponent() == 0 ? 1 : kIntegerBit;
            break;
        }
    }
    if (chance(random, 0.5)) b.signExponent ^= 0x8000;
    return b;
}

// Values whose rounding to a double is a tie, or next to one, in the normal and subnormal range.
ExtendedBits doubleTie(Random& random) {
    const int exponent = chance(random, 0.5) ? between(random, kBias - 1086, kBias - 1022)
                                             : between(random, kBias - 1022, kBias + 1024);
    const int kept = exponent >= kBias - 1022 ? 53 : std::max(53 - (kBias - 1022 - exponent), 0);
    const int cut = 64 - kept;  // bits below the double's last place
    std::uint64_t significand = random() | kIntegerBit;
    if (cut >= 64) {
        significand = kIntegerBit + below(random, 3) - 1;
    } else {
        const std::uint64_t low = (std::uint64_t{1} << cut) - 1;
        significand = (significand & ~low) | (std::uint64_t{1} << (cut - 1));
        significand += below(random, 3) - 1;
    }
    ExtendedBits value{static_cast<std::uint16_t>(exponent), significand | kIntegerBit};
    if (chance(random, 0.5)) value.signExponent ^= 0x8000;
    return value;
}

double randomDouble(Random& random) {
    switch (below(random, 6)) {
        case 0: {
            constexpr std::array<double, 6> kEdges{0.0, -0.0, 1.0, -1.0, 4.0, 2.0};
            return kEdges[below(random, kEdges.size())];
        }
        case 1:  // subnormal doubles of either sign
            return std::bit_cast<double>(
                ((random() & ((std::uint64_t{1} << 52) - 1)) >> below(random, 52)) |
                (random() & (std::uint64_t{1} << 63)));
        case 2: {  // perfect squares of short integers, scaled
            const auto root = static_cast<double>(random() >> 38);
            return std::ldexp(root * root, between(random, -1000, 1000));
        }
        case 3: {  // NaNs, quiet and signalling, and infinities
            const std::uint64_t fraction = random() & ((std::uint64_t{1} << 52) - 1);
            return std::bit_cast<double>((std::uint64_t{0x7FF} << 52) | fraction |
                                         (random() & (std::uint64_t{1} << 63)));
        }
        default:
            return std::bit_cast<double>(random());
    }
}

template <typename Format>
ExtendedBits apply(char operation, ExtendedBits a, ExtendedBits b) {
    const Format x = Format::fromBits(a), y = Format::fromBits(b);
    switch (operation) {
        case '+':
            return (x + y).bits();
        case '-':
            return (x - y).bits();
        case '*':
            return (x * y).bits();
        default:
            return (x / y).bits();
    }
}

// The 18 digits and the exponent, packed into the two fields of an outcome.
template <typename Format>
ExtendedBits eighteenDigitsOf(ExtendedBits value) {
    char text[18];
    int exponent = 0;
    Format::fromBits(value).eighteenDigits(text, exponent);
    std::uint64_t packed = 0;
    for (const char c : text)
        packed = packed * 10 + static_cast<std::uint64_t>(c - '0');
    return {static_cast<std::uint16_t>(exponent + 8000), packed};
}

class ExtendedFormats : public ::testing::Test {
  protected:
    static std::uint64_t share(std::uint64_t percent) {
        return environmentNumber("QUENVAR_FORMAT_OPERATIONS", 1200000) * percent / 100;
    }
    static Random seeded(std::uint64_t suite) {
        return Random(environmentNumber("QUENVAR_FORMAT_SEED", 20261214) * 1000003 + suite);
    }
    static void report(const Tally& tally) {
        std::cout << "[ formats ] " << tally.kind() << ": " << tally.compared()
                  << " operations compared, " << tally.disagreements() << " disagreements\n";
        EXPECT_EQ(tally.disagreements(), 0u) << tally.kind();
    }
};

TEST_F(ExtendedFormats, ArithmeticAgreesBitForBitAndFaultForFault) {
    Random random = seeded(1);
    std::array<Tally, 4> tallies{Tally("+"), Tally("-"), Tally("*"), Tally("/")};
    const std::uint64_t count = share(60);
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::size_t which = i % 4;
        const char operation = "+-*/"[which];
        ExtendedBits a = operand(random);
        const ExtendedBits b = partner(random, a, operation);
        tallies[which].compare(outcomeOf([&] { return apply<SoftExtended>(operation, a, b); }),
                               outcomeOf([&] { return apply<X87Extended>(operation, a, b); }),
                               [&] { return describe(a) + " and " + describe(b); });
    }
    for (const Tally& tally : tallies)
        report(tally);
}

TEST_F(ExtendedFormats, RoundingToADoubleAgrees) {
    Random random = seeded(2);
    Tally tally("rounding to a double");
    const std::uint64_t count = share(15);
    for (std::uint64_t i = 0; i < count; ++i) {
        const ExtendedBits value = chance(random, 0.5) ? doubleTie(random) : operand(random);
        tally.compare(outcomeOf([&] { return asBits(SoftExtended::fromBits(value).toDouble()); }),
                      outcomeOf([&] { return asBits(X87Extended::fromBits(value).toDouble()); }),
                      [&] { return describe(value); });
    }
    report(tally);
}

TEST_F(ExtendedFormats, WideningAndSquareRootsOfDoublesAgree) {
    Random random = seeded(3);
    Tally widening("widening a double"), root("square root");
    const std::uint64_t count = share(10);
    for (std::uint64_t i = 0; i < count; ++i) {
        const double x = randomDouble(random);
        const auto operands = [x] { return hex(std::bit_cast<std::uint64_t>(x)); };
        widening.compare(outcomeOf([x] { return SoftExtended(x).bits(); }),
                         outcomeOf([x] { return X87Extended(x).bits(); }), operands);
        // Negative numbers too: the calculations stop them as domain errors before they get
        // here, but both formats must still give the same NaN for them.
        root.compare(outcomeOf([x] { return SoftExtended::squareRootOf(x).bits(); }),
                     outcomeOf([x] { return X87Extended::squareRootOf(x).bits(); }), operands);
    }
    report(widening);
    report(root);
}

TEST_F(ExtendedFormats, ShortDecimalsAndEighteenDigitFormsAgree) {
    Random random = seeded(4);
    Tally decimal("digits times a power of ten"), digits("eighteen digits");
    const std::uint64_t count = share(15);
    for (std::uint64_t i = 0; i < count; ++i) {
        std::uint64_t integer = random() >> between(random, 0, 63);
        if (integer > 9999999999999999999ULL) integer /= 2;
        if (integer == 0) integer = 1;
        const int power = between(random, -27, 27);
        decimal.compare(outcomeOf([&] { return SoftExtended::fromDecimal(integer, power).bits(); }),
                        outcomeOf([&] { return X87Extended::fromDecimal(integer, power).bits(); }),
                        [&] { return std::to_string(integer) + "e" + std::to_string(power); });

        ExtendedBits value = chance(random, 0.3) ? SoftExtended::fromDecimal(integer, power).bits()
                                                 : operand(random);
        if (!value.isFinite() || value.isZero()) value = finite(random, between(random, 1, 0x7FFE));
        digits.compare(outcomeOf([&] { return eighteenDigitsOf<SoftExtended>(value); }),
                       outcomeOf([&] { return eighteenDigitsOf<X87Extended>(value); }),
                       [&] { return describe(value); });
    }
    report(decimal);
    report(digits);
}

TEST_F(ExtendedFormats, EdgeCasesNamedOneByOne) {
    const ExtendedBits zero{0, 0}, minusZero{0x8000, 0}, one{kBias, kIntegerBit};
    const ExtendedBits largest{0x7FFE, ~std::uint64_t{0}};
    const ExtendedBits halfUnit{kBias - 64, kIntegerBit};  // half a unit of 1's last place
    const ExtendedBits smallest{0, 1};
    const ExtendedBits two{kBias + 1, kIntegerBit};
    struct Case {
        ExtendedBits a;
        char operation;
        ExtendedBits b;
        Outcome expected;
    };
    const Case cases[] = {
        {zero, '+', minusZero, {"", zero}},
        {minusZero, '+', minusZero, {"", minusZero}},
        {minusZero, '-', zero, {"", minusZero}},
        {one, '-', one, {"", zero}},
        {zero, '/', zero, {"EInvalidOp", {}}},
        {minusZero, '/', zero, {"EInvalidOp", {}}},
        {one, '/', minusZero, {"EZeroDivide", {}}},
        {largest, '+', largest, {"EOverflow", {}}},
        {largest, '*', one, {"", largest}},
        {one, '+', halfUnit, {"", one}},        // a tie goes to the even neighbour
        {smallest, '/', two, {"", zero}},       // half the smallest subnormal: a tie, to zero
        {smallest, '*', halfUnit, {"", zero}},  // far below it
    };
    for (const Case& c : cases) {
        const std::string name = describe(c.a) + " " + c.operation + " " + describe(c.b);
        EXPECT_EQ(outcomeOf([&] { return apply<SoftExtended>(c.operation, c.a, c.b); }), c.expected)
            << name;
        EXPECT_EQ(outcomeOf([&] { return apply<X87Extended>(c.operation, c.a, c.b); }), c.expected)
            << name;
    }
    // The root of -0 is -0, the root of a negative number the negative "indefinite" NaN.
    for (const double x : {-0.0, -4.0}) {
        EXPECT_EQ(SoftExtended::squareRootOf(x).bits(), X87Extended::squareRootOf(x).bits()) << x;
    }
    EXPECT_EQ(SoftExtended::squareRootOf(-0.0).bits(), minusZero);
    EXPECT_EQ(SoftExtended::squareRootOf(-4.0).bits(),
              (ExtendedBits{0xFFFF, kIntegerBit | ExtendedBits::kQuietBit}));
    EXPECT_EQ(SoftExtended::quietNaN().bits(), X87Extended::quietNaN().bits());
}

}  // namespace
}  // namespace quenvar
