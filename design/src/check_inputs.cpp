#include "check_inputs.h"

#include <cmath>
#include <cstdlib>

#include "quenvar/commands.h"
#include "quenvar/wire_tables.h"

namespace quenvar {

CheckInputs::CheckInputs(const FieldStore& fields, const ParameterValues& parameters,
                         const ChecksContext& context, const CheckResults& results)
    : fields_(fields), parameters_(parameters), context_(context), results_(results) {}

void CheckInputs::begin(Check check) noexcept {
    current_ = check;
    reason_ = {};
}

Real CheckInputs::fail(Reason reason) noexcept {
    if (!failed() || reason.pattern == reasons::kNotComputed) reason_ = reason;
    return Real::failed(Fault::missingInput);
}

Real CheckInputs::field(Field field) {
    FieldNumber& number = numbers_[indexOf(field)];
    if (!number.read) {
        number.read = true;
        number.computed = designStepOf(field) <= context_.computedSteps;
        if (number.computed) {
            const std::optional<double> value = readField(field);
            number.isNumber = value.has_value();
            number.value = value.value_or(0);
        }
    }
    if (!number.computed) return fail({reasons::kNotComputed});
    if (!number.isNumber) return fail({reasons::kNotANumber, nameOf(field)});
    return number.value;
}

std::optional<double> CheckInputs::readField(Field field) const {
    if (const FieldNumbers* known = context_.numbers) {
        if (const double* read = known->read(field)) return *read;
        if (const ReadBack* written = known->written(field))
            return readCheckNumber(written->value());
    }
    return readCheckNumber(fields_.text(field), context_.separator);
}

bool CheckInputs::given(Parameter parameter) const noexcept {
    return parameters_.given(parameter).has_value();
}

bool CheckInputs::known(Parameter parameter) const {
    return given(parameter) || valueFromCore(parameter, parameters_).has_value();
}

namespace {

// The check that stands in for each parameter without a value, looked up by name once.
constexpr std::array<std::optional<Check>, kParameterCount> kDefaultChecks = [] {
    std::array<std::optional<Check>, kParameterCount> checks{};
    for (const ParameterInfo& info : kParameters)
        checks[indexOf(info.id)] = checkNamed(info.defaultCheck);
    return checks;
}();

// Why a parameter's value lies outside its range, or no reason.
Reason outsideRange(const ParameterInfo& info, double value) noexcept {
    switch (info.range) {
        case ParameterRange::any:
            break;
        case ParameterRange::positive:
            if (!(value > 0)) return {reasons::kNotPositive, info.name};
            break;
        case ParameterRange::fraction:
            if (!(value > 0 && value <= 1)) return {reasons::kNotAFraction, info.name};
            break;
        case ParameterRange::notNegative:
            if (!(value >= 0)) return {reasons::kNegative, info.name};
            break;
    }
    return {};
}

}  // namespace

Real CheckInputs::parameter(Parameter parameter) {
    const ParameterInfo& info = kParameters[indexOf(parameter)];
    std::optional<double> value = parameters_.given(parameter);
    if (value && !std::isfinite(*value)) return fail({reasons::kNotANumber, info.name});
    if (!value && info.fromCore != CoreFact::none) value = valueFromCore(parameter, parameters_);
    if (!value) value = info.defaultValue;
    if (!value) {
        if (const std::optional<Check> standIn = kDefaultChecks[indexOf(parameter)])
            return check(*standIn);
        return fail({reasons::kNeeds, info.name});
    }
    if (const Reason outside = outsideRange(info, *value); !outside.pattern.empty())
        return fail(outside);
    return *value;
}

Real CheckInputs::check(Check check) {
    const CheckResult& result = results_[indexOf(check)];
    // The table's order is the order of the run: a check can only read the ones before it.
    if (indexOf(check) >= indexOf(current_) || result.check == nullptr) std::abort();
    // A value that no design can have is none to build on.
    if (result.value && result.outsideDomain) return fail({reasons::kImpossible, nameOf(check)});
    if (result.value) return *result.value;
    if (result.missing.pattern == reasons::kNotComputed) return fail({reasons::kNotComputed});
    return fail({reasons::kCheckNotAvailable, nameOf(check)});
}

std::optional<std::size_t> CheckInputs::core() {
    if (const std::optional<std::size_t> core = parameters_.core()) return core;
    fail({reasons::kNeeds, nameOf(Parameter::core)});
    return std::nullopt;
}

std::optional<std::size_t> CheckInputs::material() {
    if (const std::optional<std::size_t> material = parameters_.material()) return material;
    fail({reasons::kNeeds, nameOf(Parameter::material)});
    return std::nullopt;
}

double CheckInputs::value(Real outcome) noexcept {
    if (!failed() && !outcome.ok())
        reason_ = reasons::kFaultReasons[static_cast<std::size_t>(outcome.fault())];
    return outcome.value();
}

}  // namespace quenvar
