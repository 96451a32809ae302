// Helpers shared by the core's tests.
#pragma once

#include <bit>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "quenvar/extended.h"
#include "quenvar/number_text.h"
#include "quenvar/square_root.h"

namespace quenvar::testing {

inline double doubleFromBits(std::uint64_t bits) {
    return std::bit_cast<double>(bits);
}
inline std::uint64_t bitsOf(double value) {
    return std::bit_cast<std::uint64_t>(value);
}

// The sign-exponent field and the significand of an extended value, the same on every platform.
inline ExtendedBits bitsOf(Extended value) {
    return value.bits();
}
inline Extended extendedFromBits(std::uint16_t signExponent, std::uint64_t significand) {
    return Extended::fromBits({signExponent, significand});
}
// The extended value of a double (exact).
inline ExtendedBits widened(double value) {
    return Extended(value).bits();
}

// Sets the decimal separator for one scope and puts "." back afterwards.
class SeparatorScope {
  public:
    explicit SeparatorScope(char separator) { setDecimalSeparator(separator); }
    ~SeparatorScope() { setDecimalSeparator('.'); }
    SeparatorScope(const SeparatorScope&) = delete;
    SeparatorScope& operator=(const SeparatorScope&) = delete;
};

// Collects the domain errors that the square root reports while it lives, and puts the handler
// before it back afterwards. One log at a time.
class DomainErrorLog {
  public:
    DomainErrorLog() : previous_(setDomainErrorHandler(record)) { messages().clear(); }
    ~DomainErrorLog() { setDomainErrorHandler(previous_); }
    DomainErrorLog(const DomainErrorLog&) = delete;
    DomainErrorLog& operator=(const DomainErrorLog&) = delete;

    static std::vector<std::string>& messages() {
        static std::vector<std::string> log;
        return log;
    }
    static int count() { return static_cast<int>(messages().size()); }

  private:
    static void record(std::string_view message) { messages().emplace_back(message); }
    DomainErrorHandler previous_;
};

}  // namespace quenvar::testing

namespace quenvar {
// Shows an extended value as its two fields in a failed expectation.
inline void PrintTo(const ExtendedBits& bits, std::ostream* out) {
    *out << std::hex << std::uppercase << "{0x" << bits.signExponent << ", 0x" << bits.significand
         << "}" << std::dec;
}
}  // namespace quenvar
