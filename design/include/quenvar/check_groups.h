// The groups that the checks are read in, as an engineer's sheet sorts them: what was given, the
// currents, the voltage stresses, the core and its gap, the winding, the losses, and the proposed
// design beside the first cut. A group is given to ranges of the check table, so that a new row
// falls into the group of the range it is written in.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "quenvar/checks.h"

namespace quenvar {

enum class CheckGroup : std::uint8_t {
    given,
    currents,
    voltageStresses,
    coreAndGap,
    windingAndWire,
    lossesAndTemperature,
    proposedDesign,
};

// In the order of CheckGroup; the English name, whose Chinese is in the catalogue.
inline constexpr std::array<std::string_view, 7> kCheckGroupNames{
    "given conditions", "currents and duty cycle", "voltage stresses", "core and gap",
    "winding and wire", "losses and temperature",  "proposed design",
};

inline constexpr std::size_t kCheckGroupCount = kCheckGroupNames.size();

constexpr std::string_view nameOf(CheckGroup group) noexcept {
    return kCheckGroupNames[static_cast<std::size_t>(group)];
}

// Consecutive rows of the check table, first to last, and their group.
struct CheckRange {
    CheckGroup group;
    Check first;
    Check last;
};

// In the order of the table, each range starting where the one before it ended.
inline constexpr std::array<CheckRange, 14> kCheckRanges{{
    {CheckGroup::given, Check::in_efficiency, Check::in_Vf},
    {CheckGroup::currents, Check::D, Check::Isrms},
    {CheckGroup::voltageStresses, Check::Vor, Check::Vrr},
    {CheckGroup::coreAndGap, Check::Bpk, Check::gap},
    {CheckGroup::windingAndWire, Check::delta, Check::litz_AWG},
    {CheckGroup::currents, Check::Dhigh, Check::ton_min},
    {CheckGroup::windingAndWire, Check::Ku, Check::Ku},
    {CheckGroup::lossesAndTemperature, Check::Pcu, Check::Pcu},
    {CheckGroup::coreAndGap, Check::Ns_whole, Check::gap_whole},
    {CheckGroup::lossesAndTemperature, Check::Pcu_whole, Check::Pcu_whole},
    {CheckGroup::proposedDesign, Check::D_ccm, Check::mode_high},
    {CheckGroup::coreAndGap, Check::Np_min, Check::Np_ratio},
    {CheckGroup::proposedDesign, Check::Lp_prop, Check::Ku_ins},
    {CheckGroup::lossesAndTemperature, Check::Pcore, Check::Tcore_est},
}};

static_assert(
    [] {
        std::size_t next = 0;
        for (const CheckRange& range : kCheckRanges) {
            if (indexOf(range.first) != next || indexOf(range.last) < indexOf(range.first))
                return false;
            next = indexOf(range.last) + 1;
        }
        return next == kCheckCount;
    }(),
    "the ranges of kCheckRanges cover the check table once, in its order");

constexpr CheckGroup groupOf(Check check) noexcept {
    for (const CheckRange& range : kCheckRanges) {
        if (indexOf(check) <= indexOf(range.last)) return range.group;
    }
    return kCheckRanges.back().group;
}

}  // namespace quenvar
