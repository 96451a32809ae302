// One switching period as the design checks describe it: the primary current ramps from 0 to Ipk
// while the switch conducts, for D·T; the secondary current then falls from Ispk to 0 over the
// rest of the period. The report and the checks window draw it.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <variant>

#include "quenvar/checks.h"
#include "quenvar/language.h"

namespace quenvar {

// In the units of the checks and of the field T.
struct SwitchingPeriod {
    double dutyCycle;      // D
    double primaryPeak;    // Ipk, A
    double secondaryPeak;  // Ispk, A
    double period;         // T, s

    bool operator==(const SwitchingPeriod&) const = default;
};

// Why a period cannot be drawn, in the words that translated() gives in either language: the
// name of a check or field for each "{}", and the check's reason.
inline constexpr std::string_view kHasNoValue = "{} has no value ({})";
inline constexpr std::string_view kPeriodNotComputed = "T was not computed";
inline constexpr std::string_view kIsNotANumber = "{} is not a number";
inline constexpr std::string_view kIsNotAboveZero = "{} is not above 0";
inline constexpr std::string_view kDutyCycleOutside = "D is not between 0 and 1";
inline constexpr std::string_view kPeaksNotAboveZero = "Ipk and Ispk are not both above 0";
inline constexpr std::array<std::string_view, 6> kPeriodReasons{
    kHasNoValue,     kPeriodNotComputed, kIsNotANumber,
    kIsNotAboveZero, kDutyCycleOutside,  kPeaksNotAboveZero};

// The period that the checks' D, Ipk and Ispk and the field T describe, or why it cannot be drawn
// ("D has no value (not computed)", "T is not above 0") in the language: in English with the
// documents' own reason of the check, in Chinese with the catalogue's. T counts only where a
// design step computed it (computedSteps reaches its step).
std::variant<SwitchingPeriod, std::string> switchingPeriodOf(const CheckResults& checks,
                                                             std::string_view periodText,
                                                             char separator, int computedSteps,
                                                             Language language);

}  // namespace quenvar
