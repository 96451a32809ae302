// The constants of the design and strand calculations, as the doubles that they compute with. A
// report of a design shows each of them with its exact value, so they are kept in one place.
#pragma once

#include <array>
#include <string_view>

namespace quenvar::constants {

inline constexpr double kMinRectifiedPerAc = 1.1;     // DC bus at the lowest AC input, per AC volt
inline constexpr double kPeakRectifiedPerAc = 1.4;    // DC bus at the highest AC input (about √2)
inline constexpr double kAreaPerAmpere = 0.25;        // mm² of copper per ampere: 4 A/mm²
inline constexpr double kDiameterPerRootArea = 1.13;  // d = 2·√(A/π) ≈ 1.13·√A
inline constexpr double kHertzPerKilohertz = 1000.0;
inline constexpr double kFourHertzPerKilohertz = 4000.0;  // the 4 of Np = V / (4·f·B·A), f in kHz
inline constexpr double kSquareCmPerSquareM = 10000.0;    // Ae is given in cm²
inline constexpr double kMillihenryPerHenry = 1000.0;

// The strand conversion divides by π as a multiplication with a stored reciprocal; both are the
// doubles nearest to 3.1415926 and its reciprocal, so their product is not quite 1.
inline constexpr double kPiApprox = 3.1415926;
inline constexpr double kInversePiApprox = 0.31830989161357204;

// The decimal constants, as they are written in the formulas. Each stands for the double nearest
// to it, not for the nearest extended value.
struct DecimalConstant {
    std::string_view written;
    double value;
};
inline constexpr std::array<DecimalConstant, 5> kDecimalConstants{{
    {"1.1", kMinRectifiedPerAc},
    {"1.4", kPeakRectifiedPerAc},
    {"1.13", kDiameterPerRootArea},
    {"3.1415926", kPiApprox},
    {"0.31830989161357204", kInversePiApprox},
}};

}  // namespace quenvar::constants
