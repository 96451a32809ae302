// One switching period at DCVmin in the conduction mode that the check mode_low gives (Power
// Integrations AN-23, steps 9 and 15; AN-17, current waveform shape parameters):
// - continuous (mode_low ≤ 1, its KRP): the primary current rises from a valley to its peak while
//   the switch conducts, for D_ccm·T; the secondary current then steps to n times that peak and
//   falls to n times the valley by the end of the period;
// - discontinuous (mode_low > 1, its KDP): the primary current rises from 0, for Dd·T; the
//   secondary current falls from n times the peak to 0 over the reset time, and no current flows
//   for the rest of the period;
// - where mode_low has no value, the triangles of the boundary that the checks D, Ipk and Ispk
//   assume: from 0 to Ipk for D·T, then from Ispk to 0 over the rest of the period.
// The report, the checks window and the page draw it and say it in words.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "quenvar/checks.h"
#include "quenvar/language.h"

namespace quenvar {

enum class PeriodMode : std::uint8_t {
    boundary,       // mode_low has no value: the checks' D, Ipk and Ispk
    continuous,     // mode_low ≤ 1, KRP
    discontinuous,  // mode_low > 1, KDP
};

// In the units of the checks and of the field T.
struct SwitchingPeriod {
    PeriodMode mode;
    double modeRatio;  // KRP or KDP, mode_low's value; 1 at the boundary, where both are 1
    double dutyCycle;  // the switch conducts for dutyCycle·T: D_ccm, Dd, or D at the boundary
    // The output diode then conducts for resetFraction·T: 1 − dutyCycle, except in discontinuous
    // conduction, where the period ends with a dead time.
    double resetFraction;
    double primaryValley;    // ip at turn-on, A
    double primaryPeak;      // ip at turn-off, A
    double secondaryPeak;    // is at turn-off, A
    double secondaryValley;  // is at the end of the reset, A
    double period;           // T, s

    bool operator==(const SwitchingPeriod&) const = default;
};

// The words of the drawing, which the report and the checks window write in their language.
inline constexpr std::string_view kPeriodTitle = "One switching period";
inline constexpr std::string_view kPrimaryCurrentWords = "primary current ip: the switch conducts";
inline constexpr std::string_view kSecondaryCurrentWords =
    "secondary current is: the output diode conducts";
// The labels of the drawn currents and of the end of the reset, "{}" for a value with its unit.
// Named ip and is so that they are not taken for the checks' Ipk and Ispk, the boundary's.
inline constexpr std::string_view kPrimaryPeakLabel = "ip peak = {}";
inline constexpr std::string_view kPrimaryValleyLabel = "ip valley = {}";
inline constexpr std::string_view kSecondaryPeakLabel = "is peak = {}";
inline constexpr std::string_view kSecondaryValleyLabel = "is valley = {}";
inline constexpr std::string_view kResetEndLabel = "reset ends at {}";

// The period that the checks and the field T describe, or why it cannot be drawn ("D has no
// value (not computed)", "T is not above 0"), in the language. T counts only where a design step
// computed it (computedSteps reaches its step).
std::variant<SwitchingPeriod, std::string> switchingPeriodOf(const CheckResults& checks,
                                                             std::string_view periodText,
                                                             char separator, int computedSteps,
                                                             Language language = Language::english);

// The name of the duty cycle that the switch conducts for: "D_ccm", "Dd" or "D".
std::string_view dutyCycleName(const SwitchingPeriod& period) noexcept;

// The line of the drawing that names the mode ("at DCVmin: discontinuous conduction, KDP =
// 1.033"), its ratio in an engineer's digits, in the language.
std::string modeLine(const SwitchingPeriod& period, char separator, Language language);

// The period in words, for those who do not see its drawing and under the report's drawing: the
// mode and its ratio, the currents and the times, each number written by write in the separator;
// at the boundary, why mode_low has none (its reason, in the language).
std::string periodInWords(const SwitchingPeriod& period, std::string_view whyNoMode,
                          NumberWriter write, char separator, Language language);

// Every text of the drawing, of its words and of why it is not drawn that goes through
// translated().
std::span<const std::string_view> periodTexts() noexcept;

}  // namespace quenvar
