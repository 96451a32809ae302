// The worked example: what one press of each command gives for the window's initial texts, with
// "." as the decimal separator. Shared by the tests of the core, the oracle, the window and the
// command line.
#pragma once

#include <array>
#include <string_view>

namespace quenvar::testing {

// DCVmin, DCVmax, n, Pin, T, Np, Dp, Ns, Ds, Lp, in the order of the steps that set them.
inline constexpr std::array<std::string_view, 10> kWorkedExampleResults{
    "93.5",
    "371",
    "7.54032258064516",
    "69.7674418604651",
    "1.53846153846154E-5",
    "59.9547511312217",
    "0.488055309698817",
    "7.95121833184117",
    "1.26337840728738",
    "0.233136305376967",
};

// D2, set by the strand equivalence.
inline constexpr std::string_view kWorkedExampleD2 = "0.919238815542512";

}  // namespace quenvar::testing
