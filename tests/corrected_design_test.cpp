// The corrected design's checks against values worked out by hand, or with mpmath at 40 digits,
// from their sources, apart from the program's code: Power Integrations' continuous-mode currents
// and inductance, a maker's core loss, Dowell's AC resistance and the harmonics of a flyback's
// winding currents.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "quenvar/checks.h"
#include "quenvar/core_loss.h"
#include "quenvar/cores.h"
#include "quenvar/winding_loss.h"
#include "test_support.h"
#include "worked_example.h"

namespace quenvar {
namespace {

double valueOf(const CheckResults& results, Check check) {
    const std::optional<double> value = results[indexOf(check)].value;
    EXPECT_TRUE(value.has_value()) << nameOf(check) << ": " << reasonText(results[indexOf(check)]);
    return value.value_or(NAN);
}

// A 15 W supply at 5 V and η = 0.8 from 93 V (AN-17's example of the lowest DC input, 85 VAC at
// 60 Hz) with VOR = 135 V (NP/NS = 25 with 5.4 V on the secondary), a switch drop of 10 V, 100 kHz
// and KRP = 0.6 (AN-23, step 16: not below 0.6). By hand, from AN-17 and AN-23, steps 14 to 19:
//   DMAX = VOR/(VOR + VMIN − VDS) = 135/218 = 0.6192660550
//   IAVG = PO/(η·VMIN) = 15/74.4 = 0.2016129032, IP = IAVG/((1 − KRP/2)·DMAX) = 0.4650964328
//   IR = KRP·IP = 0.2790578597, IRMS = IP·√(DMAX·(KRP²/3 − KRP + 1)) = 0.2639266941
//   ISP = 25·IP = 11.62741082, ISRMS = ISP·√((1 − DMAX)·(KRP²/3 − KRP + 1)) = 5.173631456
//   LP = PO/η / (IP²·KRP·(1 − KRP/2)·fS) = 2.063792189 mH (step 17B with Z = 1)
// and VMAX = √2·265 = 374.77 V, AN-17's "375 Volts DC".
TEST(CorrectedDesign, GivesPowerIntegrationsContinuousModeCurrentsAndInductance) {
    MemoryFieldStore fields;
    for (std::size_t step = 0; step < kDesignResults.size(); ++step)
        fields.setText(kDesignResults[step], testing::kWorkedExampleResults[step]);
    for (const auto& [field, text] :
         std::vector<std::pair<Field, const char*>>{{Field::DCVmin, "93"},
                                                    {Field::n, "25"},
                                                    {Field::Vo, "5"},
                                                    {Field::Vf, "0.4"},
                                                    {Field::Io, "3"},
                                                    {Field::Pin, "18.75"},
                                                    {Field::f, "100"},
                                                    {Field::ACVmax, "265"}})
        fields.setText(field, text);
    ParameterValues parameters;
    parameters.set(Parameter::KRP, 0.6);
    parameters.set(Parameter::Vds_on, 10);
    const CheckResults results = runChecks(fields, parameters, {});

    const std::pair<Check, double> kByHand[] = {
        {Check::D_ccm, 0.6192660550},      {Check::Ipk_ccm, 0.4650964328},
        {Check::Ipr_ripple, 0.2790578597}, {Check::Ipr_rms, 0.2639266941},
        {Check::Ispk_ccm, 11.62741082},    {Check::Isr_rms, 5.173631456},
        {Check::Lp_prop, 2.063792189},
    };
    for (const auto& [check, expected] : kByHand)
        EXPECT_NEAR(valueOf(results, check), expected, 1e-9 * expected) << nameOf(check);
    EXPECT_NEAR(valueOf(results, Check::DCVhigh), 375, 0.5);
    // Continuous conduction: the ripple current takes 60 % of the peak, as asked.
    EXPECT_NEAR(valueOf(results, Check::Ipr_ripple) / valueOf(results, Check::Ipk_ccm), 0.6, 1e-15);
}

const cores::SteinmetzRange& rangeOf(std::string_view material, double hertz) {
    const std::size_t m = *materialNamed(material);
    for (const cores::SteinmetzRange& range : cores::kSteinmetzRanges) {
        if (range.material == m && range.fmin_Hz <= hertz && hertz < range.fmax_Hz) return range;
    }
    throw std::invalid_argument("no range");
}

// Ferroxcube's ETD29/16/10 sheet, "properties of core sets under power conditions" (Ve 5470 mm³):
// 3C96 loses at most 2.4 W at 100 kHz, 200 mT peak and 100 °C, 3C95 at most 3.06 W. A flyback's
// triangle at D = 0.5 with the same 0.4 T from peak to peak loses by the iGSE
// 2^(2α)/((2π)^(α−1)·∫|cos θ|^α dθ) of the sine's: 0.77 for 3C96's α = 2.21, 1.84 W, within
// 25 % of the maker's point (whose fit gives the sine its 2.4 W); 3C95's typical fit, 1.74 W,
// lies below its maximum and above a third of it.
TEST(CorrectedDesign, LosesInTheCoreWhatTheMakerGives) {
    constexpr double kSetVolume = 5470e-9;
    const double c96 = triangularLossDensity(rangeOf("3C96", 100e3), 0.4, 100e3, 0.5, 100);
    EXPECT_NEAR(c96 * kSetVolume, 2.4, 0.25 * 2.4);
    const double c95 = triangularLossDensity(rangeOf("3C95", 100e3), 0.4, 100e3, 0.5, 100);
    EXPECT_LE(c95 * kSetVolume, 3.06);
    EXPECT_GE(c95 * kSetVolume, 3.06 / 3);
    // The triangle against Steinmetz's sine of the same range, at the ratio worked out with the
    // C library's Gamma function.
    for (const cores::SteinmetzRange& range : cores::kSteinmetzRanges) {
        if (range.k != range.k) continue;  // no coefficients
        const double a = range.alpha;
        const double f = range.fmin_Hz * 2;
        const double sine = range.k * std::pow(f, a) * std::pow(0.1, range.beta) *
                            (range.ct0 - range.ct1 * 60 + range.ct2 * 60 * 60);
        const double integral =
            2 * std::sqrt(M_PI) * std::exp(std::lgamma((a + 1) / 2) - std::lgamma(a / 2 + 1));
        const double ratio = std::pow(2, 2 * a) / (std::pow(2 * M_PI, a - 1) * integral);
        EXPECT_NEAR(triangularLossDensity(range, 0.2, f, 0.5, 60) / sine, ratio, 1e-12 * ratio)
            << cores::kMaterials[range.material].name << " from " << range.fmin_Hz << " Hz";
    }
}

// Dowell's factor against his own complex form, Fr = Re{a·coth a} + (m² − 1)/3·Re{2a·tanh(a/2)}
// with a = (1 + j)Δ (Proc. IEE 113(8), 1966), a form apart from the one the code evaluates,
// worked out with mpmath at 40 digits.
TEST(CorrectedDesign, GivesDowellsAcResistance) {
    struct Point {
        double delta, layers, fr;
    };
    const Point kPoints[] = {
        {1, 1, 1.0856357047503276},   {1, 2, 1.4060090766532731}, {2, 3, 10.560961028307461},
        {0.5, 4, 1.1094461860563383}, {5, 2, 15.089114584848182}, {0.01, 3, 1.0000000097777778},
        {10, 1, 10.000000054456805},  {39.5, 2, 118.5},
    };
    for (const Point& point : kPoints) {
        EXPECT_NEAR(winding::dowellFactor(point.delta, point.layers), point.fr, 4e-15 * point.fr)
            << point.delta << " " << point.layers;
    }
    // From Δ = 40 both ξ are 1: Δ·(1 + (2/3)·(m² − 1)) exactly.
    EXPECT_EQ(winding::dowellFactor(40, 2), 40 * (1 + (2.0 / 3.0) * 3));
}

// The mean square 2·|c_h|² of a winding current's harmonics against the integrals
// c_h = ∫ i(u)·e^(−j2πhu) du worked out with mpmath: a primary ramp from 0 to 1 over half the
// period, and a secondary falling from 1 to 0.4 over the last 60 %.
TEST(CorrectedDesign, GivesTheHarmonicsOfTheWindingCurrents) {
    const winding::HarmonicAngles half = winding::harmonicAngles(0.5);
    const std::pair<std::size_t, double> kPrimary[] = {
        {1, 0.071192556330537556}, {2, 0.012665147955292221}, {3, 0.005882435690122082}};
    for (const auto& [h, expected] : kPrimary) {
        EXPECT_NEAR(winding::harmonicMeanSquare(half, h, 0, 1, 0.5, false), expected,
                    1e-14 * expected)
            << h;
    }
    const winding::HarmonicAngles share = winding::harmonicAngles(0.4);
    const std::pair<std::size_t, double> kSecondary[] = {{1, 0.10188443727705055},
                                                         {5, 0.00072951252222483195}};
    for (const auto& [h, expected] : kSecondary) {
        EXPECT_NEAR(winding::harmonicMeanSquare(share, h, 1, -0.6, 0.6, true), expected,
                    1e-13 * expected)
            << h;
    }
}

}  // namespace
}  // namespace quenvar
