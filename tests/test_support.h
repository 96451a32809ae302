// Helpers shared by the core's tests.
#pragma once

#include <bit>
#include <cstdint>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "quenvar/extended.h"
#include "quenvar/fields.h"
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

// The field of a control name in a test's table; a name that no field has throws, which fails
// the test that uses it.
inline Field fieldOf(std::string_view name) {
    const std::optional<Field> field = fieldNamed(name);
    if (!field) throw std::invalid_argument("no field named " + std::string(name));
    return *field;
}

// Collects the domain errors that the square root reports to it, with the result fields whose
// formulas met them.
class DomainErrorLog final : public DomainErrorSink {
  public:
    void domainError(std::string_view message, Field result) override {
        messages_.emplace_back(message);
        fields_.push_back(result);
    }
    const std::vector<std::string>& messages() const { return messages_; }
    const std::vector<Field>& fields() const { return fields_; }
    int count() const { return static_cast<int>(messages_.size()); }
    void clear() {
        messages_.clear();
        fields_.clear();
    }

  private:
    std::vector<std::string> messages_;
    std::vector<Field> fields_;
};

}  // namespace quenvar::testing

namespace quenvar {
// Shows an extended value as its two fields in a failed expectation.
inline void PrintTo(const ExtendedBits& bits, std::ostream* out) {
    *out << std::hex << std::uppercase << "{0x" << bits.signExponent << ", 0x" << bits.significand
         << "}" << std::dec;
}
}  // namespace quenvar
