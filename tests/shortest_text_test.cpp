#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "number_test_support.h"
#include "quenvar/shortest_text.h"

namespace quenvar {
namespace {

std::string exactText(double value) {
    char text[kMaxShortestTextSize];
    return std::string(text, detail::exactShortestText(value, text));
}

struct TextCase {
    double value;
    const char* text;
};

// As std::to_chars writes them: the fewest digits, fixed or scientific form, whichever is
// shorter (fixed on a tie), and of texts of one length the nearest, so an integer above 2^53 is
// written whole.
constexpr TextCase kTexts[] = {
    {0.1 + 0.2, "0.30000000000000004"},
    {65, "65"},
    {100, "100"},
    {1e5, "1e+05"},
    {123456, "123456"},
    {0.001, "0.001"},
    {0.0001, "1e-04"},
    {1.5e-5, "1.5e-05"},
    {1e16, "1e+16"},
    {1e22, "1e+22"},
    {1e23, "1e+23"},
    {1152921504606846976.0, "1152921504606846976"},  // 2^60
    {9007199254740992.0, "9007199254740992"},        // 2^53
    {-2.5, "-2.5"},
    {0.0, "0"},
    {-0.0, "-0"},
    {5e-324, "5e-324"},
    {2.2250738585072014e-308, "2.2250738585072014e-308"},
    {-2.2250738585072014e-308, "-2.2250738585072014e-308"},  // the longest text
    {1.7976931348623157e308, "1.7976931348623157e+308"},
    {std::numeric_limits<double>::infinity(), "inf"},
};

TEST(ShortestText, WritesTheShortestTextThatReadsBack) {
    for (const TextCase& c : kTexts) {
        EXPECT_EQ(shortestText(c.value), c.text) << c.text;
        EXPECT_EQ(exactText(c.value), c.text) << c.text;
    }
}

// Where std::to_chars exists the exact implementation, which stands in for it elsewhere, must
// write the same bytes: on random bit patterns, and at the edges of the binades and decades
// where the interval of values that read back is lopsided.
TEST(ShortestText, ExactImplementationAgreesWithToChars) {
    std::vector<double> values;
    for (int e = -1074; e <= 1023; ++e) {
        const double power = std::ldexp(1.0, e);
        values.insert(values.end(),
                      {power, std::nextafter(power, 0.0), std::nextafter(power, HUGE_VAL)});
    }
    for (int e = -323; e <= 308; ++e) {
        const double power = std::pow(10.0, e);
        values.insert(values.end(),
                      {power, std::nextafter(power, 0.0), std::nextafter(power, HUGE_VAL)});
    }
    std::mt19937_64 random(20);
    while (values.size() < 40000) {
        const double value = testing::doubleFromBits(random());
        if (std::isfinite(value)) values.push_back(value);
    }
    for (const double value : values) {
        ASSERT_EQ(exactText(value), shortestText(value))
            << std::hexfloat << value << " bits " << std::hex << testing::bitsOf(value);
    }
}

// What the C++ library writes: the reference that the texts of every platform follow.
std::string libraryText(double value) {
    char text[kMaxShortestTextSize];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

std::string programText(double value) {
    char text[kMaxShortestTextSize];
    return std::string(text, shortestText(value, text));
}

// The shortest texts come from Dragonbox ({fmt}), laid out here: they must be the library's, byte
// for byte, for every kind of finite double. First the hard cases: every power of two and of ten
// with its neighbours, the subnormals' edges and a sample of them, integers about 2^53, the
// largest double, and the doubles that parsers' authors collected as hard to read
// (tests/data/parse-number-f64.txt).
TEST(ShortestText, DragonboxWritesTheLibrarysTextForEveryKindOfDouble) {
    std::vector<double> values;
    const auto withNeighbours = [&values](double value) {
        values.insert(values.end(),
                      {value, std::nextafter(value, 0.0), std::nextafter(value, HUGE_VAL)});
    };
    for (int e = -1074; e <= 1023; ++e)
        withNeighbours(std::ldexp(1.0, e));
    for (int e = -323; e <= 308; ++e)
        withNeighbours(std::pow(10.0, e));
    for (const double edge :
         {std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::min(),
          std::numeric_limits<double>::max(), 9007199254740992.0, 18014398509481984.0, 1e15, 1e16,
          1e17, 123456789012345678.0})
        withNeighbours(edge);
    for (std::uint64_t k = 1; k <= 4096; ++k) {
        values.push_back(9007199254740992.0 - static_cast<double>(k));  // integers below 2^53
        values.push_back(static_cast<double>(k) * 1000);                // written whole
    }
    std::mt19937_64 random(2026);
    for (int i = 0; i < 100000; ++i)  // subnormals
        values.push_back(testing::doubleFromBits(random() & ((std::uint64_t{1} << 52) - 1)));
    std::ifstream corpus(QUENVAR_PARSE_NUMBER_CORPUS);
    ASSERT_TRUE(corpus.is_open()) << QUENVAR_PARSE_NUMBER_CORPUS;
    std::size_t fromCorpus = 0;
    for (std::string line; std::getline(corpus, line); ++fromCorpus)
        values.push_back(testing::doubleFromBits(std::stoull(line, nullptr, 16)));
    EXPECT_EQ(fromCorpus, 15177u);
    for (const double value : values) {
        for (const double signed_ : {value, -value}) {
            if (!std::isfinite(signed_)) continue;
            ASSERT_EQ(programText(signed_), libraryText(signed_))
                << std::hexfloat << signed_ << " bits " << std::hex << testing::bitsOf(signed_);
        }
    }
}

// The doubles of short decimal texts, as designs' numbers mostly are, in every place that the
// layouts tell apart: d to 17 digits, from far below the point to far above it, so that the text
// is scientific with one digit or more, fixed with leading zeros, with the point among the digits,
// or an integer with zeros after its digits. Both implementations must write the library's text.
std::vector<double> doublesOfEveryLayout() {
    std::vector<double> values;
    std::mt19937_64 random(1107);
    for (int digits = 1; digits <= 17; ++digits) {
        for (int power = -30; power <= 30; ++power) {
            for (int sample = 0; sample < 12; ++sample) {
                std::string text;
                for (int d = 0; d < digits; ++d)
                    text += static_cast<char>('0' + (d == 0 ? 1 + random() % 9 : random() % 10));
                text += "e" + std::to_string(power);
                double value = 0;
                std::from_chars(text.data(), text.data() + text.size(), value);
                values.push_back(value);
            }
        }
    }
    return values;
}

TEST(ShortestText, BothImplementationsWriteTheLibrarysTextInEveryLayout) {
    for (const double value : doublesOfEveryLayout()) {
        for (const double signed_ : {value, -value}) {
            ASSERT_EQ(programText(signed_), libraryText(signed_))
                << std::hexfloat << signed_ << " bits " << std::hex << testing::bitsOf(signed_);
            ASSERT_EQ(exactText(signed_), libraryText(signed_))
                << std::hexfloat << signed_ << " bits " << std::hex << testing::bitsOf(signed_);
        }
    }
}

// A front end's decimal separator stands where the library writes its point, and nowhere else:
// not in an exponent, not in "nan" or "inf".
TEST(ShortestText, WritesTheSeparatorGivenInPlaceOfThePoint) {
    const auto withComma = [](std::string text) {
        std::replace(text.begin(), text.end(), '.', ',');
        return text;
    };
    std::vector<double> values = doublesOfEveryLayout();
    values.insert(values.end(), {std::numeric_limits<double>::quiet_NaN(),
                                 std::numeric_limits<double>::infinity(), 0.0, -0.0, 5e-324,
                                 1152921504606846976.0});
    for (const double value : values) {
        char text[kMaxShortestTextSize];
        const std::size_t size = shortestText(value, text, ',');
        ASSERT_EQ(std::string(text, size), withComma(libraryText(value)))
            << std::hexfloat << value << " bits " << std::hex << testing::bitsOf(value);
        ASSERT_EQ(shortestText(value, ','), withComma(libraryText(value)));
    }
    EXPECT_EQ(shortestText(-1.5e-300, '\''), "-1'5e-300");
    EXPECT_EQ(shortestText(1234.5678, ';'), "1234;5678");
    EXPECT_EQ(shortestText(0.000125, ','), "0,000125");
    EXPECT_EQ(shortestText(-0.0, ','), "-0");
}

// Then random bit patterns, every finite one alike: a million with the other tests, and
// QUENVAR_SHORTEST_DOUBLES of them (10^8 in the long run) on every processor.
TEST(ShortestText, DragonboxWritesTheLibrarysTextForRandomDoubles) {
    const char* asked = std::getenv("QUENVAR_SHORTEST_DOUBLES");
    const std::uint64_t count = asked != nullptr ? std::strtoull(asked, nullptr, 10) : 1000000;
    const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::uint64_t> mismatches(threads, 0);
    std::vector<double> firstMismatch(threads, 0);
    std::vector<std::jthread> workers;
    for (unsigned t = 0; t < threads; ++t) {
        workers.emplace_back([t, threads, count, &mismatches, &firstMismatch] {
            std::mt19937_64 random(20261215 + t);
            for (std::uint64_t i = t; i < count; i += threads) {
                const double value = testing::doubleFromBits(random());
                if (!std::isfinite(value) || programText(value) == libraryText(value)) continue;
                if (mismatches[t]++ == 0) firstMismatch[t] = value;
            }
        });
    }
    workers.clear();
    for (unsigned t = 0; t < threads; ++t) {
        EXPECT_EQ(mismatches[t], 0u)
            << std::hexfloat << "first at " << firstMismatch[t] << ": "
            << programText(firstMismatch[t]) << " against " << libraryText(firstMismatch[t]);
    }
}

}  // namespace
}  // namespace quenvar
