// How the ten results are worked out, and which design checks correct each of their
// assumptions: the report's "Design method" section reads these rows, as the README's section of
// that name tells them.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "quenvar/checks.h"

namespace quenvar {

struct MethodAssumption {
    std::string_view assumption;  // the first cut's, in a sentence
    std::string_view correction;  // what the checks do instead, in a sentence
    std::array<Check, 8> checks;  // the checks that correct it, in the table's order
    std::size_t checkCount;
};

// clang-format off
inline constexpr std::array<MethodAssumption, 7> kDesignMethod{{
    {"Boundary mode at DCVmin: D, Ipk and Lp take the current to fall to zero just as the next "
     "cycle starts, at the lowest input, whatever the ripple wanted.",
     "The currents and Lp for a ripple ratio KRP (AN-23, steps 14 to 19), and the mode that the "
     "design's Lp gives at both lines (KRP or KDP).",
     {Check::D_ccm, Check::Ipk_ccm, Check::Ipr_rms, Check::Isr_rms, Check::Lp_prop,
      Check::mode_low, Check::mode_high}, 7},
    {"DCVmin = 1.1·ACVmin and DCVmax = 1.4·ACVmax.",
     "The highest DC input is the peak of ACVmax, √2·ACVmax (AN-17, AN-23 step 5), in the "
     "voltage stresses and at high line; 1.1 stays, for the bulk capacitor's valley.",
     {Check::DCVhigh, Check::Vds, Check::Vrr, Check::Dhigh, Check::mode_high}, 5},
    {"Np = DCVmax/(4·f·Bm·Ae), the equation of a transformer whose flux swings both ways, at the "
     "highest input: a flyback's flux goes one way, so the core is used to about half of Bm.",
     "The flux rule Np ≥ Lp·Ilim/(Bm·Ae) (onsemi AN-4137, step 6) and a proposal in whole turns "
     "that keeps it.",
     {Check::Np_min, Check::Np_ratio, Check::Np_min_prop, Check::Ns_prop, Check::Np_prop,
      Check::Bpk_prop, Check::dB_prop}, 7},
    {"n is made with Vo + Vf, but D and Lp with Vo alone.",
     "Vor, D_ccm and Lp_prop take Vo + Vf throughout, and the switch's drop Vds_on.",
     {Check::Vor, Check::D_ccm, Check::Lp_prop}, 3},
    {"AL, gap, Bpk and Pcu take the fractional turns Np and Ns.",
     "Their whole-turn companions, and the proposal's own in whole turns.",
     {Check::Bpk_whole, Check::AL_whole, Check::gap_whole, Check::Pcu_whole, Check::AL_prop,
      Check::gap_prop}, 6},
    {"Wire at 4 A/mm² of the average current (Pin/DCVmin and Io), the gap without fringing.",
     "Wire for the RMS current at the current limit at Jmax, its layers in the bobbin and "
     "Dowell's AC resistance; the gap with McLyman's fringing factor.",
     {Check::Jp, Check::Js, Check::Ipr_rms_lim, Check::Isr_rms_lim, Check::Dp_prop,
      Check::Ds_prop, Check::Ku_ins, Check::Fring}, 8},
    {"Nothing on what the transformer loses or how hot it gets.",
     "Core loss by the iGSE, copper losses by Dowell, the total against the efficiency's "
     "budget and the temperature rise from the core's thermal resistance.",
     {Check::Pcore, Check::Pcu_ac_p, Check::Pcu_ac_s, Check::Ptotal, Check::P_budget,
      Check::dT, Check::Tcore_est}, 7},
}};
// clang-format on

static_assert(
    [] {
        for (const MethodAssumption& row : kDesignMethod) {
            if (row.checkCount == 0 || row.checkCount > row.checks.size()) return false;
        }
        return true;
    }(),
    "each assumption names the checks that correct it");

}  // namespace quenvar
