#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "quenvar/errors.h"
#include "quenvar/extended.h"
#include "quenvar/number_text.h"
#include "test_support.h"
#include "write_examples.h"

namespace quenvar {
namespace {

using testing::bitsOf;
using testing::doubleFromBits;
using testing::SeparatorScope;

struct ReadCase {
    const char* text;
    long double value;
};

class ReadsNumber : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadsNumber, GivesTheExtendedValue) {
    const ReadCase& c = GetParam();
    const long double value = StrToFloat(c.text);
    EXPECT_EQ(bitsOf(value), bitsOf(c.value)) << '"' << c.text << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Grammar, ReadsNumber,
    ::testing::Values(
        ReadCase{" 12 ", 12}, ReadCase{"12 ", 12}, ReadCase{"1.5e3", 1500}, ReadCase{"1E+2", 100},
        ReadCase{"1e-2", 0.01L}, ReadCase{"+5", 5}, ReadCase{".5", 0.5}, ReadCase{"5.", 5},
        ReadCase{".", 0}, ReadCase{"-0", -0.0L}, ReadCase{"1e", 1}, ReadCase{"1e+", 1},
        ReadCase{"00012.50", 12.5}, ReadCase{"1e-4999", 0}, ReadCase{"1e-400", 1e-400L},
        ReadCase{"1e400", 1e400L}, ReadCase{"1e500", 1e500L}, ReadCase{"0.1", 0.1L},
        ReadCase{"69.7674418604651", 69.7674418604651L},
        ReadCase{"1.53846153846154E-5", 1.53846153846154E-5L}, ReadCase{"1e499", 1e499L},
        ReadCase{"1E4932", 1E4932L}, ReadCase{"-1e-4950", -1e-4950L},
        ReadCase{"12345678901234567890123", 12345678901234567890123.0L},
        ReadCase{"0.000000000000000000000000000000000001", 1e-36L}));

TEST(ReadsNumber, NegativeZeroKeepsItsSignAndWritesAsZero) {
    const long double value = StrToFloat("-0");
    EXPECT_TRUE(std::signbit(value));
    EXPECT_EQ(FloatToStr(value), "0");
}

TEST(ReadsNumber, TextsBelowTheDoubleRangeBecomeZeroAsDoubles) {
    EXPECT_EQ(toDouble(StrToFloat("1e-400")), 0.0);
    EXPECT_EQ(toDouble(StrToFloat("4.9406564584124654e-324")), doubleFromBits(1));
}

TEST(ReadsNumber, TextsBeyondTheDoubleRangeOverflowWhenRounded) {
    for (const char* text : {"1e400", "1e500", "1.79769313486232E308"}) {
        EXPECT_THROW(toDouble(StrToFloat(text)), EOverflow) << text;
    }
}

TEST(ReadsNumber, RejectsTextsOutsideTheGrammar) {
    for (const char* text :
         {"",      "1,5",   "1e4999", "1e5000", "1e-5000", "abc",       "\t12",
          "1 2",   "12abc", "--5",    "+",      "-",       "e5",        "0x10",
          "1,000", "- 5",   "NAN",    "INF",    "-INF",    "1..2",      "1.2.3",
          "1e5e5", "1e++5", "１２",   "12\n",   "1e4999",  "5000e4999", "\xff"}) {
        EXPECT_THROW(StrToFloat(text), EConvertError) << '"' << text << '"';
    }
}

TEST(ReadsNumber, ErrorMessageQuotesTheWholeText) {
    const auto messageFor = [](const std::string& text) {
        try {
            StrToFloat(text);
        } catch (const EConvertError& error) {
            return error.message();
        }
        return std::string("no error");
    };
    EXPECT_EQ(messageFor("abc"), "'abc' is not a valid floating point value");
    EXPECT_EQ(messageFor(""), "'' is not a valid floating point value");
    EXPECT_EQ(messageFor(" 1 2 "), "' 1 2 ' is not a valid floating point value");
    EXPECT_EQ(messageFor(std::string("a\0b", 3)),
              std::string("'a\0b' is not a valid floating point value", 41));
}

TEST(ReadsNumber, ExponentStopsTakingDigitsAtFiveHundred) {
    // 4, 9, 9 stay below 500, so a fourth digit is still read; 5, 0, 0 reach it, and a fourth is
    // left over.
    EXPECT_EQ(StrToFloat("1e-4990"), 0.0L);
    EXPECT_THROW(StrToFloat("1e4990"), EConvertError);
    EXPECT_EQ(bitsOf(StrToFloat("1e500")), bitsOf(1e500L));
    EXPECT_THROW(StrToFloat("1e5001"), EConvertError);
    EXPECT_EQ(bitsOf(StrToFloat("1e0000000000000000000000000002")), bitsOf(100.0L));
    EXPECT_EQ(bitsOf(StrToFloat("0.001e-0000000000000000000000000")), bitsOf(0.001L));
}

TEST(ReadsNumber, ExtendedRangeEdges) {
    const long double largest = std::numeric_limits<long double>::max();
    EXPECT_EQ(bitsOf(StrToFloat("1.18973149535723176502e4932")), bitsOf(largest));
    EXPECT_THROW(StrToFloat("1.18973149535723176509e4932"), EConvertError);
    const long double smallest = std::numeric_limits<long double>::denorm_min();
    EXPECT_EQ(bitsOf(StrToFloat("3.64519953188247460253e-4951")), bitsOf(smallest));
    EXPECT_EQ(StrToFloat("1.8e-4951"), 0.0L);  // below half the smallest subnormal
}

TEST(ReadsNumber, LongDigitStringsRoundOnceFromTheExactValue) {
    // A halfway point between two extended values, then a hair above it.
    const std::string halfway = "9223372036854775808.5";  // 2^63 + 0.5: ties to even, 2^63
    EXPECT_EQ(StrToFloat(halfway), 9223372036854775808.0L);
    EXPECT_EQ(StrToFloat("9223372036854775809.5"), 9223372036854775810.0L);
    std::string above = "9223372036854775808.5" + std::string(20000, '0') + "1";
    EXPECT_EQ(StrToFloat(above), 9223372036854775809.0L);
    const std::string million(1'000'000, '7');
    EXPECT_EQ(bitsOf(StrToFloat("0." + million)), bitsOf(StrToFloat("0.77777777777777777777777")));
    EXPECT_THROW(StrToFloat(million), EConvertError);  // 10^999999 is beyond the extended range
    EXPECT_EQ(StrToFloat("0." + std::string(1'000'000, '0') + "1"), 0.0L);
}

TEST(ReadsNumber, DecimalSeparatorIsTheProcessWideOne) {
    const SeparatorScope comma(',');
    EXPECT_EQ(StrToFloat("1,5"), 1.5L);
    EXPECT_EQ(StrToFloat(","), 0.0L);
    EXPECT_THROW(StrToFloat("1.5"), EConvertError);
    EXPECT_THROW(StrToFloat("0.65"), EConvertError);
    EXPECT_EQ(FloatToStr(1.5), "1,5");
    EXPECT_EQ(FloatToStr(1.5e-5), "1,5E-5");
    EXPECT_EQ(FloatToStr(0.00025), "0,00025");
}

TEST(DecimalSeparator, LocaleSymbolRule) {
    EXPECT_EQ(separatorFromSymbol("."), '.');
    EXPECT_EQ(separatorFromSymbol(","), ',');
    EXPECT_EQ(separatorFromSymbol(""), '.');          // missing
    EXPECT_EQ(separatorFromSymbol(",,"), '.');        // longer than one character
    EXPECT_EQ(separatorFromSymbol("\xd9\xab"), '.');  // U+066B, two bytes
    EXPECT_EQ(separatorFromSymbol("5"), '.');         // would change what digits mean
    EXPECT_EQ(separatorFromSymbol("e"), '.');
    EXPECT_EQ(separatorFromSymbol(" "), '.');
}

using testing::kWriteExamples;
using testing::WriteCase;

class WritesNumber : public ::testing::TestWithParam<WriteCase> {};

TEST_P(WritesNumber, GivesTheGeneralFormWithFifteenDigits) {
    EXPECT_EQ(FloatToStr(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Layouts, WritesNumber, ::testing::ValuesIn(kWriteExamples));

TEST(WritesNumber, EighteenDigitFormEndingInFiveHundredRoundsUp) {
    // The double nearest 1.000000000000695 lies below it: its exact digits 16 to 19 are 4, 9,
    // 9, 6, so rounding the exact value to 15 digits would give ...069; the 18-digit form
    // 1.00000000000069500 rounds up.
    const double value = 1.000000000000695;
    ASSERT_LT(static_cast<long double>(value), 1.000000000000695L);
    EXPECT_EQ(FloatToStr(value), "1.0000000000007");
}

TEST(WritesNumber, ExtendedValuesOutsideTheDoubleRange) {
    EXPECT_EQ(FloatToStr(1e400L), "1E400");
    EXPECT_EQ(FloatToStr(-1.5e-4000L), "-1.5E-4000");
    EXPECT_EQ(FloatToStr(std::numeric_limits<long double>::max()), "1.18973149535723E4932");
}

TEST(RoundTrip, FifteenDigitsReadBackAsTheShownValueNotTheOriginal) {
    const double third = 1.0 / 3;
    const std::string text = FloatToStr(third);
    EXPECT_EQ(text, "0.333333333333333");
    EXPECT_EQ(toDouble(StrToFloat(text)), 0.333333333333333);
    EXPECT_NE(toDouble(StrToFloat(text)), third);
}

TEST(RoundTrip, EveryWrittenFiniteTextReadsBack) {
    for (const double value : {1.5e-5, -2.5e-7, 1e15, 1.23456789012346E17, 4.94065645841247E-324,
                               0.00025, 999999999999999.0, 1e-300, 6.02214076e23}) {
        const std::string text = FloatToStr(value);
        EXPECT_NO_THROW(StrToFloat(text)) << text;
        EXPECT_EQ(FloatToStr(toDouble(StrToFloat(text))), text);
    }
}

TEST(RoundTrip, TextsForNanAndInfinityDoNotReadBack) {
    for (const double value :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
          -std::numeric_limits<double>::infinity()}) {
        EXPECT_THROW(StrToFloat(FloatToStr(value)), EConvertError);
    }
}

}  // namespace
}  // namespace quenvar
