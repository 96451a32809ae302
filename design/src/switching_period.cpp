#include "quenvar/switching_period.h"

#include <array>
#include <optional>

#include "quenvar/check_texts.h"
#include "quenvar/commands.h"
#include "quenvar/engineering_text.h"

namespace quenvar {

namespace {

// Why the period is not drawn; the names stay as they are.
constexpr std::string_view kHasNoValue = "{} has no value ({})";
constexpr std::string_view kNotComputed = "{} was not computed";
constexpr std::string_view kNotANumber = "{} is not a number";
constexpr std::string_view kNotAbove0 = "{} is not above 0";
constexpr std::string_view kNotBetween0And1 = "{} is not between 0 and 1";
constexpr std::string_view kPeaksNotAbove0 = "{} and {} are not both above 0";

// The drawing's line that names the mode: mode_low's words for its range, and its value.
constexpr std::string_view kModeAtDcvMin = "at DCVmin: {} = {}";
constexpr std::string_view kBoundaryModeLine = "the boundary of the modes: mode_low has no value";

// The period in words, each "{}" a number with its unit, in the order they are named.
constexpr std::string_view kContinuousInWords =
    "Continuous conduction at DCVmin, KRP = {}: the primary current rises from {} to {} while "
    "the switch conducts, for D_ccm·T = {}; the secondary current then falls from {} to {} by "
    "the end of the period, T = {}.";
constexpr std::string_view kDiscontinuousInWords =
    "Discontinuous conduction at DCVmin, KDP = {}: the primary current rises from 0 to {} while "
    "the switch conducts, for Dd·T = {}; the secondary current then falls from {} to 0 over the "
    "reset time, {}, and no current flows from {} to the end of the period, T = {}.";
constexpr std::string_view kBoundaryInWords =
    "mode_low has no value ({}), so the period is drawn at the boundary of the modes that D, Ipk "
    "and Ispk assume: the primary current rises from 0 to {} while the switch conducts, for D·T "
    "= {}; the secondary current then falls from {} to 0 by the end of the period, T = {}.";

constexpr std::array<std::string_view, 19> kPeriodTexts{
    kPeriodTitle,          kPrimaryCurrentWords, kSecondaryCurrentWords,
    kPrimaryPeakLabel,     kPrimaryValleyLabel,  kSecondaryPeakLabel,
    kSecondaryValleyLabel, kResetEndLabel,       kHasNoValue,
    kNotComputed,          kNotANumber,          kNotAbove0,
    kNotBetween0And1,      kPeaksNotAbove0,      kModeAtDcvMin,
    kBoundaryModeLine,     kContinuousInWords,   kDiscontinuousInWords,
    kBoundaryInWords};

// What the checks give a period from: at DCVmin, in A.
struct PeriodInputs {
    double meanInputCurrent;  // Pin/DCVmin
    double turnsRatio;        // n
    double period;            // T, s
};

// Continuous conduction at KRP (AN-23, step 15): the primary's peak is IAVG / ((1 − KRP/2)·D),
// its valley (1 − KRP) of it, with IAVG the mean input current and D that of D_ccm (AN-17:
// VOR / (VOR + VMIN − VDS)); the secondary carries n times the primary's current at each edge.
SwitchingPeriod continuousPeriod(const PeriodInputs& in, double krp, double duty) {
    const double peak = in.meanInputCurrent / ((1 - krp / 2) * duty);
    const double valley = peak * (1 - krp);
    return {.mode = PeriodMode::continuous,
            .modeRatio = krp,
            .dutyCycle = duty,
            .resetFraction = 1 - duty,
            .primaryValley = valley,
            .primaryPeak = peak,
            .secondaryPeak = in.turnsRatio * peak,
            .secondaryValley = in.turnsRatio * valley,
            .period = in.period};
}

// Discontinuous conduction at KDP (AN-23, step 9): KDP = (1 − D)·VOR / (V'·D), the off time over
// the reset time, solved for the duty cycle with r = V'/VOR. The primary rises from 0, so its
// mean over the period is peak·D/2; the secondary falls to 0 over the reset time, (1 − D)·T/KDP.
SwitchingPeriod discontinuousPeriod(const PeriodInputs& in, double kdp, double r) {
    const double duty = 1 / (1 + kdp * r);
    const double peak = 2 * in.meanInputCurrent / duty;
    return {.mode = PeriodMode::discontinuous,
            .modeRatio = kdp,
            .dutyCycle = duty,
            .resetFraction = (1 - duty) / kdp,
            .primaryValley = 0,
            .primaryPeak = peak,
            .secondaryPeak = in.turnsRatio * peak,
            .secondaryValley = 0,
            .period = in.period};
}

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
    const auto noValue = [&](Check check) {
        return why(kHasNoValue,
                   {nameOf(check), documentReasonText(checks[indexOf(check)], language)});
    };
    std::array<double, 3> values{};
    const std::array<Check, 3> needed{Check::D, Check::Ipk, Check::Ispk};
    for (std::size_t i = 0; i < needed.size(); ++i) {
        const CheckResult& result = checks[indexOf(needed[i])];
        if (!result.value) return noValue(needed[i]);
        values[i] = *result.value;
    }
    const auto [dutyCycle, primaryPeak, secondaryPeak] = values;
    if (computedSteps < designStepOf(Field::T)) return why(kNotComputed, {"T"});
    const std::optional<double> period = readCheckNumber(periodText, separator);
    if (!period) return why(kNotANumber, {"T"});
    if (!(*period > 0)) return why(kNotAbove0, {"T"});
    if (!(dutyCycle > 0 && dutyCycle < 1)) return why(kNotBetween0And1, {"D"});
    if (!(primaryPeak > 0 && secondaryPeak > 0)) return why(kPeaksNotAbove0, {"Ipk", "Ispk"});

    const std::optional<double> mode = checks[indexOf(Check::mode_low)].value;
    if (!mode) {
        return SwitchingPeriod{.mode = PeriodMode::boundary,
                               .modeRatio = kBoundaryMode,
                               .dutyCycle = dutyCycle,
                               .resetFraction = 1 - dutyCycle,
                               .primaryValley = 0,
                               .primaryPeak = primaryPeak,
                               .secondaryPeak = secondaryPeak,
                               .secondaryValley = 0,
                               .period = *period};
    }
    const std::optional<double> continuousDuty = checks[indexOf(Check::D_ccm)].value;
    if (!continuousDuty) return noValue(Check::D_ccm);
    if (!(*continuousDuty > 0 && *continuousDuty < 1)) return why(kNotBetween0And1, {"D_ccm"});
    if (!(*mode > 0)) return why(kNotAbove0, {"mode_low"});
    // Ipk = 2·Pin / (DCVmin·D) (AN-23, step 8) gives the mean input current as Ipk·D/2, and
    // Ispk = n·Ipk (AN-23, step 19A) the turns ratio.
    const PeriodInputs in{primaryPeak * dutyCycle / 2, secondaryPeak / primaryPeak, *period};
    if (*mode <= kBoundaryMode) return continuousPeriod(in, *mode, *continuousDuty);
    // V'/VOR from D_ccm = VOR / (VOR + V') (AN-17).
    const double r = (1 - *continuousDuty) / *continuousDuty;
    return discontinuousPeriod(in, *mode, r);
}

std::string_view dutyCycleName(const SwitchingPeriod& period) noexcept {
    constexpr std::array<std::string_view, 3> kNames{"D", "D_ccm", "Dd"};
    return kNames[static_cast<std::size_t>(period.mode)];
}

std::string modeLine(const SwitchingPeriod& period, char separator, Language language) {
    if (period.mode == PeriodMode::boundary)
        return std::string(translated(kBoundaryModeLine, language));
    // mode_low's own words for the range its value lies in.
    const VerdictRule& rule = infoOf(Check::mode_low).rule;
    const std::string_view words = rule.bands[period.mode == PeriodMode::continuous ? 0 : 1].reason;
    return filledIn(
        translated(kModeAtDcvMin, language),
        {translated(words, language), engineeringText(period.modeRatio, "", separator)});
}

std::string periodInWords(const SwitchingPeriod& period, std::string_view whyNoMode,
                          NumberWriter write, char separator, Language language) {
    const auto amperes = [&](double value) { return write(value, "A", separator); };
    const auto seconds = [&](double fraction) {
        return write(fraction * period.period, "s", separator);
    };
    const std::string ratio = write(period.modeRatio, "", separator);
    const std::string whole = seconds(1);
    switch (period.mode) {
        case PeriodMode::continuous:
            return filledIn(translated(kContinuousInWords, language),
                            {ratio, amperes(period.primaryValley), amperes(period.primaryPeak),
                             seconds(period.dutyCycle), amperes(period.secondaryPeak),
                             amperes(period.secondaryValley), whole});
        case PeriodMode::discontinuous:
            return filledIn(translated(kDiscontinuousInWords, language),
                            {ratio, amperes(period.primaryPeak), seconds(period.dutyCycle),
                             amperes(period.secondaryPeak), seconds(period.resetFraction),
                             seconds(period.dutyCycle + period.resetFraction), whole});
        case PeriodMode::boundary:
            break;
    }
    return filledIn(translated(kBoundaryInWords, language),
                    {whyNoMode, amperes(period.primaryPeak), seconds(period.dutyCycle),
                     amperes(period.secondaryPeak), whole});
}

}  // namespace quenvar
