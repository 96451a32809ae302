// One switching period as the design checks describe it: the primary current ramps from 0 to Ipk
// while the switch conducts, for D·T; the secondary current then falls from Ispk to 0 over the
// rest of the period. The report and the checks window draw it.
#pragma once

#include <span>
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

// The words of the drawing, which the report and the checks window write in their language.
inline constexpr std::string_view kPeriodTitle = "One switching period";
inline constexpr std::string_view kPrimaryCurrentWords = "primary current ip: the switch conducts";
inline constexpr std::string_view kSecondaryCurrentWords =
    "secondary current is: the output diode conducts";

// The period that the checks' D, Ipk and Ispk and the field T describe, or why it cannot be drawn
// ("D has no value (not computed)", "T is not above 0"), in the language. T counts only where a
// design step computed it (computedSteps reaches its step).
std::variant<SwitchingPeriod, std::string> switchingPeriodOf(const CheckResults& checks,
                                                             std::string_view periodText,
                                                             char separator, int computedSteps,
                                                             Language language = Language::english);

// Every text of the drawing and of why it is not drawn that goes through translated().
std::span<const std::string_view> periodTexts() noexcept;

}  // namespace quenvar
