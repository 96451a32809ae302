// The extended format as the x87 unit's long double, where the platform has it.
//
// Faults are decided from operands and results rather than from the unit's sticky flags: the
// optimiser is free to move flag tests across the operations they are meant to guard.
#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>

#include "quenvar/extended_bits.h"

#if (defined(__x86_64__) || defined(__i386__)) && LDBL_MANT_DIG == 64
#define QUENVAR_HAVE_X87 1
#else
#define QUENVAR_HAVE_X87 0
#endif

#if QUENVAR_HAVE_X87

namespace quenvar {

class X87Extended {
  public:
    explicit X87Extended(double value) noexcept : value_(value) {}
    static X87Extended fromLongDouble(long double value) noexcept {
        return X87Extended(value, Raw{});
    }
    long double toLongDouble() const noexcept { return value_; }
    static X87Extended fromBits(ExtendedBits bits) noexcept;
    ExtendedBits bits() const noexcept;

    bool isNaN() const noexcept { return std::isnan(value_); }
    bool isInf() const noexcept { return std::isinf(value_); }
    bool isZero() const noexcept { return value_ == 0; }
    bool isNegative() const noexcept { return std::signbit(value_); }

    double toDouble() const;

    friend X87Extended operator+(X87Extended a, X87Extended b);
    friend X87Extended operator-(X87Extended a, X87Extended b);
    friend X87Extended operator*(X87Extended a, X87Extended b);
    friend X87Extended operator/(X87Extended a, X87Extended b);

    static X87Extended squareRootOf(double x) noexcept;
    static X87Extended quietNaN() noexcept;
    static X87Extended fromDecimal(std::uint64_t integer, int power) noexcept;
    void eighteenDigits(char (&digits)[18], int& exponent) const noexcept;

  private:
    struct Raw {};
    X87Extended(long double value, Raw) noexcept : value_(value) {}

    long double value_;
};

}  // namespace quenvar

#endif
