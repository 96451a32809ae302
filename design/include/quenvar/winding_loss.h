// The AC resistance of a winding of round wire in layers (Dowell's model) and the harmonics of a
// flyback winding's current, for the copper loss checks. In double, with the portable functions,
// the same bits on every platform.
#pragma once

#include <array>
#include <cstddef>

namespace quenvar::winding {

// Harmonics summed. The ideal current jumps at each switching edge, so that its harmonics fall
// only as 1/h and, with Fr growing as √h, the sum of the ideal waveform never settles; a real edge,
// slowed by the leakage inductance over a few per cent of the period, rolls the harmonics off from
// about T/(π·t_edge), the 16th for an edge of 2 % of T. 32 harmonics cover twice that.
inline constexpr std::size_t kHarmonics = 32;

// From this Δ on, Dowell's ξ1 and ξ2 differ from 1 by less than half an ulp (by about e^−Δ):
// they are taken as 1, which also spares the high harmonics of thick wire their exponentials.
inline constexpr double kDowellFlat = 40;

// Dowell's ratio of AC to DC resistance of a winding of m layers of foil of thickness Δ skin
// depths: Fr = Δ·(ξ1 + (2/3)·(m² − 1)·ξ2), ξ1 = (sinh 2Δ + sin 2Δ)/(cosh 2Δ − cos 2Δ),
// ξ2 = (sinh Δ − sin Δ)/(cosh Δ + cos Δ) (Dowell, Proc. IEE 113(8), 1966). Evaluated as
// ξ1 = (sinh Δ·cosh Δ + sin Δ·cos Δ)/(sinh²Δ + sin²Δ), which is the same without the
// cancellation of cosh 2Δ − cos 2Δ, and sinh Δ − sin Δ by its series below Δ = 1.
double dowellFactor(double delta, double layers) noexcept;

// sin and cos of π·h·D for h = 1 to kHarmonics: the angles of both windings' harmonics.
struct HarmonicAngles {
    std::array<double, kHarmonics> sinHalf{}, cosHalf{};
};
HarmonicAngles harmonicAngles(double duty) noexcept;

// The mean square of the h-th harmonic (2·|c_h|², h from 1) of a current that runs from start to
// start + change over a share `length` of the period and is 0 for the rest; `later` for the
// winding that conducts after the switch, whose angle is 2π·h·(1 − D).
double harmonicMeanSquare(const HarmonicAngles& angles, std::size_t h, double start, double change,
                          double length, bool later) noexcept;

}  // namespace quenvar::winding
