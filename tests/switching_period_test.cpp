// The switching period that the report, the checks window and the page draw: in the conduction
// mode that mode_low gives, from the checks' values, worked out here by hand from the waveform
// (Power Integrations AN-23, steps 9 and 15; AN-17) rather than from the code's route.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "quenvar/check_texts.h"
#include "quenvar/checks.h"
#include "quenvar/commands.h"
#include "quenvar/design_file.h"
#include "quenvar/design_session.h"
#include "quenvar/engineering_text.h"
#include "quenvar/fields.h"
#include "quenvar/switching_period.h"
#include "test_support.h"

namespace quenvar {
namespace {

using testing::DomainErrorLog;

// The worked example's DCVmin, Pin and T as count writes them; V' = DCVmin, as Vds_on is 0.
constexpr double kDcvMin = 93.5;
constexpr double kPin = 69.7674418604651;
constexpr double kPeriod = 1.53846153846154e-5;
constexpr double kMeanInput = kPin / kDcvMin;  // A, the mean input current at DCVmin

// A design: the texts and parameters given before count, or all 24 fields opened as a file with
// the worked example's results and this Lp in mH (no press since).
struct Design {
    std::vector<std::pair<Field, std::string>> texts;
    std::vector<std::pair<Parameter, std::string>> parameters;
    std::optional<std::string> openedWithLp;
};

// The session that holds it, pressed or opened.
void make(DesignSession& session, const Design& design) {
    for (const auto& [parameter, text] : design.parameters)
        session.setParameter(parameter, text);
    if (design.openedWithLp) {
        DomainErrorLog log;
        session.press(Command::count, log);
        DesignParse file;
        for (const FieldInfo& field : kFields)
            file.texts.push_back({field.id, std::string(session.text(field.id))});
        file.texts[indexOf(Field::Lp)].text = *design.openedWithLp;
        session.open(file);
        return;
    }
    for (const auto& [field, text] : design.texts)
        session.setText(field, text);
    DomainErrorLog log;
    session.press(Command::count, log);
}

std::variant<SwitchingPeriod, std::string> periodOf(const Design& design,
                                                    Language language = Language::english) {
    DesignSession session;
    make(session, design);
    return session.switchingPeriod(session.checks(), language);
}

struct ModeCase {
    const char* name;
    Design design;
    SwitchingPeriod expected;
};

void PrintTo(const ModeCase& c, std::ostream* out) {
    *out << c.name;
}

class PeriodInItsMode : public ::testing::TestWithParam<ModeCase> {};

// The checks' doubles and the fields' 15 digits stand a few parts in 10^15 from the exact values
// below, which the checks' route (mode_low, D_ccm, D, Ipk, Ispk) reaches only by rounding.
constexpr double kRelativeTolerance = 1e-12;

TEST_P(PeriodInItsMode, FollowsTheWaveformOfTheMode) {
    const ModeCase& c = GetParam();
    const auto drawn = periodOf(c.design);
    ASSERT_TRUE(std::holds_alternative<SwitchingPeriod>(drawn)) << std::get<std::string>(drawn);
    const SwitchingPeriod& period = std::get<SwitchingPeriod>(drawn);
    EXPECT_EQ(period.mode, c.expected.mode);
    const std::pair<const char*, std::pair<double, double>> values[] = {
        {"modeRatio", {period.modeRatio, c.expected.modeRatio}},
        {"dutyCycle", {period.dutyCycle, c.expected.dutyCycle}},
        {"resetFraction", {period.resetFraction, c.expected.resetFraction}},
        {"primaryValley", {period.primaryValley, c.expected.primaryValley}},
        {"primaryPeak", {period.primaryPeak, c.expected.primaryPeak}},
        {"secondaryPeak", {period.secondaryPeak, c.expected.secondaryPeak}},
        {"secondaryValley", {period.secondaryValley, c.expected.secondaryValley}},
        {"period", {period.period, c.expected.period}},
    };
    for (const auto& [name, pair] : values) {
        const auto [actual, expected] = pair;
        // A valley of 0 is exactly 0: the current starts from nothing.
        if (expected == 0)
            EXPECT_EQ(actual, 0) << name;
        else
            EXPECT_NEAR(actual, expected, std::abs(expected) * kRelativeTolerance) << name;
    }
}

// Discontinuous: count designs Lp for the boundary at D = n·Vo/(n·Vo + DCVmin) with
// n·(Vo + Vf) = DCVmin (Dmax = 0.5), so the switch conducts for Dd = D = Vo/(2·Vo + Vf) and the
// mean input current Pin/DCVmin is Ip·Dd/2. The secondary's reset, V'·Dd·T/Vor with Vor =
// DCVmin, takes Dd·T too; KDP is the off time over it, (1 − Dd)/Dd.
// Continuous: with Lp = 0.5 mH, D_ccm = Vor/(Vor + V') = 1/2, and the current rises by
// ΔI = V'·D_ccm·T/Lp = 93.5/65 A about its mean over the on time, 2·Pin/DCVmin: from
// 2·Pin/DCVmin − ΔI/2 to 2·Pin/DCVmin + ΔI/2; KRP = ΔI over the peak.
constexpr double kWorkedDuty = 12 / 24.4;  // 30/61
constexpr double kWorkedN = 7.54032258064516;
constexpr double kWorkedPeak = 2 * kMeanInput / kWorkedDuty;
constexpr double kVf30Duty = 12.0 / 54;  // 2/9
constexpr double kVf30N = 2.22619047619048;
constexpr double kVf30Peak = 2 * kMeanInput / kVf30Duty;
constexpr double kRipple = 93.5 / 65;
constexpr double kCcmPeak = 2 * kMeanInput + kRipple / 2;
constexpr double kCcmValley = 2 * kMeanInput - kRipple / 2;

INSTANTIATE_TEST_SUITE_P(
    Modes, PeriodInItsMode,
    ::testing::Values(ModeCase{"WorkedExampleDiscontinuous",
                               {},
                               {PeriodMode::discontinuous, (1 - kWorkedDuty) / kWorkedDuty,
                                kWorkedDuty, kWorkedDuty, 0, kWorkedPeak, kWorkedN* kWorkedPeak, 0,
                                kPeriod}},
                      // A long dead time: the reset ends at 4/9 of the period.
                      ModeCase{"Vf30Discontinuous",
                               {{{Field::Vf, "30"}}, {}, std::nullopt},
                               {PeriodMode::discontinuous, 3.5, kVf30Duty, kVf30Duty, 0, kVf30Peak,
                                kVf30N* kVf30Peak, 0, kPeriod}},
                      ModeCase{"LargerLpContinuous",
                               {{}, {}, "0.5"},
                               {PeriodMode::continuous, kRipple / kCcmPeak, 0.5, 0.5, kCcmValley,
                                kCcmPeak, kWorkedN* kCcmPeak, kWorkedN* kCcmValley, kPeriod}}),
    [](const ::testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.name); });

// Where mode_low has no value (count stopped before Lp), the triangles of the boundary that the
// checks D, Ipk and Ispk assume, with their very doubles.
TEST(SwitchingPeriod, WithoutModeLowTheBoundaryOfTheChecks) {
    const auto drawn = periodOf({{{Field::Bm, "x"}}, {}, std::nullopt});
    ASSERT_TRUE(std::holds_alternative<SwitchingPeriod>(drawn)) << std::get<std::string>(drawn);
    EXPECT_EQ(std::get<SwitchingPeriod>(drawn),
              (SwitchingPeriod{PeriodMode::boundary, 1, 0.4918032786885245, 1 - 0.4918032786885245,
                               0, 3.034448451685113, 22.880720180045003, 0, kPeriod}));
}

struct NotDrawnCase {
    const char* name;
    Design design;
    Language language;
    std::string why;
};

void PrintTo(const NotDrawnCase& c, std::ostream* out) {
    *out << c.name;
}

class PeriodNotDrawn : public ::testing::TestWithParam<NotDrawnCase> {};

TEST_P(PeriodNotDrawn, SaysWhy) {
    const NotDrawnCase& c = GetParam();
    const auto drawn = periodOf(c.design, c.language);
    ASSERT_TRUE(std::holds_alternative<std::string>(drawn));
    EXPECT_EQ(std::get<std::string>(drawn), c.why);
}

// A switch's drop at DCVmin leaves no voltage across the primary: mode_low is 0; above it, D_ccm
// leaves (0, 1) and mode_low turns negative. Neither mode can be drawn.
INSTANTIATE_TEST_SUITE_P(
    Reasons, PeriodNotDrawn,
    ::testing::Values(NotDrawnCase{"NoVoltageAcrossThePrimary",
                                   {{}, {{Parameter::Vds_on, "93.5"}}, std::nullopt},
                                   Language::english,
                                   "mode_low is not above 0"},
                      NotDrawnCase{"NoVoltageAcrossThePrimaryInChinese",
                                   {{}, {{Parameter::Vds_on, "93.5"}}, std::nullopt},
                                   Language::chinese,
                                   "mode_low 不大于 0"},
                      NotDrawnCase{"DropAboveTheInput",
                                   {{}, {{Parameter::Vds_on, "100"}}, std::nullopt},
                                   Language::english,
                                   "D_ccm is not between 0 and 1"},
                      NotDrawnCase{"StoppedBeforeD",
                                   {{{Field::Vf, ""}}, {}, std::nullopt},
                                   Language::english,
                                   "D has no value (not computed)"}),
    [](const ::testing::TestParamInfo<NotDrawnCase>& info) {
        return std::string(info.param.name);
    });

// The line that names the mode and the period in words, as the page and the checks window write
// them: four digits, the separator given. Values by hand: KDP = 31/30, Dd·T = (30/61)·15.385 µs
// = 7.566 µs, the reset's end at (60/61)·T = 15.13 µs; KRP = 1.4385/2.2116 = 0.6504, the
// valley 2.2116 − 1.4385 = 0.7731 A.
TEST(SwitchingPeriod, NamesItsModeAndSaysItInWords) {
    const struct {
        Design design;
        const char* line;
        const char* words;
    } cases[] = {
        {{},
         "at DCVmin: discontinuous conduction, KDP = 1,033",
         "Discontinuous conduction at DCVmin, KDP = 1,033: the primary current rises from 0 to "
         "3,034 A while the switch conducts, for Dd·T = 7,566 µs; the secondary current then "
         "falls from 22,88 A to 0 over the reset time, 7,566 µs, and no current flows from "
         "15,13 µs to the end of the period, T = 15,38 µs."},
        {{{}, {}, "0.5"},
         "at DCVmin: continuous conduction, KRP = 0,6504",
         "Continuous conduction at DCVmin, KRP = 0,6504: the primary current rises from 773,1 mA "
         "to 2,212 A while the switch conducts, for D_ccm·T = 7,692 µs; the secondary current "
         "then falls from 16,68 A to 5,83 A by the end of the period, T = 15,38 µs."},
        {{{{Field::Bm, "x"}}, {}, std::nullopt},
         "the boundary of the modes: mode_low has no value",
         "mode_low has no value (why), so the period is drawn at the boundary of the modes that "
         "D, Ipk and Ispk assume: the primary current rises from 0 to 3,034 A while the switch "
         "conducts, for D·T = 7,566 µs; the secondary current then falls from 22,88 A to 0 by "
         "the end of the period, T = 15,38 µs."},
    };
    for (const auto& c : cases) {
        const auto drawn = periodOf(c.design);
        ASSERT_TRUE(std::holds_alternative<SwitchingPeriod>(drawn));
        const SwitchingPeriod& period = std::get<SwitchingPeriod>(drawn);
        EXPECT_EQ(modeLine(period, ',', Language::english), c.line);
        EXPECT_EQ(periodInWords(period, "why", engineeringText, ',', Language::english), c.words);
    }
}

}  // namespace
}  // namespace quenvar
