// Design checks: what an engineer verifies after the ten design results (currents, voltage
// stresses, peak flux, gap, skin depth, wire), each computed in double from the field texts, with
// its formula, source and verdict. A table, as the step table is: the help, the reports, the
// batch and the page read the facts of a check from its row.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "quenvar/check_parameters.h"
#include "quenvar/fields.h"
#include "quenvar/language.h"
#include "quenvar/named_table.h"
#include "quenvar/number_text.h"
#include "quenvar/shortest_text.h"

namespace quenvar {

// In the order of the table: the checks of the given conditions first, as a typing mistake there
// explains the warnings below it; then the checks of the design in the order they build on each
// other.
enum class Check : std::uint8_t {
    in_efficiency,
    in_f,
    in_Ae,
    core_Ae,
    in_Ae_core,
    in_Bm,
    in_Dmax,
    in_ACVmin,
    in_ACVmax,
    in_Vo,
    in_Io,
    in_Vf,
    D,
    Ipk,
    Iprms,
    Ispk,
    Isrms,
    Vor,
    DCVhigh,
    Vds,
    Vrr,
    Bpk,
    AL,
    gap,
    delta,
    Dp_delta,
    Ds_delta,
    Jp,
    Js,
    Dp_IEC,
    Ds_IEC,
    Dp_AWG,
    Ds_AWG,
    litz_d,
    litz_p,
    litz_s,
    litz_AWG,
    Dhigh,
    ton_min,
    Ku,
    Pcu,
    Ns_whole,
    Np_whole,
    Bpk_whole,
    AL_whole,
    gap_whole,
    Pcu_whole,
    D_ccm,
    Ipk_ccm,
    Ipr_ripple,
    Ipr_rms,
    Ispk_ccm,
    Isr_rms,
    Isr_ripple,
    Ipr_rms_lim,
    Isr_rms_lim,
    mode_low,
    mode_high,
    Np_min,
    Np_ratio,
    Lp_prop,
    Np_min_prop,
    Ns_prop,
    Np_prop,
    AL_prop,
    Bpk_prop,
    dB_prop,
    Fring,
    gap_prop,
    gap_leg,
    Dp_prop,
    Ds_prop,
    Dp_ins,
    Ds_ins,
    layers_p,
    layers_s,
    Ku_ins,
    Pcore,
    Pcu_dc_p,
    Pcu_ac_p,
    Pcu_dc_s,
    Pcu_ac_s,
    P_budget,
    Ptotal,
    Rth_Ve,
    dT,
    Tcore_est,
};

enum class Verdict : std::uint8_t { ok, warn, fail, info, notAvailable };

constexpr std::string_view nameOf(Verdict verdict) noexcept {
    constexpr std::array<std::string_view, 5> kNames{"ok", "warn", "fail", "info", "n/a"};
    return kNames[static_cast<std::size_t>(verdict)];
}

// A number that a verdict is decided against: a constant, or the value of a field, a parameter or
// an earlier check (a parameter's or a check's times a factor), as the design in hand gives it.
struct Threshold {
    enum class Of : std::uint8_t { number, field, parameter, check };
    Of of = Of::number;
    double number = 0;  // the constant, or the factor of a parameter's or a check's value
    Field field = Field::ACVmin;
    Parameter parameter = Parameter::Bsat;
    Check check = Check::in_efficiency;
};

constexpr Threshold atNumber(double number) noexcept {
    return {Threshold::Of::number, number};
}
constexpr Threshold atField(Field field) noexcept {
    return {Threshold::Of::field, 1, field};
}
constexpr Threshold atParameter(Parameter parameter, double factor = 1) noexcept {
    return {Threshold::Of::parameter, factor, Field::ACVmin, parameter};
}
constexpr Threshold atCheck(Check check, double factor = 1) noexcept {
    return {Threshold::Of::check, factor, Field::ACVmin, Parameter::Bsat, check};
}

enum class Comparison : std::uint8_t { above, atOrAbove, below, atOrBelow };

// A verdict that holds beyond a threshold, and why.
struct Band {
    Verdict verdict;
    Comparison comparison;
    Threshold threshold;
    std::string_view reason;  // a "{}" stands for the threshold's name; an info band's mode word
};

// What a value must be for any design to have it: a current, a power, a flux below zero, fewer
// than one turn, a duty cycle outside (0, 1) fail, whatever the rest of the rule says.
enum class Domain : std::uint8_t {
    any,
    positive,  // fail ≤ 0
    turns,     // fail < 1
    fraction,  // fail outside (0, 1)
};

// Why a value outside its domain fails, in the order of Domain from positive on.
inline constexpr std::array<std::string_view, 3> kDomainReasons{
    "impossible: not above 0", "impossible: fewer than one turn", "impossible: outside (0, 1)"};

// A unit that a value beyond a plausible range was likely typed in, and how many of it make the
// field's unit ("mT", 1000).
struct ProbableUnit {
    double perFieldUnit = 0;  // 0: none
    std::string_view name;
};

// How a check's value is judged. Its rule text, the limit text with the design's numbers and the
// reason of a warning or a failure are all made from these numbers and names (checks.cpp).
struct VerdictRule {
    enum class Kind : std::uint8_t {
        information,  // info: the value is for reading
        plausible,    // ok within a range, else warn (or fail): a typing mistake is likely
        rating,       // against a part's rating: ok up to a margin of it, warn up to it, then fail
        bands,        // the first band that the value lies in gives the verdict, else ok
    };
    Kind kind = Kind::information;
    Domain domain = Domain::any;  // tried first, for every kind
    // plausible: the range's ends, each there or not, and closed or open; what was likely meant,
    // the verdict outside, and the units that a value above the range was likely typed in.
    std::optional<Threshold> low, high;
    bool lowClosed = false, highClosed = false;
    std::string_view probablyMeant;
    Verdict outside = Verdict::warn;
    std::array<ProbableUnit, 2> units{};
    // rating: the part's rating, a parameter without default, and the margin below it, a number
    // or a parameter's value.
    Parameter rating = Parameter::BVdss;
    double margin = 0;
    std::optional<Parameter> marginParameter;
    // bands, in the order they are tried, and the verdict where none holds.
    std::array<Band, 3> bands{};
    std::size_t bandCount = 0;
    Verdict otherwise = Verdict::ok;
    std::string_view otherwiseReason;
};

constexpr VerdictRule informationOnly() noexcept {
    return {};
}
constexpr VerdictRule plausibleRange(std::optional<Threshold> low, bool lowClosed,
                                     std::optional<Threshold> high, bool highClosed,
                                     std::string_view probablyMeant) noexcept {
    VerdictRule rule;
    rule.kind = VerdictRule::Kind::plausible;
    rule.low = low;
    rule.lowClosed = lowClosed;
    rule.high = high;
    rule.highClosed = highClosed;
    rule.probablyMeant = probablyMeant;
    return rule;
}
// A range outside which no design exists: fail rather than warn.
constexpr VerdictRule possibleRange(std::optional<Threshold> low, bool lowClosed,
                                    std::optional<Threshold> high, bool highClosed,
                                    std::string_view probablyMeant) noexcept {
    VerdictRule rule = plausibleRange(low, lowClosed, high, highClosed, probablyMeant);
    rule.outside = Verdict::fail;
    return rule;
}
// The rule with the units that a value above its range was likely typed in, tried in order.
constexpr VerdictRule typedIn(VerdictRule rule, ProbableUnit first,
                              ProbableUnit second = {}) noexcept {
    rule.units = {first, second};
    return rule;
}
// The rule, failing first outside a domain.
constexpr VerdictRule within(Domain domain, VerdictRule rule) noexcept {
    rule.domain = domain;
    return rule;
}
// Against a voltage rating: within 90 % of it ok, up to it warn, above it fail.
inline constexpr double kRatingMargin = 0.9;
constexpr VerdictRule againstRating(Parameter rating) noexcept {
    VerdictRule rule;
    rule.kind = VerdictRule::Kind::rating;
    rule.rating = rating;
    rule.margin = kRatingMargin;
    return rule;
}
// The same with the margin a parameter's value.
constexpr VerdictRule againstRating(Parameter rating, Parameter margin) noexcept {
    VerdictRule rule = againstRating(rating);
    rule.marginParameter = margin;
    return rule;
}
constexpr VerdictRule inBands(Band first) noexcept {
    VerdictRule rule;
    rule.kind = VerdictRule::Kind::bands;
    rule.bands = {first, {}, {}};
    rule.bandCount = 1;
    return rule;
}
constexpr VerdictRule inBands(Band first, Band second) noexcept {
    VerdictRule rule = inBands(first);
    rule.bands[1] = second;
    rule.bandCount = 2;
    return rule;
}
constexpr VerdictRule inBands(Band first, Band second, Band third) noexcept {
    VerdictRule rule = inBands(first, second);
    rule.bands[2] = third;
    rule.bandCount = 3;
    return rule;
}
// A value to read whose range names what it is: info in each band, with the band's words as
// its reason, and otherwise's words between them.
constexpr VerdictRule namedRanges(Band first, Band second, std::string_view otherwise) noexcept {
    VerdictRule rule = inBands(first, second);
    rule.otherwise = Verdict::info;
    rule.otherwiseReason = otherwise;
    return rule;
}

// What a check reports beside its value when it has none: a text with a "{}" for the name of the
// field, parameter or check that it is about.
struct Reason {
    std::string_view pattern;  // empty: no reason
    std::string_view name{};
};

// How a check's value is shown: a number, or the name of an AWG gauge (the value is then the
// gauge's place in wire::kAwgSizes).
enum class CheckValueKind : std::uint8_t { number, gauge };

struct CheckInfo {
    Check id;
    std::string_view name;
    std::string_view meaning;  // in English, lower case
    std::string_view unit;
    std::string_view formula;  // in the notation of checkNotation(), evaluated as written
    std::string_view source;   // title and section
    VerdictRule rule;
    // When the check has no value although its inputs have ("n/a above 5.00"); empty for none.
    std::string_view notAvailableRule = {};
    CheckValueKind kind = CheckValueKind::number;
};

// The numbers of the verdict rules that are not the design's own.
inline constexpr double kCoreAreaLow = 0.99;  // a typed Ae within 1 % of the chosen core's
inline constexpr double kCoreAreaHigh = 1.01;
// Power Integrations AN-18, Transformer Gapping: gaps below 0.051 mm (0.002 in) are hard to hold.
inline constexpr double kThinnestGapMillimetres = 0.051;
// Power Integrations AN-23, step 18: a gap above 0.1 mm ensures manufacturability.
inline constexpr double kThinGapMillimetres = 0.1;
inline constexpr double kMostSkinDepths = 2;
inline constexpr double kFullestWindow = 0.3;  // Erickson: 0.25 to 0.3 for off-line transformers
// Layers of insulated wire that fill more than the window cannot be wound.
inline constexpr double kFullWindow = 1;
// IEC 60038, standard voltages: low voltage ends at 1000 V a.c.
inline constexpr double kHighestMainsVolts = 1000;
inline constexpr double kHighestOutputVolts = 1000;
inline constexpr double kHighestOutputAmperes = 100;
// The budget of the transformer: half the loss that the efficiency allows, the rest being the
// switch's, the diode's, the clamp's and the capacitors'.
inline constexpr double kTransformerShareOfLoss = 0.5;
// Where the ripple ratio and the ratio of off-time to reset time meet: the boundary of
// continuous and discontinuous conduction (AN-23, steps 9 and 15).
inline constexpr double kBoundaryMode = 1;

// The units that typed values are most often meant in, beside the fields' own.
inline constexpr ProbableUnit kPercent{100, "%"};
inline constexpr ProbableUnit kHertz{1000, "Hz"};
inline constexpr ProbableUnit kSquareMillimetres{100, "mm²"};
inline constexpr ProbableUnit kMillitesla{1000, "mT"};
inline constexpr ProbableUnit kGauss{10000, "G"};
inline constexpr ProbableUnit kMilliampere{1000, "mA"};
inline constexpr ProbableUnit kMillivolt{1000, "mV"};

// clang-format off
inline constexpr std::array<CheckInfo, 87> kChecks{{
    {Check::in_efficiency, "in_efficiency", "efficiency typed as a fraction", infoOf(Field::efficiency).unit,
     "efficiency", "the unit of the field",
     within(Domain::positive, typedIn(plausibleRange(atNumber(0), false, atNumber(1), true, "a fraction: 0.86, not 86"), kPercent))},
    {Check::in_f, "in_f", "operating frequency typed in kHz", infoOf(Field::f).unit,
     "f", "the unit of the field",
     within(Domain::positive, typedIn(plausibleRange(atNumber(1), true, atNumber(2000), true, "in kHz: 65, not 65000"), kHertz))},
    {Check::in_Ae, "in_Ae", "core effective area typed in cm²", infoOf(Field::Ae).unit,
     "Ae", "the unit of the field",
     within(Domain::positive, typedIn(plausibleRange(atNumber(0.01), true, atNumber(50), true, "cm², not mm²"), kSquareMillimetres))},
    {Check::core_Ae, "core_Ae", "effective area of the chosen core", infoOf(Field::Ae).unit,
     "Ae of the core ÷ 100 (mm² to cm²)",
     "the core's data sheet, or its dimensions by IEC 60205 (data/SOURCES.md)",
     informationOnly()},
    {Check::in_Ae_core, "in_Ae_core", "core effective area as the chosen core's", infoOf(Field::Ae).unit,
     "Ae", "the chosen core's data; within 1 % of it, as a core's tolerance and the rounding of its data",
     plausibleRange(atCheck(Check::core_Ae, kCoreAreaLow), true, atCheck(Check::core_Ae, kCoreAreaHigh), true,
                    "not the chosen core's Ae")},
    {Check::in_Bm, "in_Bm", "working flux density typed in T", infoOf(Field::Bm).unit,
     "Bm", "the unit of the field; Infineon DN 2013-01, step 5 (ferrite saturates near 0.4 T)",
     within(Domain::positive, typedIn(plausibleRange(atNumber(0.01), true, atNumber(1), true, "in T: 0.2, not 200 (mT)"), kMillitesla, kGauss))},
    {Check::in_Dmax, "in_Dmax", "maximum duty cycle typed as a fraction", infoOf(Field::Dmax).unit,
     "Dmax", "the unit of the field; a duty cycle lies between 0 and 1",
     typedIn(possibleRange(atNumber(0), false, atNumber(1), false, "a fraction: 0.5, not 50"), kPercent)},
    {Check::in_ACVmin, "in_ACVmin", "minimum AC input voltage not above the maximum", infoOf(Field::ACVmin).unit,
     "ACVmin", "the meaning of the fields",
     within(Domain::positive, plausibleRange(std::nullopt, false, atField(Field::ACVmax), true, "ACVmin and ACVmax swapped"))},
    {Check::in_ACVmax, "in_ACVmax", "maximum AC input voltage typed in V", infoOf(Field::ACVmax).unit,
     "ACVmax", "the unit of the field; IEC 60038, standard voltages (low voltage up to 1000 V a.c.)",
     within(Domain::positive, typedIn(plausibleRange(std::nullopt, false, atNumber(kHighestMainsVolts), true, "an RMS mains voltage in V: 265"), kMillivolt))},
    {Check::in_Vo, "in_Vo", "output voltage typed in V", infoOf(Field::Vo).unit,
     "Vo", "the unit of the field",
     within(Domain::positive, typedIn(plausibleRange(std::nullopt, false, atNumber(kHighestOutputVolts), true, "in V: 12, not 12000 (mV)"), kMillivolt))},
    {Check::in_Io, "in_Io", "output current typed in A", infoOf(Field::Io).unit,
     "Io", "the unit of the field",
     within(Domain::positive, typedIn(plausibleRange(std::nullopt, false, atNumber(kHighestOutputAmperes), true, "in A: 5, not 5000 (mA)"), kMilliampere))},
    {Check::in_Vf, "in_Vf", "output diode forward drop not negative", infoOf(Field::Vf).unit,
     "Vf", "the meaning of the field",
     plausibleRange(atNumber(0), true, std::nullopt, false, "a drop: 0.4, not -0.4")},

    {Check::D, "D", "duty cycle at DCVmin, full load", "1",
     "n·Vo / (n·Vo + DCVmin)",
     "onsemi AN-4137, Design Guidelines for Off-line Flyback Converters Using FPS, step 3 "
     "(maximum duty ratio); TI SLVAFK6, flyback converter application brief, equation 1",
     within(Domain::fraction, informationOnly())},
    {Check::Ipk, "Ipk", "primary peak current", "A",
     "2·Pin / (DCVmin·D)",
     "Power Integrations AN-23, TinySwitch flyback design procedure, step 8 "
     "(DMAX = 2·PO / (η·VMIN·IP), solved for IP)",
     within(Domain::positive, informationOnly())},
    {Check::Iprms, "Iprms", "primary RMS current", "A",
     "Ipk·√(D/3)",
     "Power Integrations AN-23, step 19A (discontinuous mode, IRMS = I'P·√(DMAX/3))",
     within(Domain::positive, informationOnly())},
    {Check::Ispk, "Ispk", "secondary peak current", "A",
     "n·Ipk",
     "Power Integrations AN-23, step 19A (ISP = I'P·NP/NS)",
     within(Domain::positive, informationOnly())},
    {Check::Isrms, "Isrms", "secondary RMS current", "A",
     "Ispk·√((1 − D)/3)",
     "Power Integrations AN-23, step 19A (discontinuous mode at the boundary, KDP = 1)",
     within(Domain::positive, informationOnly())},
    {Check::Vor, "Vor", "reflected output voltage", "V",
     "n·(Vo + Vf)",
     "Power Integrations AN-23, step 18 (NP/NS = VOR / (VO + VD)); TI SLVAFK6, equation 2",
     within(Domain::positive, informationOnly())},
    {Check::DCVhigh, "DCVhigh", "DC input at the peak of ACVmax (the first cut takes 1.4·ACVmax)", "V",
     "√2·ACVmax",
     "Power Integrations AN-23, step 5 (VMAX = √2·VACMAX); AN-17, DC input voltage parameters "
     "(265 VAC gives 375 V)",
     within(Domain::positive, informationOnly())},
    {Check::Vds, "Vds", "switch drain voltage with the leakage spike", "V",
     "DCVhigh + Vor·(1 + kspike)",
     "TI SLVAFK6, equation 2 and the leakage-inductance overshoot of 50 % of the reflected "
     "voltage; onsemi AN-4137, step 3 (Vds = VDCmax + VRO, plus the spike)",
     againstRating(Parameter::BVdss)},
    {Check::Vrr, "Vrr", "output diode reverse voltage", "V",
     "Vo + DCVhigh/n",
     "Power Integrations AN-23, step 6 (PIV from VMAX and VOR, at most 80 % of the diode's VR); "
     "TI SLVAFK6, equation 3",
     againstRating(Parameter::VRRM, Parameter::kVRRM)},
    {Check::Bpk, "Bpk", "peak flux density", "T",
     "Lh·Ilim / (Np·Aem)",
     "onsemi AN-4137, step 6 (Np ≥ Lm·Ilim / (Bsat·Ae)); Infineon DN 2013-01, Design Guide for "
     "Off-line Fixed Frequency DCM Flyback Converter, step 5 (Bmax must stay below Bsat)",
     within(Domain::positive,
            inBands({Verdict::fail, Comparison::above, atParameter(Parameter::Bsat), "above {}: the core saturates"},
                    {Verdict::warn, Comparison::above, atField(Field::Bm), "above {}"}))},
    {Check::AL, "AL", "inductance factor", "nH",
     "Lp·10⁶ / Np²",
     "Power Integrations AN-18, TOPSwitch Flyback Transformer Construction Guide, Transformer "
     "Gapping (cores are gapped to an AL value)",
     within(Domain::positive, informationOnly())},
    {Check::gap, "gap", "air gap, fringing neglected", "mm",
     "μ0·Aem·(Np²/Lh − 1/(AL0·10⁻⁹))·1000; the AL0 term only when given",
     "Power Integrations AN-23, step 18 (Lg = 40π·Ae·(NP²/(1000·LP) − 1/AL), larger than 0.1 mm "
     "to ensure manufacturability); AN-18, Transformer Gapping (gaps below 0.051 mm are hard to "
     "hold); Erickson and Maksimović, Fundamentals of Power Electronics, Basic Magnetics Theory, "
     "magnetic circuits",
     inBands({Verdict::fail, Comparison::atOrBelow, atNumber(0), "no gap gives Lp with Np turns"},
             {Verdict::fail, Comparison::below, atNumber(kThinnestGapMillimetres), "too thin to hold"},
             {Verdict::warn, Comparison::below, atNumber(kThinGapMillimetres), "too thin to make reliably"})},
    {Check::delta, "delta", "skin depth of copper at f and Tcu", "mm",
     "√(ρ / (π·fs·μ0))·1000",
     "Erickson and Maksimović, Fundamentals of Power Electronics, Basic Magnetics Theory, eddy "
     "currents in winding conductors (penetration depth); IEC 60028 (ρ of annealed copper)",
     informationOnly()},
    {Check::Dp_delta, "Dp_delta", "primary wire diameter in skin depths", "1",
     "Dp/delta",
     "Erickson and Maksimović, Fundamentals of Power Electronics, eddy currents in winding "
     "conductors (skin effect)",
     inBands({Verdict::warn, Comparison::above, atNumber(kMostSkinDepths), "use litz or thinner strands"})},
    {Check::Ds_delta, "Ds_delta", "secondary wire diameter in skin depths", "1",
     "Ds/delta",
     "Erickson and Maksimović, Fundamentals of Power Electronics, eddy currents in winding "
     "conductors (skin effect)",
     inBands({Verdict::warn, Comparison::above, atNumber(kMostSkinDepths), "use litz or thinner strands"})},
    {Check::Jp, "Jp", "primary current density", "A/mm²",
     "Iprms / (π·Dp²/4)",
     "Infineon DN 2013-01, step 7 (wire size from the RMS current and a current density); "
     "Power Integrations AN-18, Wire Sizes",
     inBands({Verdict::warn, Comparison::above, atParameter(Parameter::Jmax), "above {}"})},
    {Check::Js, "Js", "secondary current density", "A/mm²",
     "Isrms / (π·Ds²/4)",
     "Infineon DN 2013-01, step 7 (wire size from the RMS current and a current density); "
     "Power Integrations AN-18, Wire Sizes",
     inBands({Verdict::warn, Comparison::above, atParameter(Parameter::Jmax), "above {}"})},
    {Check::Dp_IEC, "Dp_IEC", "nearest IEC 60317 nominal diameter at or above Dp", "mm",
     "the IEC diameter at or above Dp",
     "IEC 60317-0-1, Enamelled round copper wire, clause 4 (nominal conductor diameters)",
     informationOnly(), "n/a above 5.00"},
    {Check::Ds_IEC, "Ds_IEC", "nearest IEC 60317 nominal diameter at or above Ds", "mm",
     "the IEC diameter at or above Ds",
     "IEC 60317-0-1, Enamelled round copper wire, clause 4 (nominal conductor diameters)",
     informationOnly(), "n/a above 5.00"},
    {Check::Dp_AWG, "Dp_AWG", "thinnest AWG gauge at or above Dp", "AWG",
     "the AWG gauge at or above Dp, by its tabulated diameter in inches × 25.4",
     "ASTM B258, Standard Nominal Diameters and Cross-Sectional Areas of AWG Sizes of Solid "
     "Round Wires, table 1 (the diameters in inches)",
     informationOnly(), "n/a above 0000", CheckValueKind::gauge},
    {Check::Ds_AWG, "Ds_AWG", "thinnest AWG gauge at or above Ds", "AWG",
     "the AWG gauge at or above Ds, by its tabulated diameter in inches × 25.4",
     "ASTM B258, Standard Nominal Diameters and Cross-Sectional Areas of AWG Sizes of Solid "
     "Round Wires, table 1 (the diameters in inches)",
     informationOnly(), "n/a above 0000", CheckValueKind::gauge},
    {Check::litz_d, "litz_d", "litz strand: the largest IEC diameter at or below delta", "mm",
     "the IEC diameter at or below delta",
     "IEC 60317-0-1, clause 4; Erickson and Maksimović, Fundamentals of Power Electronics, eddy "
     "currents in winding conductors (litz wire)",
     informationOnly()},
    {Check::litz_p, "litz_p", "strands of litz_d for the primary RMS current at Jmax", "strands",
     "⌈(Iprms/Jmax) / (π·litz_d²/4)⌉",
     "Infineon DN 2013-01, step 7 (copper area from the RMS current and a current density)",
     informationOnly()},
    {Check::litz_s, "litz_s", "strands of litz_d for the secondary RMS current at Jmax", "strands",
     "⌈(Isrms/Jmax) / (π·litz_d²/4)⌉",
     "Infineon DN 2013-01, step 7 (copper area from the RMS current and a current density)",
     informationOnly()},
    {Check::litz_AWG, "litz_AWG", "litz strand gauge recommended for f", "AWG",
     "the gauge of the band of fs: 60 Hz to 1 kHz 28, to 10 kHz 30, to 20 kHz 33, to 50 kHz 36, "
     "to 100 kHz 38, to 200 kHz 40, to 350 kHz 42, to 850 kHz 44, to 1.4 MHz 46, to 2.8 MHz 48",
     "New England Electric Wire Corporation, Litz Wire Technical Information, table 2 "
     "(recommended wire gauges vs. frequency)",
     informationOnly(), "n/a outside 60 Hz to 2.8 MHz", CheckValueKind::gauge},
    {Check::Dhigh, "Dhigh", "duty cycle at DCVhigh (discontinuous mode)", "1",
     "√(2·Lh·fs·Pin) / DCVhigh",
     "Power Integrations AN-23, steps 8 and 17A (discontinuous mode: Pin = Lp·Ip²·fs/2 and "
     "V·D = Lp·Ip·fs)",
     within(Domain::fraction, informationOnly())},
    {Check::ton_min, "ton_min", "shortest on-time", "µs",
     "Dhigh/fs·10⁶",
     "the on-time Dhigh·T at the highest input, to hold against the controller's minimum "
     "on-time (its data sheet)",
     informationOnly()},
    {Check::Ku, "Ku", "window fill of bare copper (needs Aw)", "1",
     "(Np·Dp² + Ns·Ds²)·(π/4) / (Aw·100)",
     "Erickson and Maksimović, Fundamentals of Power Electronics, Inductor Design, window "
     "utilization factor Ku (0.25 to 0.3 for off-line transformers)",
     within(Domain::positive, inBands({Verdict::warn, Comparison::above, atNumber(kFullestWindow), "may not fit the window"}))},
    {Check::Pcu, "Pcu", "DC copper loss at Tcu (needs MLT)", "W",
     "ρ·MLT·10⁻²·(Np·Iprms²/(π·(Dp·10⁻³)²/4) + Ns·Isrms²/(π·(Ds·10⁻³)²/4))",
     "Erickson and Maksimović, Fundamentals of Power Electronics, Inductor Design, winding "
     "resistance (R = ρ·n·MLT/Aw); IEC 60028 (ρ of annealed copper)",
     within(Domain::positive, informationOnly())},
    {Check::Ns_whole, "Ns_whole", "whole secondary turns to wind", "turns",
     "⌈Ns⌉",
     "Infineon DN 2013-01, step 6 (a turn count that is not whole is rounded up)",
     within(Domain::turns, informationOnly())},
    {Check::Np_whole, "Np_whole", "whole primary turns for the same turns ratio", "turns",
     "n·Ns_whole rounded half up",
     "Power Integrations AN-23, step 18 (NP = n·NS)",
     within(Domain::turns, informationOnly())},
    {Check::Bpk_whole, "Bpk_whole", "peak flux density with Np_whole turns", "T",
     "Lh·Ilim / (Np_whole·Aem)",
     "onsemi AN-4137, step 6; Infineon DN 2013-01, step 5",
     within(Domain::positive,
            inBands({Verdict::fail, Comparison::above, atParameter(Parameter::Bsat), "above {}: the core saturates"},
                    {Verdict::warn, Comparison::above, atField(Field::Bm), "above {}"}))},
    {Check::AL_whole, "AL_whole", "inductance factor with Np_whole turns", "nH",
     "Lp·10⁶ / Np_whole²",
     "Power Integrations AN-18, Transformer Gapping",
     within(Domain::positive, informationOnly())},
    {Check::gap_whole, "gap_whole", "air gap with Np_whole turns, fringing neglected", "mm",
     "μ0·Aem·(Np_whole²/Lh − 1/(AL0·10⁻⁹))·1000; the AL0 term only when given",
     "Power Integrations AN-23, step 18; AN-18, Transformer Gapping",
     inBands({Verdict::fail, Comparison::atOrBelow, atNumber(0), "no gap gives Lp with Np_whole turns"},
             {Verdict::fail, Comparison::below, atNumber(kThinnestGapMillimetres), "too thin to hold"},
             {Verdict::warn, Comparison::below, atNumber(kThinGapMillimetres), "too thin to make reliably"})},
    {Check::Pcu_whole, "Pcu_whole", "DC copper loss at Tcu with whole turns (needs MLT)", "W",
     "ρ·MLT·10⁻²·(Np_whole·Iprms²/(π·(Dp·10⁻³)²/4) + Ns_whole·Isrms²/(π·(Ds·10⁻³)²/4))",
     "Erickson and Maksimović, Fundamentals of Power Electronics, Inductor Design, winding "
     "resistance; IEC 60028",
     within(Domain::positive, informationOnly())},

    {Check::D_ccm, "D_ccm", "duty cycle at DCVmin with Vo + Vf and the switch's drop", "1",
     "Vor / (Vor + DCVmin − Vds_on)",
     "Power Integrations AN-17, Flyback Transformer Design for TOPSwitch Power Supplies, current "
     "waveform shape parameters (DMAX = VOR / (VOR + VMIN − VDS)); AN-23, step 14",
     within(Domain::fraction, informationOnly())},
    {Check::Ipk_ccm, "Ipk_ccm", "primary peak current at the ripple ratio KRP", "A",
     "Pin/DCVmin / ((1 − KRP/2)·D_ccm)",
     "Power Integrations AN-23, step 15 (IP = IAVG / ((1 − KRP/2)·DMAX), IAVG = PO / (η·VMIN)); "
     "AN-16",
     within(Domain::positive, informationOnly())},
    {Check::Ipr_ripple, "Ipr_ripple", "primary ripple current", "A",
     "KRP·Ipk_ccm",
     "Power Integrations AN-23, step 15 (KRP = IR/IP)",
     within(Domain::positive, informationOnly())},
    {Check::Ipr_rms, "Ipr_rms", "primary RMS current at Ipk_ccm, for the losses", "A",
     "Ipk_ccm·√(D_ccm·(KRP·KRP/3 − KRP + 1))",
     "Power Integrations AN-23, step 19B (IRMS = IP·√(DMAX·(KRP²/3 − KRP + 1)))",
     within(Domain::positive, informationOnly())},
    {Check::Ispk_ccm, "Ispk_ccm", "secondary peak current at the ripple ratio KRP", "A",
     "n·Ipk_ccm",
     "Power Integrations AN-23, step 19B (ISP = IP·NP/NS)",
     within(Domain::positive, informationOnly())},
    {Check::Isr_rms, "Isr_rms", "secondary RMS current at Ispk_ccm, for the losses", "A",
     "Ispk_ccm·√((1 − D_ccm)·(KRP·KRP/3 − KRP + 1))",
     "Power Integrations AN-23, step 19B (ISRMS = ISP·√((1 − DMAX)·(KRP²/3 − KRP + 1)))",
     within(Domain::positive, informationOnly())},
    {Check::Isr_ripple, "Isr_ripple", "secondary ripple current, the output capacitor's RMS current", "A",
     "√(Isr_rms·Isr_rms − Io·Io)",
     "Power Integrations AN-17, secondary parameters (IRIPPLE = √(ISRMS² − IO²))",
     informationOnly()},
    {Check::Ipr_rms_lim, "Ipr_rms_lim", "primary RMS current at Ilim, for the wire", "A",
     "Ilim·√(D_ccm·(KRP·KRP/3 − KRP + 1))",
     "Power Integrations AN-23, step 19B (I'P equals the maximum ILIMIT)",
     within(Domain::positive, informationOnly())},
    {Check::Isr_rms_lim, "Isr_rms_lim", "secondary RMS current at Ilim, for the wire", "A",
     "n·Ilim·√((1 − D_ccm)·(KRP·KRP/3 − KRP + 1))",
     "Power Integrations AN-23, step 19B (ISP = I'P·NP/NS, I'P the maximum ILIMIT)",
     within(Domain::positive, informationOnly())},
    {Check::mode_low, "mode_low", "conduction mode at DCVmin with the design's Lp: KRP below 1, KDP above", "1",
     "V = DCVmin, V' = V − Vds_on, Db = Vor/(Vor + V'), ΔI = V'·Db/(Lh·fs): KRP = ΔI/(Pin/V/Db + "
     "ΔI/2) where it is at most 1, else KDP = (1 − Dd)·Vor/(V'·Dd), Dd = √(2·Lh·fs·Pin/(V·V'))",
     "Power Integrations AN-23, steps 9 and 15 (KDP, the off-time over the reset time: KDP = "
     "(1 − DMAX)·VOR/(VMIN·DMAX); KRP = IR/IP) and steps 17A, 17B; AN-17",
     within(Domain::positive,
            namedRanges({Verdict::info, Comparison::below, atNumber(kBoundaryMode), "continuous conduction, KRP"},
                        {Verdict::info, Comparison::above, atNumber(kBoundaryMode), "discontinuous conduction, KDP"},
                        "the boundary of the modes"))},
    {Check::mode_high, "mode_high", "conduction mode at DCVhigh with the design's Lp: KRP below 1, KDP above", "1",
     "as mode_low with V = DCVhigh",
     "Power Integrations AN-23, steps 9 and 15, 17A, 17B; AN-17",
     within(Domain::positive,
            namedRanges({Verdict::info, Comparison::below, atNumber(kBoundaryMode), "continuous conduction, KRP"},
                        {Verdict::info, Comparison::above, atNumber(kBoundaryMode), "discontinuous conduction, KDP"},
                        "the boundary of the modes"))},

    {Check::Np_min, "Np_min", "fewest primary turns for Bm at Ilim with the design's Lp", "turns",
     "Lh·Ilim / (Bm·Aem)",
     "onsemi AN-4137, step 6 (Np ≥ Lm·Ilim / (Bsat·Ae)), at Bm; a flyback's flux goes one way "
     "only (Erickson and Maksimović, Fundamentals of Power Electronics, flyback transformer)",
     within(Domain::positive, informationOnly())},
    {Check::Np_ratio, "Np_ratio", "the first cut's Np over Np_min: above 1, the core is used below Bm", "1",
     "Np / Np_min",
     "the first cut's Np = DCVmax/(4·f·Bm·Ae) is the two-way flux equation of a forward "
     "transformer; onsemi AN-4137, step 6",
     within(Domain::positive, informationOnly())},
    {Check::Lp_prop, "Lp_prop", "primary inductance that gives the ripple ratio KRP", "mH",
     "Pin / (Ipk_ccm·Ipk_ccm·KRP·(1 − KRP/2)·fs)·1000",
     "Power Integrations AN-23, step 17B (LP = 10⁶·PO·(Z·(1 − η) + η) / (IP²·KRP·(1 − KRP/2)·fS·η), "
     "taken with Z = 1, all losses on the secondary, and without TinySwitch's 1/0.9)",
     within(Domain::positive, informationOnly())},
    {Check::Np_min_prop, "Np_min_prop", "fewest primary turns for Bm at Ilim with Lp_prop", "turns",
     "Lp_prop·10⁻³·Ilim / (Bm·Aem)",
     "onsemi AN-4137, step 6 (Np ≥ Lm·Ilim / (Bsat·Ae)), at Bm",
     within(Domain::positive, informationOnly())},
    {Check::Ns_prop, "Ns_prop", "proposed secondary turns: whole, for Np_min_prop", "turns",
     "⌈Np_min_prop / n⌉",
     "Power Integrations AN-23, step 18 (NS from NP and the turns ratio); whole turns",
     within(Domain::turns, informationOnly())},
    {Check::Np_prop, "Np_prop", "proposed primary turns: whole, for the turns ratio, not below Np_min_prop", "turns",
     "the larger of n·Ns_prop rounded half up and ⌈Np_min_prop⌉",
     "Power Integrations AN-23, step 18 (NP/NS = VOR / (VO + VD))",
     within(Domain::turns, informationOnly())},
    {Check::AL_prop, "AL_prop", "inductance factor of the proposal", "nH",
     "Lp_prop·10⁶ / (Np_prop·Np_prop)",
     "Power Integrations AN-18, Transformer Gapping (cores are gapped to an AL value)",
     within(Domain::positive, informationOnly())},
    {Check::Bpk_prop, "Bpk_prop", "peak flux density of the proposal at Ipk_ccm", "T",
     "Lp_prop·10⁻³·Ipk_ccm / (Np_prop·Aem)",
     "onsemi AN-4137, step 6; Infineon DN 2013-01, step 5",
     within(Domain::positive,
            inBands({Verdict::fail, Comparison::above, atParameter(Parameter::Bsat), "above {}: the core saturates"},
                    {Verdict::warn, Comparison::above, atField(Field::Bm), "above {}"}))},
    {Check::dB_prop, "dB_prop", "peak-to-peak flux swing of the proposal", "T",
     "KRP·Bpk_prop",
     "Power Integrations AN-17, flux density parameters (BAC = BM·KRP/2, so the swing is KRP·BM)",
     within(Domain::positive, informationOnly())},

    {Check::Fring, "Fring", "fringing factor of the proposal's gap", "1",
     "1 + (lg/√(Aem·10⁶))·ln(2·G·10/lg), lg the gap in mm that solves "
     "lg = μ0·Aem·(Np_prop·Np_prop·Fring/(Lp_prop·10⁻³) − 1/(AL0·10⁻⁹))·1000 (Newton's method; the "
     "AL0 term only when known); 1 where no gap is needed",
     "McLyman, Transformer and Inductor Design Handbook, 3rd ed., chapter 8, fringing flux "
     "(F = 1 + (lg/√Ac)·ln(2G/lg), G the window height)",
     within(Domain::positive, informationOnly())},
    {Check::gap_prop, "gap_prop", "air gap of the proposal with fringing, on the centre leg", "mm",
     "μ0·Aem·(Np_prop·Np_prop·Fring/(Lp_prop·10⁻³) − 1/(AL0·10⁻⁹))·1000; the AL0 term only when known",
     "Power Integrations AN-23, step 18 (larger than 0.1 mm); AN-18, Transformer Gapping (not "
     "below 0.051 mm); McLyman, chapter 8 (L = μ0·N²·Ac·F / (lg + MPL/μm))",
     inBands({Verdict::fail, Comparison::atOrBelow, atNumber(0), "no gap gives Lp_prop with Np_prop turns"},
             {Verdict::fail, Comparison::below, atNumber(kThinnestGapMillimetres), "too thin to hold"},
             {Verdict::warn, Comparison::below, atNumber(kThinGapMillimetres), "too thin to make reliably"})},
    {Check::gap_leg, "gap_leg", "spacer thickness for the proposal's gap", "mm",
     "gap_prop/2",
     "Power Integrations AN-18, Transformer Gapping (a spacer is half the centre-leg gap: the "
     "path crosses it at the centre leg and at the outer legs)",
     within(Domain::positive, informationOnly())},

    {Check::Dp_prop, "Dp_prop", "primary wire of the proposal: IEC diameter for Ipr_rms_lim at Jmax", "mm",
     "the IEC diameter at or above √(4·(Ipr_rms_lim/Jmax)/π)",
     "Power Integrations AN-23, step 19 (wire from the RMS current at the current limit); "
     "IEC 60317-0-1, clause 4",
     informationOnly(), "n/a above 5.00"},
    {Check::Ds_prop, "Ds_prop", "secondary wire of the proposal: IEC diameter for Isr_rms_lim at Jmax", "mm",
     "the IEC diameter at or above √(4·(Isr_rms_lim/Jmax)/π)",
     "Power Integrations AN-23, step 19; IEC 60317-0-1, clause 4",
     informationOnly(), "n/a above 5.00"},
    {Check::Dp_ins, "Dp_ins", "insulated diameter of Dp_prop", "mm",
     "Dp_prop / √S1",
     "McLyman, Transformer and Inductor Design Handbook, chapter 4, window utilization (S1, "
     "the copper's share of the insulated wire's area, 0.855 for AWG 20 heavy film)",
     within(Domain::positive, informationOnly())},
    {Check::Ds_ins, "Ds_ins", "insulated diameter of Ds_prop", "mm",
     "Ds_prop / √S1",
     "McLyman, Transformer and Inductor Design Handbook, chapter 4, window utilization (S1)",
     within(Domain::positive, informationOnly())},
    {Check::layers_p, "layers_p", "layers of the proposal's primary", "layers",
     "⌈Np_prop / ⌊(bw·10 − 2·margin)/Dp_ins⌋⌉",
     "Power Integrations AN-17, transformer construction (turns per layer from the bobbin's "
     "width less the margins, and the wire's outer diameter)",
     within(Domain::turns, informationOnly())},
    {Check::layers_s, "layers_s", "layers of the proposal's secondary", "layers",
     "⌈Ns_prop / ⌊(bw·10 − 2·margin)/Ds_ins⌋⌉",
     "Power Integrations AN-17, transformer construction",
     within(Domain::turns, informationOnly())},
    {Check::Ku_ins, "Ku_ins", "window fill of the proposal's layers of insulated wire (needs Aw)", "1",
     "(layers_p·Dp_ins + layers_s·Ds_ins)·(bw·10) / (Aw·100)",
     "McLyman, Transformer and Inductor Design Handbook, chapter 4, window utilization; the "
     "layers fill the winding width, each as thick as its wire",
     within(Domain::positive, inBands({Verdict::fail, Comparison::above, atNumber(kFullWindow), "more than the window holds"}))},

    {Check::Pcore, "Pcore", "core loss of the proposal (needs material and Ve)", "W",
     "ki·dB_prop^β·fs^α·(D_ccm^(1−α) + (1 − D_ccm)^(1−α))·(ct0 − ct1·Tcore + ct2·Tcore·Tcore)·Ve·10⁻⁶, "
     "ki = k / ((2π)^(α−1)·2^(β−α)·∫₀^2π |cos θ|^α dθ), with the material's Steinmetz range of fs",
     "Venkatachalam, Abu-Qahouq, Shen and Sullivan, Accurate prediction of ferrite core loss with "
     "nonsinusoidal waveforms using only Steinmetz parameters, COMPEL 2002 (iGSE for "
     "piecewise-linear flux); the maker's Steinmetz coefficients (data/SOURCES.md)",
     within(Domain::positive, informationOnly())},
    {Check::Pcu_dc_p, "Pcu_dc_p", "DC copper loss of the proposal's primary (needs MLT)", "W",
     "Rp·(D_ccm·Ipk_ccm·(1 − KRP/2))², Rp = ρ·Np_prop·MLT·10⁻²/(π·(Dp_prop·10⁻³)²/4)",
     "Erickson and Maksimović, Fundamentals of Power Electronics, winding loss with nonsinusoidal "
     "currents (the DC component through the DC resistance); IEC 60028",
     within(Domain::positive, informationOnly())},
    {Check::Pcu_ac_p, "Pcu_ac_p", "AC copper loss of the proposal's primary, Dowell's layers", "W",
     "Rp·Σ(h = 1 to 32) Ih²·Fr(√h·φ, layers_p), Ih the RMS of the primary current's h-th harmonic, "
     "Fr(Δ, m) = Δ·(ξ1 + (2/3)·(m² − 1)·ξ2), ξ1 = (sinh 2Δ + sin 2Δ)/(cosh 2Δ − cos 2Δ), "
     "ξ2 = (sinh Δ − sin Δ)/(cosh Δ + cos Δ) (both 1 from Δ = 40), φ = (π/4)^(3/4)·(Dp_prop/delta)·√η "
     "with (π/4)^(3/4) as √(π/4)·√√(π/4), η = Dp_prop·Np_prop/(layers_p·(bw·10 − 2·margin))",
     "Dowell, Effects of eddy currents in transformer windings, Proc. IEE 113(8), 1966; the round "
     "wire as a foil by Erickson and Maksimović, Fundamentals of Power Electronics, Losses in "
     "multiple-layer windings (φ = (π/4)^(3/4)·(d/δ)·√η), and harmonic by harmonic; 32 harmonics",
     within(Domain::positive, informationOnly())},
    {Check::Pcu_dc_s, "Pcu_dc_s", "DC copper loss of the proposal's secondary (needs MLT)", "W",
     "Rs·((1 − D_ccm)·Ispk_ccm·(1 − KRP/2))², Rs = ρ·Ns_prop·MLT·10⁻²/(π·(Ds_prop·10⁻³)²/4)",
     "Erickson and Maksimović, Fundamentals of Power Electronics, winding loss with nonsinusoidal "
     "currents; IEC 60028",
     within(Domain::positive, informationOnly())},
    {Check::Pcu_ac_s, "Pcu_ac_s", "AC copper loss of the proposal's secondary, Dowell's layers", "W",
     "as Pcu_ac_p, with the secondary current, Ds_prop, Ns_prop and layers_s",
     "Dowell, Proc. IEE 113(8), 1966; Erickson and Maksimović, Losses in multiple-layer windings",
     within(Domain::positive, informationOnly())},
    {Check::P_budget, "P_budget", "loss that the efficiency allows the whole supply", "W",
     "Pin·(1 − efficiency)",
     "the meaning of the efficiency: Pin − Po",
     within(Domain::positive, informationOnly())},
    {Check::Ptotal, "Ptotal", "loss of the proposed transformer", "W",
     "Pcore + Pcu_dc_p + Pcu_ac_p + Pcu_dc_s + Pcu_ac_s",
     "the sum of its losses; against the efficiency's budget, half of it for the transformer",
     within(Domain::positive,
            inBands({Verdict::fail, Comparison::above, atCheck(Check::P_budget), "more than the efficiency allows"},
                    {Verdict::warn, Comparison::above, atCheck(Check::P_budget, kTransformerShareOfLoss),
                     "more than half of the loss the efficiency allows"}))},

    {Check::Rth_Ve, "Rth_Ve", "thermal resistance of a core of volume Ve (needs Ve)", "K/W",
     "53·Ve^(−0.54)",
     "Maniktala, Switching Power Supplies A–Z, 2nd ed., Newnes 2012, p. 155 (Rth = 53·Ve^−0.54, "
     "Ve in cm³, natural convection)",
     within(Domain::positive, informationOnly())},
    {Check::dT, "dT", "temperature rise of the proposed transformer", "K",
     "Ptotal·Rth",
     "the thermal resistance of the core (its maker's, or Rth_Ve)",
     informationOnly()},
    {Check::Tcore_est, "Tcore_est", "hot-spot estimate of the proposed transformer", "°C",
     "Tambient + dT",
     "the thermal resistance's meaning; Tmax for the insulation and the core, Tcore the "
     "temperature of the loss and Bsat data",
     inBands({Verdict::fail, Comparison::above, atParameter(Parameter::Tmax), "hotter than {}"},
             {Verdict::warn, Comparison::above, atParameter(Parameter::Tcore),
              "hotter than {}, at which the core loss and Bsat were taken"})},
}};
// clang-format on

inline constexpr std::size_t kCheckCount = kChecks.size();

constexpr std::size_t indexOf(Check check) noexcept {
    return static_cast<std::size_t>(check);
}
constexpr const CheckInfo& infoOf(Check check) noexcept {
    return kChecks[indexOf(check)];
}
constexpr std::string_view nameOf(Check check) noexcept {
    return infoOf(check).name;
}

// The check of a name (exact, case-sensitive), or none.
constexpr std::optional<Check> checkNamed(std::string_view name) noexcept {
    return idNamed(kChecks, name);
}

static_assert(listedInOrderOfIds(kChecks), "kChecks lists the checks in the order of their ids");

static_assert(
    [] {
        for (const ParameterInfo& parameter : kParameters) {
            if (!parameter.defaultCheck.empty() && !checkNamed(parameter.defaultCheck))
                return false;
        }
        return true;
    }(),
    "a parameter's default check is in the table");

// What the checks take from the front end that runs them.
struct ChecksContext {
    char separator = kDefaultSeparator;  // of the field texts
    // How many design steps have results to check, 0 to 10: 10 after count ran to its end or for
    // a design file with all 24 fields, k − 1 when count stopped at step k, 0 for the initial
    // sample texts. A check that reads a later result is n/a, "not computed".
    int computedSteps = 10;
};

struct CheckResult {
    const CheckInfo* check;
    std::optional<double> value;  // none when n/a, and for a gauge
    std::string_view gauge;       // AWG checks: "24", "0000"; else empty
    Verdict verdict;
    // The values of the rule's thresholds in this design, in the order its limit names them; a
    // rating's margin after its two.
    std::array<double, 3> limits{};
    Reason missing{};  // why the check is n/a
    // What decided the verdict: the value outside the rule's domain, or the band it lies in
    // (kNoBand: none, or a rule without bands).
    bool outsideDomain = false;
    std::uint8_t band = kNoBand;
    char separator = kDefaultSeparator;  // of the design's texts, for the numbers of a reason

    static constexpr std::uint8_t kNoBand = 0xFF;

    const CheckInfo& info() const noexcept { return *check; }
};

using CheckResults = std::array<CheckResult, kCheckCount>;

// Every check of the table, in its order, from the field texts and the parameters given.
CheckResults runChecks(const FieldStore& fields, const ParameterValues& parameters,
                       const ChecksContext& context);

// The value as JSON and the batch write it: the shortest text that reads back as the same
// double (with the separator in place of "."), the gauge, or "" when n/a.
std::string valueText(const CheckResult& result, char separator = kDefaultSeparator);
// The same in the caller's buffer, for the batch, which writes one a check and row: a view of the
// buffer or of the gauge's name.
std::string_view valueText(const CheckResult& result, char separator,
                           ShortestTextBuffer out) noexcept;
// The limit with its numbers written in ("warn > 0.2 (Bm), fail > 0.39 (Bsat)"), or "".
std::string limitText(const CheckResult& result, char separator = kDefaultSeparator);
// The limit in a language: its verdict words and "outside" translated, its numbers as above.
std::string limitText(const CheckResult& result, char separator, Language language);

// The reasons that the verdict rules compose, beside the patterns of the table's rows.
inline constexpr std::string_view kLooksLikeUnit = "{} looks like {}: {}";
inline constexpr std::string_view kNoRatingGiven = "no {} given";
inline constexpr std::string_view kAboveMarginOfRating = "above {} % of {}";
inline constexpr std::string_view kAboveRating = "above {}";

// The words of a verdict rule (ruleText) beside the verdict words and the rows' reasons.
inline constexpr std::string_view kRuleFromTo = "ok from {} to {}";
inline constexpr std::string_view kRuleWithin = "ok in {}";
inline constexpr std::string_view kRuleOtherwise = "else {}";
inline constexpr std::string_view kRuleWithRating = "with {}: {}";
inline constexpr std::string_view kRuleReadIn = "above it, read in {} where that fits";
inline constexpr std::string_view kRuleUnitOrUnit = " or ";
inline constexpr std::string_view kRuleBetweenParts = "; ";

// A reason as the checks compose it: an English pattern with a "{}" for each part, and the parts
// (names, or numbers with their units), so that a front end can write it in its language and its
// numbers as it shows them.
struct ReasonPart {
    std::string text;  // a name, when number is none
    std::optional<double> number;
    std::string_view unit;  // of the number; "" for none
};
struct ReasonParts {
    std::string_view pattern;  // empty: no reason
    std::array<ReasonPart, 3> parts{};
};
ReasonParts reasonParts(const CheckResult& result);

// Writes a number of a reason with its unit: shortestNumberText for the documents, the
// engineering text for an engineer's sheet.
using NumberWriter = std::string (*)(double value, std::string_view unit, char separator);
std::string shortestNumberText(double value, std::string_view unit, char separator);
// The pattern (the parts' own, or its translation) with the parts written in.
std::string composedReason(std::string_view pattern, const ReasonParts& parts, NumberWriter write,
                           char separator);

// Why a check is n/a, warns or fails ("Np is not a number", "above Jmax", "2000 looks like G:
// 0.2 T"), or what its range names ("continuous conduction, KRP"); else "". In English, with
// shortest numbers, as the documents write it.
std::string reasonText(const CheckResult& result);

// The verdict rule of a check in words ("fail > Bsat; warn > Bm; else ok"), with the condition
// under which it has no value.
std::string ruleText(const CheckInfo& check);
// The same in a language: its words translated, names and numbers as they are.
std::string ruleText(const CheckInfo& check, Language language);

// The names that the formulas use beside the fields, parameters and checks, with the constants
// of check_constants.h.
std::string checkNotation();

// The value a parameter had in a run: the one given, its default, or the value of its default
// check (Ilim: Ipk); none for a parameter without default that was not given.
std::optional<double> valueUsed(Parameter parameter, const ParameterValues& parameters,
                                const CheckResults& results);

}  // namespace quenvar
