#include "quenvar/engineering_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "decimal_rounding.h"

namespace quenvar {

namespace {

// The coherent SI units of the checks' values, which read better with a prefix.
constexpr std::array<std::string_view, 9> kPrefixedUnits{"A",  "V", "W", "s", "H",
                                                         "Hz", "T", "Ω", "F"};

// The prefixes from 10⁻¹² to 10⁹, a step of a thousand each.
constexpr std::array<std::string_view, 8> kPrefixes{"p", "n", "µ", "m", "", "k", "M", "G"};
constexpr int kLowestPrefixPower = -12;
constexpr int kHighestPrefixPower = 9;

// Without a prefix, numbers from 0.001 to below a million are written without a power of ten.
constexpr int kLowestFixedPower = -3;
constexpr int kHighestFixedPower = 5;

constexpr std::array<std::string_view, 10> kSuperscriptDigits{"⁰", "¹", "²", "³", "⁴",
                                                              "⁵", "⁶", "⁷", "⁸", "⁹"};

// The power of ten below or at a number's first digit, rounded down to a multiple of three.
int thousandsOf(int power) {
    return power >= 0 ? power / 3 * 3 : -((-power + 2) / 3 * 3);
}

// digits · 10^shift as a decimal text, trailing zeros after the point left out.
std::string placed(std::uint64_t digits, int shift, char separator) {
    std::array<char, 24> buffer{};
    const auto count = static_cast<int>(
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), digits).ptr - buffer.data());
    std::string all(buffer.data(), static_cast<std::size_t>(count));
    std::string text;
    if (shift >= 0) {
        text = all + std::string(static_cast<std::size_t>(shift), '0');
    } else if (-shift < count) {
        text = all.substr(0, static_cast<std::size_t>(count + shift)) + separator +
               all.substr(static_cast<std::size_t>(count + shift));
    } else {
        text = std::string("0") + separator +
               std::string(static_cast<std::size_t>(-shift - count), '0') + all;
    }
    if (text.find(separator) != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == separator) text.pop_back();
    }
    return text;
}

std::string superscript(int power) {
    std::string text = power < 0 ? "⁻" : "";
    const std::string digits = std::to_string(power < 0 ? -power : power);
    for (const char digit : digits)
        text += kSuperscriptDigits[static_cast<std::size_t>(digit - '0')];
    return text;
}

}  // namespace

EngineeringText engineeringParts(double value, std::string_view unit, char separator) {
    const std::string shownUnit = unit == "1" ? std::string() : std::string(unit);
    if (std::isnan(value)) return {"nan", shownUnit};
    if (std::isinf(value)) return {value < 0 ? "-inf" : "inf", shownUnit};
    if (value == 0) return {"0", shownUnit};
    const std::string sign = value < 0 ? "-" : "";
    const detail::DecimalDigits rounded =
        detail::roundedDecimal(std::fabs(value), kEngineeringDigits);
    const int first = rounded.power + kEngineeringDigits - 1;  // the power of the first digit

    const bool prefixed =
        std::find(kPrefixedUnits.begin(), kPrefixedUnits.end(), unit) != kPrefixedUnits.end();
    if (prefixed) {
        const int thousands = thousandsOf(first);
        if (thousands >= kLowestPrefixPower && thousands <= kHighestPrefixPower) {
            const auto prefix = static_cast<std::size_t>((thousands - kLowestPrefixPower) / 3);
            return {sign + placed(rounded.digits, rounded.power - thousands, separator),
                    std::string(kPrefixes[prefix]) + shownUnit};
        }
    } else if (first >= kLowestFixedPower && first <= kHighestFixedPower) {
        return {sign + placed(rounded.digits, rounded.power, separator), shownUnit};
    }
    return {sign + placed(rounded.digits, 1 - kEngineeringDigits, separator) + "×10" +
                superscript(first),
            shownUnit};
}

std::string engineeringText(double value, std::string_view unit, char separator) {
    EngineeringText parts = engineeringParts(value, unit, separator);
    return parts.unit.empty() ? parts.number : parts.number + ' ' + parts.unit;
}

}  // namespace quenvar
