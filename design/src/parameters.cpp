// Reading the parameters' texts, and the values they stand for where none is given: the chosen
// core's or material's, the default, or a check's.
#include <string>

#include "quenvar/check_parameters.h"
#include "quenvar/cores.h"
#include "quenvar/escaped_text.h"
#include "quenvar/shortest_text.h"

namespace quenvar {

bool readParameterText(Parameter parameter, std::string_view text, char separator,
                       ParameterValues& values) {
    switch (kParameters[indexOf(parameter)].kind) {
        case ParameterKind::core:
            if (const std::optional<std::size_t> core = coreNamed(text)) {
                values.setCore(core);
                return true;
            }
            return false;
        case ParameterKind::material:
            if (const std::optional<std::size_t> material = materialNamed(text)) {
                values.setMaterial(material);
                return true;
            }
            return false;
        case ParameterKind::number:
            break;
    }
    const std::optional<double> value = readCheckNumber(text, separator);
    if (value) values.set(parameter, *value);
    return value.has_value();
}

std::string parameterProblem(Parameter parameter, std::string_view text) {
    switch (kParameters[indexOf(parameter)].kind) {
        case ParameterKind::core:
            return unknownCoreText(text);
        case ParameterKind::material:
            return unknownMaterialText(text);
        case ParameterKind::number:
            break;
    }
    return "parameter " + std::string(nameOf(parameter)) + ": " + quotedText(text) +
           " is not a number";
}

std::optional<double> valueFromCore(Parameter parameter, const ParameterValues& values) {
    const CoreFact fact = kParameters[indexOf(parameter)].fromCore;
    if (fact == CoreFact::none) return std::nullopt;
    const double tcore = values.given(Parameter::Tcore)
                             .value_or(*kParameters[indexOf(Parameter::Tcore)].defaultValue);
    return coreFact(fact, values.core(), values.material(), tcore);
}

ParameterOrigin originOf(Parameter parameter, const ParameterValues& values) {
    const ParameterInfo& info = kParameters[indexOf(parameter)];
    switch (info.kind) {
        case ParameterKind::core:
            return values.core() ? ParameterOrigin::given : ParameterOrigin::none;
        case ParameterKind::material:
            return values.material() ? ParameterOrigin::given : ParameterOrigin::none;
        case ParameterKind::number:
            break;
    }
    if (values.given(parameter)) return ParameterOrigin::given;
    if (valueFromCore(parameter, values)) {
        return info.fromCore == CoreFact::saturation ? ParameterOrigin::material
                                                     : ParameterOrigin::core;
    }
    if (info.defaultValue) return ParameterOrigin::defaultValue;
    if (!info.defaultCheck.empty()) return ParameterOrigin::defaultCheck;
    return ParameterOrigin::none;
}

std::string defaultText(const ParameterInfo& parameter, const ParameterValues& values,
                        char separator) {
    std::optional<double> value = valueFromCore(parameter.id, values);
    if (!value) value = parameter.defaultValue;
    if (!value) return std::string(parameter.defaultCheck);
    return shortestText(*value, separator);
}

}  // namespace quenvar
