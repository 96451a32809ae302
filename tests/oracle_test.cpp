// The oracle on its own, against hand-worked values: an agreement with the core only counts if
// the oracle itself gets the documented cases right.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "oracle.h"
#include "quenvar/commands.h"
#include "worked_example.h"
#include "write_examples.h"

namespace quenvar::oracle {
namespace {

std::uint64_t doubleBits(double value) {
    return std::bit_cast<std::uint64_t>(value);
}

// The extended value of a double, by the oracle's own widening.
Extended80 bitsOf(double value) {
    // Serves as an expected value only for numbers that a double holds exactly, such as 12 or 0.5.
    // A case like 0.1 must spell out its 64-bit significand, because its double stops at 53 bits
    // and widening adds only zeros.
    return widen(doubleBits(value));
}

struct ReadCase {
    const char* text;
    Extended80 value;
};

class OracleReads : public ::testing::TestWithParam<ReadCase> {};

TEST_P(OracleReads, GivesTheExtendedValue) {
    const auto value = strToFloat(GetParam().text, '.');
    // An assertion, not an expectation: a rejected text ends the case here, before the empty
    // optional is dereferenced.
    ASSERT_TRUE(value) << GetParam().text;
    EXPECT_EQ(*value, GetParam().value) << GetParam().text;
}

// Blanks around the number are allowed, and digits may be absent before or after the separator or
// after the exponent sign: "." reads as 0 and "1e" as 1. At 2^63 neighbouring extended values are
// 1 apart, so 9223372036854775809.5 is a tie as well, and it goes up to the even ...810, whose
// significand ends in 2.
INSTANTIATE_TEST_SUITE_P(
    Grammar, OracleReads,
    ::testing::Values(
        ReadCase{" 12 ", bitsOf(12)}, ReadCase{"1.5e3", bitsOf(1500)},
        ReadCase{"1E+2", bitsOf(100)}, ReadCase{"1e-2", {0x3FF8, 0xA3D70A3D70A3D70AULL}},
        ReadCase{"+5", bitsOf(5)}, ReadCase{".5", bitsOf(0.5)}, ReadCase{"5.", bitsOf(5)},
        ReadCase{".", {0, 0}}, ReadCase{"-0", {0x8000, 0}}, ReadCase{"1e", bitsOf(1)},
        ReadCase{"1e+", bitsOf(1)}, ReadCase{"00012.50", bitsOf(12.5)}, ReadCase{"1e-4999", {0, 0}},
        // 0.1 in 64 bits: CCCC...CCCD rounded up from ...CCCC|CCC...
        ReadCase{"0.1", {0x3FFB, 0xCCCCCCCCCCCCCCCDULL}},
        // the largest finite extended value, the smallest subnormal, and 2^63 + 0.5 (a tie: even)
        ReadCase{"1.18973149535723176502e4932", {0x7FFE, 0xFFFFFFFFFFFFFFFFULL}},
        ReadCase{"3.64519953188247460253e-4951", {0, 1}},
        ReadCase{"9223372036854775808.5", {0x403E, 0x8000000000000000ULL}},
        ReadCase{"9223372036854775809.5", {0x403E, 0x8000000000000002ULL}},
        ReadCase{"1e0500", {0x467B, 0xF9B2FF649B8695D7ULL}}));

// Two limits show here beside the grammar. 1.18973149535723176509e4932 lies just above 2^16384, so
// it no longer rounds to the largest finite value. 1e-5000 is refused although the accepted
// 1e-4999 is already zero, so a tiny value is not what decides: the exponent itself has a bound. A
// tab is not trimmed as a blank is.
TEST(OracleReads, RejectsTextsOutsideTheGrammarOrTheRange) {
    for (const std::string text :
         {"", "1,5", "1e4999", "1e5000", "1e-5000", "abc", "\t12", "1 2", "12abc", "--5", "+", "e5",
          "0x10", "1,000", "- 5", "NAN", "INF", "1.18973149535723176509e4932"}) {
        EXPECT_FALSE(strToFloat(text, '.')) << '"' << text << '"';
    }
    // The separator is the one given and no other: with a comma chosen, the point stops being part
    // of a number.
    EXPECT_TRUE(strToFloat("1,5", ','));
    EXPECT_FALSE(strToFloat("1.5", ','));
}

TEST(OracleReads, RoundsToADoubleWithOverflowAndGradualUnderflow) {
    EXPECT_EQ(roundToDouble(*strToFloat("0.65", '.')), doubleBits(0.65));
    EXPECT_FALSE(roundToDouble(*strToFloat("1e400", '.')));
    // Fifteen digits of the largest double round its 1.7976931348623157E308 up to a value beyond
    // the double range, so the text that looks like the maximum overflows, while the 17-digit one
    // below gives the maximum itself.
    EXPECT_FALSE(roundToDouble(*strToFloat("1.79769313486232E308", '.')));
    EXPECT_EQ(roundToDouble(*strToFloat("1.7976931348623157E308", '.')), 0x7FEFFFFFFFFFFFFFULL);
    // Too small is no failure: the extended format still holds 1e-400, and the double becomes zero
    // instead of nothing.
    EXPECT_EQ(roundToDouble(*strToFloat("1e-400", '.')), 0u);
    EXPECT_EQ(roundToDouble(*strToFloat("4.9406564584124654e-324", '.')), 1u);
    // Half the smallest subnormal is 2^-1075, about 2.47032822920623272e-324, so these two texts
    // enclose it with their last digit.
    EXPECT_EQ(roundToDouble(*strToFloat("2.4703282292062328e-324", '.')), 1u);  // above half
    EXPECT_EQ(roundToDouble(*strToFloat("2.4703282292062327e-324", '.')), 0u);  // below half
}

using quenvar::testing::kWriteExamples;
using quenvar::testing::WriteCase;

class OracleWrites : public ::testing::TestWithParam<WriteCase> {};

TEST_P(OracleWrites, GivesTheGeneralForm) {
    EXPECT_EQ(floatToStr(widen(doubleBits(GetParam().value)), '.'), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Layouts, OracleWrites, ::testing::ValuesIn(kWriteExamples));

TEST(OracleWrites, TiesAtTheEighteenthDigitGoToEven) {
    // 100000000000000499.5 has 19 digits; to even gives ...500, which rounds up at 15 digits,
    // while ...498.5 gives ...498 and rounds down.
    // 100000000000000499.5 and 100000000000000498.5, exact in 64 bits.
    EXPECT_EQ(floatToStr({0x4037, 0xB1A2BC2EC500F9C0ULL}, '.'), "1.00000000000001E17");
    // The exponent 0x4037 is 56 above the bias, so both significands count 128ths: their low seven
    // bits, 0x40, are the .5, and the 0x80 between them is 1. The second rounding, from 18 digits
    // to 15, takes its half upward, which is why ...500 became 1.00000000000001E17 above; rounding
    // 499.5 to 15 digits directly would have given 1E17.
    EXPECT_EQ(floatToStr({0x4037, 0xB1A2BC2EC500F940ULL}, '.'), "1E17");
    EXPECT_EQ(floatToStr(bitsOf(1.5), ','), "1,5");
}

// One text for each entry of kFieldNames, in that order; a text out of place would silently land
// in another field.
const FieldTexts kInitial{"85",
                          "265",
                          "12",
                          "5",
                          "0.86",
                          "65",
                          "0.4",
                          "0.5",
                          "0.2",
                          "1.19",
                          "93.5",
                          "371",
                          "7.540322580",
                          "70.58829",
                          "0.00001538461538461",
                          "371.59455128",
                          "0.4909178",
                          "49.280988",
                          "1.263378",
                          "1.19",
                          "2",
                          "0.65",
                          "1",
                          "0.91923"};

// Fields that are not named keep their initial texts. Changes apply in order, so the last one for
// a name wins.
FieldTexts with(std::vector<std::pair<std::string_view, std::string>> changes) {
    FieldTexts texts = kInitial;
    for (auto& [name, text] : changes)
        texts[fieldIndex(name)] = std::move(text);
    return texts;
}

// The design results of a press, in the order of the steps that set them.
std::vector<std::string> results(const PressOutcome& outcome) {
    std::vector<std::string> texts;
    // The core's list of results is matched to the oracle's fields by control name, so both must
    // spell a name alike. Entry k of the returned list belongs to step k + 1.
    for (const quenvar::Field result : quenvar::kDesignResults)
        texts.push_back(outcome.fields[fieldIndex(quenvar::nameOf(result))]);
    return texts;
}

TEST(OracleDesign, WorkedExampleAndChainedReading) {
    const PressOutcome worked = designPress(kInitial, '.');
    EXPECT_EQ(worked.failedStep, 0);
    EXPECT_EQ(results(worked),
              std::vector<std::string>(quenvar::testing::kWorkedExampleResults.begin(),
                                       quenvar::testing::kWorkedExampleResults.end()));
    const PressOutcome chained = designPress(with({{"ACVmin", "110"},
                                                   {"ACVmax", "264"},
                                                   {"Vo", "5"},
                                                   {"Io", "6.5"},
                                                   {"efficiency", "0.88"},
                                                   {"f", "40"},
                                                   {"Vf", "0.4"},
                                                   {"Dmax", "0.45"},
                                                   {"Bm", "0.3"},
                                                   {"Ae", "1.4"}}),
                                             '.');
    // Ns shows that a step reads the text of an earlier result, not its full value: n is
    // 18.3333333333333 as written, and 55 divided by that is 3.00000000000001, where the unrounded
    // n would give 3.
    EXPECT_EQ(results(chained),
              (std::vector<std::string>{"121", "369.6", "18.3333333333333", "36.9318181818182",
                                        "2.5E-5", "55", "0.31214480189146", "3.00000000000001",
                                        "1.44047301258996", "0.920670218604223"}));
}

struct FailureCase {
    std::vector<std::pair<std::string_view, std::string>> changes;
    int failedStep;
    const char* message;
    int domainErrors;
};

class OracleDesignFailures : public ::testing::TestWithParam<FailureCase> {};

TEST_P(OracleDesignFailures, EndAtTheStepWithItsError) {
    const FailureCase& c = GetParam();
    const FieldTexts given = with(c.changes);
    const PressOutcome outcome = designPress(given, '.');
    EXPECT_EQ(outcome.failedStep, c.failedStep);
    EXPECT_EQ(outcome.message, c.message);
    EXPECT_EQ(outcome.domainErrors, c.domainErrors);
    // Steps count from 1. A failedStep of 0 means the press ran to its end, and must skip the
    // loop, where step - 1 would wrap around.
    if (c.failedStep > 0) {
        // The failing step's result and the later ones keep their texts.
        for (std::size_t step = static_cast<std::size_t>(c.failedStep);
             step <= quenvar::kDesignResults.size(); ++step) {
            const std::size_t k = fieldIndex(quenvar::nameOf(quenvar::kDesignResults[step - 1]));
            // Compared with the texts given to this press, which include the case's changes, not
            // with kInitial.
            EXPECT_EQ(outcome.fields[k], given[k]) << kFieldNames[k];
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, OracleDesignFailures,
    ::testing::Values(FailureCase{{{"Vf", ""}}, 3, "'' is not a valid floating point value", 0},
                      FailureCase{{{"f", "0"}}, 5, "Floating point division by zero", 0},
                      FailureCase{{{"Dmax", "1"}}, 3, "Floating point division by zero", 0},
                      FailureCase{{{"Vo", "0"}}, 10, "Invalid floating point operation", 0},
                      FailureCase{{{"Io", "-5"}}, 0, "", 2},
                      FailureCase{{{"ACVmin", "1.7E308"}}, 1, "Floating point overflow", 0},
                      FailureCase{{{"ACVmin", "1E400"}}, 1, "Floating point overflow", 0},
                      FailureCase{{{"ACVmin", "1E308"}}, 10, "Floating point overflow", 0}));

TEST(OracleDesign, DutyCycleAboveOneAndNegativeCurrent) {
    // 1 - Dmax is -1, so n is 93.5 × 2 ÷ (-1 × 12.4): a negative turns ratio is a result, not an
    // error.
    EXPECT_EQ(results(designPress(with({{"Dmax", "2"}}), '.'))[2], "-15.0806451612903");
    EXPECT_EQ(results(designPress(with({{"Dmax", "2"}}), '.'))[9], "4.12604134272388");
    const PressOutcome negative = designPress(with({{"Io", "-5"}}), '.');
    EXPECT_EQ(results(negative)[6], "NAN");
    // Lp does not use the NAN wire diameters; it takes its sign from the negative Pin that it
    // divides by.
    EXPECT_EQ(results(negative)[9], "-0.233136305376967");
}

TEST(OracleStrand, ExamplesAndFaults) {
    const auto d2 = [](const char* x1, const char* d1, const char* x2) {
        const PressOutcome outcome = strandPress(with({{"X1", x1}, {"D1", d1}, {"X2", x2}}), '.');
        // Gives the message in place of the diameter when the press fails, so one list covers both
        // results and faults.
        return outcome.failedStep == 0 ? outcome.fields[fieldIndex("D2")] : outcome.message;
    };
    EXPECT_EQ(d2("2", "0.65", "1"), "0.919238815542512");
    EXPECT_EQ(d2("1", "0.65", "1"), "0.65");
    // The 15 digits are 1.41421356237310; the trailing zero is dropped.
    EXPECT_EQ(d2("2", "1", "1"), "1.4142135623731");
    EXPECT_EQ(d2("2.5", "0.65", "1"), "1.02774023955472");
    // The square of 1e-170 is held in the extended format but becomes zero when the argument of
    // the root is rounded to a double.
    EXPECT_EQ(d2("1", "1e-170", "1"), "0");
    // A negative argument does not end the press: failedStep stays 0 and the field itself shows
    // NAN.
    EXPECT_EQ(d2("-2", "0.65", "1"), "NAN");
    EXPECT_EQ(d2("2", "0.65", "0"), "Floating point division by zero");
    EXPECT_EQ(d2("0", "0.65", "0"), "Invalid floating point operation");
    EXPECT_EQ(d2("1e300", "1e10", "1e-300"), "Floating point overflow");
}

TEST(OracleStrand, FailuresNameTheStepOfTheAlgorithm) {
    const auto step = [](const char* x1, const char* d1, const char* x2) {
        const PressOutcome outcome = strandPress(with({{"X1", x1}, {"D1", d1}, {"X2", x2}}), '.');
        // Joins step and part, so "4.5" is the division in step 4 and "1.0" a step without
        // numbered parts.
        return std::to_string(outcome.failedStep) + "." + std::to_string(outcome.failedSubStep);
    };
    EXPECT_EQ(step("2", "0.65", "1"), "0.0");
    EXPECT_EQ(step("x", "0.65", "1"), "1.0");
    EXPECT_EQ(step("2", "x", "1"), "2.0");
    EXPECT_EQ(step("2", "0.65", "x"), "3.0");
    EXPECT_EQ(step("2", "0.65", "0"), "4.5");
    // 0 ÷ 0 fails at the same place as 2 ÷ 0; only the message tells them apart.
    EXPECT_EQ(step("0", "0.65", "0"), "4.5");
    // About 1e620 still fits the extended format, so step 4 completes and the overflow appears
    // when step 5 rounds to a double.
    EXPECT_EQ(step("1e300", "1e10", "1e-300"), "5.0");
}

}  // namespace
}  // namespace quenvar::oracle
