#include "quenvar/switching_period.h"

#include <array>
#include <optional>

#include "quenvar/check_texts.h"
#include "quenvar/commands.h"

namespace quenvar {

namespace {

// Why the period is not drawn; the names stay as they are.
constexpr std::string_view kHasNoValue = "{} has no value ({})";
constexpr std::string_view kNotComputed = "{} was not computed";
constexpr std::string_view kNotANumber = "{} is not a number";
constexpr std::string_view kNotAbove0 = "{} is not above 0";
constexpr std::string_view kNotBetween0And1 = "{} is not between 0 and 1";
constexpr std::string_view kPeaksNotAbove0 = "{} and {} are not both above 0";

constexpr std::array<std::string_view, 9> kPeriodTexts{
    kPeriodTitle, kPrimaryCurrentWords, kSecondaryCurrentWords, kHasNoValue,    kNotComputed,
    kNotANumber,  kNotAbove0,           kNotBetween0And1,       kPeaksNotAbove0};

}  // namespace

std::span<const std::string_view> periodTexts() noexcept {
    return kPeriodTexts;
}

std::variant<SwitchingPeriod, std::string> switchingPeriodOf(const CheckResults& checks,
                                                             std::string_view periodText,
                                                             char separator, int computedSteps,
                                                             Language language) {
    const auto why = [language](std::string_view pattern,
                                std::initializer_list<std::string_view> parts) {
        return filledIn(translated(pattern, language), parts);
    };
    std::array<double, 3> values{};
    const std::array<Check, 3> needed{Check::D, Check::Ipk, Check::Ispk};
    for (std::size_t i = 0; i < needed.size(); ++i) {
        const CheckResult& result = checks[indexOf(needed[i])];
        if (!result.value)
            return why(kHasNoValue, {nameOf(needed[i]), documentReasonText(result, language)});
        values[i] = *result.value;
    }
    const auto [dutyCycle, primaryPeak, secondaryPeak] = values;
    if (computedSteps < designStepOf(Field::T)) return why(kNotComputed, {"T"});
    const std::optional<double> period = readCheckNumber(periodText, separator);
    if (!period) return why(kNotANumber, {"T"});
    if (!(*period > 0)) return why(kNotAbove0, {"T"});
    if (!(dutyCycle > 0 && dutyCycle < 1)) return why(kNotBetween0And1, {"D"});
    if (!(primaryPeak > 0 && secondaryPeak > 0)) return why(kPeaksNotAbove0, {"Ipk", "Ispk"});
    return SwitchingPeriod{dutyCycle, primaryPeak, secondaryPeak, *period};
}

}  // namespace quenvar
