#include "quenvar/switching_period.h"

#include <array>
#include <optional>

#include "quenvar/check_texts.h"
#include "quenvar/commands.h"

namespace quenvar {

std::variant<SwitchingPeriod, std::string> switchingPeriodOf(const CheckResults& checks,
                                                             std::string_view periodText,
                                                             char separator, int computedSteps,
                                                             Language language) {
    const auto words = [language](std::string_view english, std::string_view name = {}) {
        return filledInOrder(translated(english, language), {name});
    };
    std::array<double, 3> values{};
    const std::array<Check, 3> needed{Check::D, Check::Ipk, Check::Ispk};
    for (std::size_t i = 0; i < needed.size(); ++i) {
        const CheckResult& result = checks[indexOf(needed[i])];
        if (!result.value) {
            const std::string reason =
                language == Language::english ? reasonText(result) : reasonText(result, language);
            return filledInOrder(translated(kHasNoValue, language), {nameOf(needed[i]), reason});
        }
        values[i] = *result.value;
    }
    const auto [dutyCycle, primaryPeak, secondaryPeak] = values;
    if (computedSteps < designStepOf(Field::T)) return words(kPeriodNotComputed);
    const std::optional<double> period = readCheckNumber(periodText, separator);
    if (!period) return words(kIsNotANumber, nameOf(Field::T));
    if (!(*period > 0)) return words(kIsNotAboveZero, nameOf(Field::T));
    if (!(dutyCycle > 0 && dutyCycle < 1)) return words(kDutyCycleOutside);
    if (!(primaryPeak > 0 && secondaryPeak > 0)) return words(kPeaksNotAboveZero);
    return SwitchingPeriod{dutyCycle, primaryPeak, secondaryPeak, *period};
}

}  // namespace quenvar
