// Helpers shared by the core's tests.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include "quenvar/number_text.h"

namespace quenvar::testing {

inline double doubleFromBits(std::uint64_t bits) {
    return std::bit_cast<double>(bits);
}
inline std::uint64_t bitsOf(double value) {
    return std::bit_cast<std::uint64_t>(value);
}

// The sign-exponent field and the significand of an extended value.
struct ExtendedBits {
    std::uint16_t signExponent;
    std::uint64_t significand;
    bool operator==(const ExtendedBits&) const = default;
};

inline ExtendedBits bitsOf(long double value) {
    ExtendedBits bits{};
    std::memcpy(&bits.significand, &value, sizeof bits.significand);
    std::memcpy(&bits.signExponent, reinterpret_cast<const char*>(&value) + 8,
                sizeof bits.signExponent);
    return bits;
}

// Sets the decimal separator for one scope and puts "." back afterwards.
class SeparatorScope {
  public:
    explicit SeparatorScope(char separator) { setDecimalSeparator(separator); }
    ~SeparatorScope() { setDecimalSeparator('.'); }
    SeparatorScope(const SeparatorScope&) = delete;
    SeparatorScope& operator=(const SeparatorScope&) = delete;
};

}  // namespace quenvar::testing
