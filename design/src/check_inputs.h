// What a design check reads while it computes (field texts, parameters, the values of earlier
// checks) and the arithmetic its formulas are written in. Whatever keeps a check from having a
// value is recorded here, so that the run can say why it is n/a.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include "quenvar/checks.h"
#include "quenvar/fields.h"
#include "quenvar/portable_math.h"
#include "quenvar/winding_loss.h"
#include "quenvar/wire_tables.h"

namespace quenvar {

// Why a formula has no value.
enum class Fault : std::uint8_t {
    none,
    missingInput,  // an input could not be read; CheckInputs knows which and why
    divisionByZero,
    negativeRoot,
    overflow,
    aboveIecDiameters,
    belowIecDiameters,
    aboveAwgGauges,
    notPositive,  // the logarithm or a power of a number that is not above 0
    noTurnFits,   // a wire wider than the winding width
    outsideLitzTable,
};

// A double with the first fault met on the way to it. The operations are those of double, in
// the order written; a zero divisor, the root of a negative number or a finite operation that
// overflows gives no number and keeps the fault, so that a formula reads as its text does and
// still tells why it failed. The left operand's fault comes first, as it is written first.
class Real {
  public:
    constexpr Real(double value) noexcept : value_(value) {}  // NOLINT: constants mix in freely
    static constexpr Real failed(Fault fault) noexcept {
        return Real(std::numeric_limits<double>::quiet_NaN(), fault);
    }

    constexpr double value() const noexcept { return value_; }
    constexpr Fault fault() const noexcept { return fault_; }
    constexpr bool ok() const noexcept { return fault_ == Fault::none; }

    friend Real operator+(Real a, Real b) noexcept { return of(a.value_ + b.value_, a, b); }
    friend Real operator-(Real a, Real b) noexcept { return of(a.value_ - b.value_, a, b); }
    friend Real operator*(Real a, Real b) noexcept { return of(a.value_ * b.value_, a, b); }
    friend Real operator/(Real a, Real b) noexcept {
        if (a.ok() && b.ok() && b.value_ == 0) return failed(Fault::divisionByZero);
        return of(a.value_ / b.value_, a, b);
    }
    friend Real sqrt(Real x) noexcept {
        if (x.ok() && x.value_ < 0) return failed(Fault::negativeRoot);
        return Real(std::sqrt(x.value_), x.fault_);
    }
    friend Real ceil(Real x) noexcept { return Real(std::ceil(x.value_), x.fault_); }
    // x^y and ln x of the portable functions, the same bits on every platform; x must be above 0.
    friend Real pow(Real x, Real y) noexcept {
        if (!x.ok()) return x;
        if (!y.ok()) return y;
        if (!(x.value_ > 0)) return failed(Fault::notPositive);
        return of(portable::pow(x.value_, y.value_), x, y);
    }
    friend Real log(Real x) noexcept {
        if (x.ok() && !(x.value_ > 0)) return failed(Fault::notPositive);
        return Real(portable::log(x.value_), x.fault_);
    }
    friend Real max(Real a, Real b) noexcept {
        if (!a.ok()) return a;
        if (!b.ok()) return b;
        return a.value_ >= b.value_ ? a : b;
    }
    friend Real floor(Real x) noexcept { return Real(std::floor(x.value_), x.fault_); }

  private:
    constexpr Real(double value, Fault fault) noexcept : value_(value), fault_(fault) {}

    // Operands without fault are finite, so an infinite result is an overflow.
    static Real of(double result, Real a, Real b) noexcept {
        if (!a.ok()) return Real(result, a.fault_);
        if (!b.ok()) return Real(result, b.fault_);
        if (std::isinf(result)) return failed(Fault::overflow);
        return Real(result);
    }

    double value_;
    Fault fault_ = Fault::none;
};

// The reasons that the inputs give; "{}" is the name of what they are about.
namespace reasons {
inline constexpr std::string_view kNotComputed = "not computed";
inline constexpr std::string_view kNotANumber = "{} is not a number";
inline constexpr std::string_view kNeeds = "needs {}";
inline constexpr std::string_view kCheckNotAvailable = "{} is n/a";
inline constexpr std::string_view kImpossible = "{} is impossible";
inline constexpr std::string_view kNotPositive = "{} is not above 0";
inline constexpr std::string_view kNotAFraction = "{} is outside (0, 1]";
inline constexpr std::string_view kNegative = "{} is below 0";
inline constexpr std::string_view kNoSteinmetzRange = "no Steinmetz range of {} holds f";
// In the order of Fault: why the arithmetic of a formula left its check without a value.
inline constexpr std::array<Reason, 11> kFaultReasons{{
    {},
    {},
    {"division by zero"},
    {"root of a negative number"},
    {"overflow"},
    {"above the largest IEC diameter"},
    {"below the smallest IEC diameter"},
    {"above AWG {}", wire::kAwgSizes.front().gauge},
    {"logarithm or power of a number not above 0"},
    {"no turn fits the winding width"},
    {"f outside the litz table's 60 Hz to 2.8 MHz"},
}};
// Every pattern above that is not a fault's, for the catalogue of translations.
inline constexpr std::array<std::string_view, 9> kInputReasons{
    kNotComputed, kNotANumber,   kNeeds,    kCheckNotAvailable, kImpossible,
    kNotPositive, kNotAFraction, kNegative, kNoSteinmetzRange,
};
}  // namespace reasons

class CheckInputs {
  public:
    // The results are those of the run so far: a check reads only checks before it.
    CheckInputs(const FieldStore& fields, const ParameterValues& parameters,
                const ChecksContext& context, const CheckResults& results);

    // Starts a check: what the one before met is forgotten.
    void begin(Check check) noexcept;

    // A field's number. A result of a design step that did not run is "not computed", which
    // outweighs every other reason.
    Real field(Field field);
    // A parameter as given; else the chosen core's or material's value; else its default, or the
    // value of its default check; else none: "needs NAME".
    Real parameter(Parameter parameter);
    bool given(Parameter parameter) const noexcept;
    // Given, or known from the chosen core or material.
    bool known(Parameter parameter) const;
    // The value of an earlier check.
    Real check(Check check);
    // The chosen core, a row of cores::kCores; else none: "needs core".
    std::optional<std::size_t> core();
    // The chosen material, a row of cores::kMaterials; else none: "needs material".
    std::optional<std::size_t> material();
    // No value, for a reason of the formula's own.
    Real unavailable(Reason reason) noexcept { return fail(reason); }
    // The harmonics' angles at a duty cycle, worked out once a run for both windings.
    const winding::HarmonicAngles& harmonicAngles(double duty) noexcept {
        if (!anglesDuty_ || *anglesDuty_ != duty) {
            angles_ = winding::harmonicAngles(duty);
            anglesDuty_ = duty;
        }
        return angles_;
    }

    // The outcome of a formula: its value, with its fault recorded.
    double value(Real outcome) noexcept;

    bool failed() const noexcept { return !reason_.pattern.empty(); }
    Reason reason() const noexcept { return reason_; }

  private:
    Real fail(Reason reason) noexcept;
    // A field's text as readCheckNumber reads it, or what the press knew of it.
    std::optional<double> readField(Field field) const;

    struct FieldNumber {
        bool read = false;
        bool computed = false;  // given, or set by a design step that ran
        bool isNumber = false;
        double value = 0;
    };

    const FieldStore& fields_;
    const ParameterValues& parameters_;
    const ChecksContext& context_;
    const CheckResults& results_;
    std::array<FieldNumber, kFieldCount> numbers_{};  // each text is read once a run
    Check current_ = Check::in_efficiency;
    Reason reason_{};
    std::optional<double> anglesDuty_;
    winding::HarmonicAngles angles_;
};

}  // namespace quenvar
