// Engineering texts: four significant digits from the double's exact value, the SI prefix that
// leaves one to three digits before the point, and a power of ten beyond the prefixes. Each
// expected text is worked out by hand from the exact decimal expansion of the double (Python's
// decimal.Decimal(x)), noted beside the cases where rounding decides.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "quenvar/engineering_text.h"

namespace quenvar {
namespace {

TEST(EngineeringText, FourDigitsAnSIPrefixAndTheUnit) {
    const struct {
        double value;
        const char* unit;
        const char* text;
    } cases[] = {
        // The checks' values of the worked example.
        {3.034448451685113, "A", "3.034 A"},
        {0.099156024921568, "T", "99.16 mT"},
        {2.305653945902264, "mm", "2.306 mm"},  // a prefixed unit keeps its prefix
        {64.85787278556897, "nH", "64.86 nH"},
        {1.9068466331070741, "µs", "1.907 µs"},
        {0.4918032786885245, "1", "0.4918"},
        {26, "strands", "26 strands"},  // trailing zeros left out
        {0.5, "mm", "0.5 mm"},
        {511.25, "V", "511.2 V"},      // an exact tie goes to the even digit
        {1.0625, "", "1.062"},         // tie, even below
        {1.1875, "", "1.188"},         // tie, even above
        {2.0005, "", "2.001"},         // 2.000500000000000166… is above the tie
        {0.0012345, "", "0.001234"},   // 0.001234499999999999920… is below it
        {7.5655e-6, "s", "7.565 µs"},  // 7.565499999999999816…e-6
        {999.95, "V", "1 kV"},         // 999.950000000000045… rounds up into the next thousand
        {0.99996, "A", "1 A"},         // 0.999959999999999959… rounds to 1.000
        {123456, "V", "123.5 kV"},
        {1.2344e-4, "A", "123.4 µA"},
        {4.2e9, "Hz", "4.2 GHz"},
        {-1.5, "V", "-1.5 V"},
        {0.0, "A", "0 A"},
        {-0.0, "A", "0 A"},
        // Beyond the prefixes, and a unit without them outside [0.001, 10⁶): a power of ten.
        {1e-13, "A", "1×10⁻¹³ A"},
        {4.2e12, "Hz", "4.2×10¹² Hz"},
        {1.53846153846154e-5, "1", "1.538×10⁻⁵"},
        {1234567, "turns", "1.235×10⁶ turns"},
        {999999, "", "1×10⁶"},  // rounds to 1.000×10⁶, past the last fixed power
        {std::numeric_limits<double>::denorm_min(), "", "4.941×10⁻³²⁴"},
        {std::numeric_limits<double>::max(), "W", "1.798×10³⁰⁸ W"},
        {std::nan(""), "A", "nan A"},
        {-std::numeric_limits<double>::infinity(), "V", "-inf V"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(engineeringText(c.value, c.unit), c.text) << c.value << " " << c.unit;
}

TEST(EngineeringText, PartsAndTheDecimalSeparator) {
    const EngineeringText parts = engineeringParts(7.5656e-6, "s", ',');
    EXPECT_EQ(parts.number, "7,566");
    EXPECT_EQ(parts.unit, "µs");
    EXPECT_EQ(engineeringText(0.4918032786885245, "1", ','), "0,4918");
    EXPECT_EQ(engineeringText(1.53846153846154e-5, "", ','), "1,538×10⁻⁵");
    EXPECT_EQ(engineeringParts(5, "1").unit, "");
}

}  // namespace
}  // namespace quenvar
