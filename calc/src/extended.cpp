#include "quenvar/extended.h"

#include <cfenv>
#include <cmath>

#include "quenvar/errors.h"

namespace quenvar {

namespace {

// A NaN from two numbers is an invalid operation; an infinity from two finite values an overflow.
Extended checked(long double result, long double a, long double b) {
    if (std::isnan(result) && !std::isnan(a) && !std::isnan(b)) throw EInvalidOp();
    if (std::isinf(result) && std::isfinite(a) && std::isfinite(b)) throw EOverflow();
    return Extended::fromRaw(result);
}

}  // namespace

double toDouble(long double value) {
    const auto narrow = static_cast<double>(value);
    if (std::isinf(narrow) && std::isfinite(value)) throw EOverflow();
    return narrow;
}

double Extended::toDouble() const {
    return quenvar::toDouble(value_);
}

Extended operator+(Extended a, Extended b) {
    return checked(a.value_ + b.value_, a.value_, b.value_);
}

Extended operator-(Extended a, Extended b) {
    return checked(a.value_ - b.value_, a.value_, b.value_);
}

Extended operator*(Extended a, Extended b) {
    return checked(a.value_ * b.value_, a.value_, b.value_);
}

Extended operator/(Extended a, Extended b) {
    if (b.value_ == 0 && !std::isnan(a.value_)) {
        if (a.value_ == 0) throw EInvalidOp();
        if (std::isfinite(a.value_)) throw EZeroDivide();
    }
    return checked(a.value_ / b.value_, a.value_, b.value_);
}

void establishFloatingPointSettings() noexcept {
    std::fesetenv(FE_DFL_ENV);
}

}  // namespace quenvar
