// A double rounded to a number of significant decimal digits, worked out exactly: what the
// shortest texts and the engineering texts share.
#pragma once

#include <cstdint>

namespace quenvar::detail {

// digits · 10^power, digits of exactly `count` decimal digits (its first not zero).
struct DecimalDigits {
    std::uint64_t digits;
    int power;
};

// A positive finite double rounded to `count` significant digits, 1 to 19, to nearest, ties to
// even, from its exact binary value.
DecimalDigits roundedDecimal(double magnitude, int count);

}  // namespace quenvar::detail
