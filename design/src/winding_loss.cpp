// Dowell's factor and the harmonics of the windings' currents (winding_loss.h). Built with
// -ffp-contract=off: the same doubles on every platform.
#include "quenvar/winding_loss.h"

#include "quenvar/check_constants.h"
#include "quenvar/portable_math.h"

namespace quenvar::winding {

namespace {

constexpr double kPi = constants::kPi.value;

// sinh Δ − sin Δ = 2·(Δ³/3! + Δ⁷/7! + Δ¹¹/11! + …) below 1, where the difference would cancel;
// terms to Δ²³ (the next is below 10⁻²⁵).
double sinhMinusSinNear0(double delta) noexcept {
    constexpr double kCoefficients[] = {
        1.0 / 25852016738884976640000.0,  // 1/23!
        1.0 / 121645100408832000.0,
        1.0 / 1307674368000.0,
        1.0 / 39916800.0,
        1.0 / 5040.0,
        1.0 / 6.0,
    };
    const double w = (delta * delta) * (delta * delta);
    double poly = 0.0;
    for (const double c : kCoefficients)
        poly = c + w * poly;
    return 2.0 * ((delta * (delta * delta)) * poly);
}

}  // namespace

double dowellFactor(double delta, double layers) noexcept {
    double xi1 = 1.0;
    double xi2 = 1.0;
    if (delta < kDowellFlat) {
        const double sh = portable::sinh(delta);
        const double ch = portable::cosh(delta);
        const double s = portable::sin(delta);
        const double c = portable::cos(delta);
        xi1 = (sh * ch + s * c) / (sh * sh + s * s);
        const double difference = delta < 1.0 ? sinhMinusSinNear0(delta) : sh - s;
        xi2 = difference / (ch + c);
    }
    return delta * (xi1 + (2.0 / 3.0) * ((layers * layers - 1.0) * xi2));
}

HarmonicAngles harmonicAngles(double duty) noexcept {
    HarmonicAngles angles;
    for (std::size_t h = 1; h <= kHarmonics; ++h) {
        const double half = (kPi * static_cast<double>(h)) * duty;
        angles.sinHalf[h - 1] = portable::sin(half);
        angles.cosHalf[h - 1] = portable::cos(half);
    }
    return angles;
}

// With θ = 2π·h·length, p = 1 − cos θ = 2·sin²(θ/2), q = sin θ = 2·sin(θ/2)·cos(θ/2), k = 2π·h:
// c = (A·(1 − e^−jθ) − B·e^−jθ)/(jk) − B·(1 − e^−jθ)/(length·k²), whose parts are
// Re c = q·(A + B)/k − B·p/(length·k²), Im c = −(A·p − B·(1 − p))/k − B·q/(length·k²).
// The later winding's θ is 2π·h − θ: the same p, the opposite q.
double harmonicMeanSquare(const HarmonicAngles& angles, std::size_t h, double start, double change,
                          double length, bool later) noexcept {
    const double s = angles.sinHalf[h - 1];
    const double c = angles.cosHalf[h - 1];
    const double p = 2.0 * (s * s);
    const double q = later ? -(2.0 * (s * c)) : 2.0 * (s * c);
    const double k = (2.0 * kPi) * static_cast<double>(h);
    const double k2 = length * (k * k);
    const double real = (q * (start + change)) / k - (change * p) / k2;
    const double imaginary = -((start * p - change * (1.0 - p)) / k) - (change * q) / k2;
    return 2.0 * (real * real + imaginary * imaginary);
}

}  // namespace quenvar::winding
