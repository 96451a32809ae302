// The core's extended values as the oracle's bit patterns and back, and a pattern as it shows in
// a message: shared by the differential tests and the fuzz targets, which compare the two.
#pragma once

#include <cstdio>
#include <string>

#include "oracle.h"
#include "quenvar/extended.h"

namespace quenvar::oracle {

inline Extended80 bitsOf(Extended value) {
    const ExtendedBits bits = value.bits();
    return {bits.signExponent, bits.significand};
}

inline Extended extendedOf(const Extended80& bits) {
    return Extended::fromBits({bits.signExponent, bits.significand});
}

// "3FFF:8000000000000000"
inline std::string describe(const Extended80& bits) {
    char text[48];
    std::snprintf(text, sizeof text, "%04X:%016llX", bits.signExponent,
                  static_cast<unsigned long long>(bits.significand));
    return text;
}

}  // namespace quenvar::oracle
