// Arithmetic of the calculations: each operation in the 80-bit extended format (64-bit
// significand, round to nearest even), values at rest as doubles, and the faults raised as
// exceptions before a faulting operation yields a value.
//
// Faults are decided from operands and results rather than from the FPU's sticky flags: the
// optimiser is free to move flag tests across the operations they are meant to guard.
#pragma once

#include <limits>

namespace quenvar {

static_assert(std::numeric_limits<long double>::digits == 64,
              "the calculations need the x87 extended format (64-bit significand)");

class Extended {
  public:
    // A double widens exactly. Decimal constants enter as doubles (1.1, not 1.1L).
    explicit Extended(double value) noexcept : value_(value) {}
    static Extended fromRaw(long double value) noexcept { return Extended(value, Raw{}); }

    long double raw() const noexcept { return value_; }

    // Rounds to a double; EOverflow when a finite value does not fit.
    double toDouble() const;

    friend Extended operator+(Extended a, Extended b);
    friend Extended operator-(Extended a, Extended b);
    friend Extended operator*(Extended a, Extended b);
    // EZeroDivide for a non-zero dividend, EInvalidOp for 0 / 0.
    friend Extended operator/(Extended a, Extended b);

  private:
    struct Raw {};
    Extended(long double value, Raw) noexcept : value_(value) {}

    long double value_;
};

// Rounds a value to a double with the overflow check of Extended::toDouble.
double toDouble(long double value);

// Puts the floating-point unit into the state the calculations assume: 64-bit precision, round to
// nearest, nothing pending. Called at start-up and after every caught error.
void establishFloatingPointSettings() noexcept;

}  // namespace quenvar
