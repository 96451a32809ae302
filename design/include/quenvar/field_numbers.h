// What a run of a command knows of its fields' numbers without reading their texts again: the
// double that it read from a text, and for a text that it wrote, what reading that text back
// gives (writeNumber). A front end that keeps the texts the run left can keep this beside them,
// so that what reads those texts next, the design checks, need not parse them.
#pragma once

#include <array>
#include <cstdint>

#include "quenvar/fields.h"
#include "quenvar/number_text.h"

namespace quenvar {

class FieldNumbers {
  public:
    // A new run: nothing is known. The arrays keep their old values, which only a field's bit
    // lets anyone read.
    void forget() noexcept {
        read_ = 0;
        written_ = 0;
    }
    // The text was read as this double: parsed in the run's separator and rounded to a double.
    void setRead(Field field, double value) noexcept {
        numbers_[indexOf(field)] = value;
        read_ |= bitOf(field);
    }
    // The text was written, and reading it back gives this.
    void setWritten(Field field, const ReadBack& readBack) noexcept {
        readBacks_[indexOf(field)] = readBack;
        written_ |= bitOf(field);
        read_ &= ~bitOf(field);
    }

    // The double read from the text, and what reading back the text written gives; or none.
    const double* read(Field field) const noexcept {
        return (read_ & bitOf(field)) != 0 ? &numbers_[indexOf(field)] : nullptr;
    }
    const ReadBack* written(Field field) const noexcept {
        return (written_ & bitOf(field)) != 0 ? &readBacks_[indexOf(field)] : nullptr;
    }

  private:
    static_assert(kFieldCount <= 32, "a bit for each field");
    static constexpr std::uint32_t bitOf(Field field) noexcept {
        return std::uint32_t{1} << indexOf(field);
    }

    std::uint32_t read_ = 0;
    std::uint32_t written_ = 0;
    std::array<double, kFieldCount> numbers_{};
    std::array<ReadBack, kFieldCount> readBacks_{};
};

}  // namespace quenvar
