// Shared by the fuzz targets: bit patterns of extended values, and a failure that names what
// disagreed before it stops the run, so that libFuzzer keeps the input as a crash.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "oracle.h"

namespace quenvar::fuzz {

inline oracle::Extended80 bitsOf(long double value) {
    oracle::Extended80 bits;
    std::memcpy(&bits.significand, &value, sizeof bits.significand);
    std::memcpy(&bits.signExponent, reinterpret_cast<const char*>(&value) + 8,
                sizeof bits.signExponent);
    return bits;
}

inline std::string describe(const oracle::Extended80& bits) {
    char text[48];
    std::snprintf(text, sizeof text, "%04X:%016llX", bits.signExponent,
                  static_cast<unsigned long long>(bits.significand));
    return text;
}

[[noreturn]] inline void disagree(std::string_view what) {
    std::fprintf(stderr, "DISAGREEMENT: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

inline std::string convertMessage(const std::string& text) {
    return "'" + text + "' is not a valid floating point value";
}

}  // namespace quenvar::fuzz
