#include "messages.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <ostream>
#include <vector>

#include "quenvar/check_parameters.h"
#include "quenvar/escaped_text.h"
#include "quenvar/fields.h"
#include "quenvar/nearest_name.h"
#include "shared_files.h"

namespace quenvar::cli {

namespace {

// The names that take a text: the editable fields, then the parameters of the design checks, in
// the order of --help.
std::vector<std::string_view> settableNames() {
    std::vector<std::string_view> names;
    for (const FieldInfo& field : kFields) {
        if (field.editable) names.push_back(field.name);
    }
    for (const ParameterInfo& parameter : kParameters)
        names.push_back(parameter.name);
    return names;
}

// "ACVmin ACVmax ... X2", or the parameters' names likewise.
std::string namesOf(bool fields) {
    std::string names;
    for (const std::string_view name : settableNames()) {
        if (fields != fieldNamed(name).has_value()) continue;
        if (!names.empty()) names += ' ';
        names += name;
    }
    return names;
}

}  // namespace

std::string whyNotEditable(std::string_view name) {
    const std::optional<Field> field = fieldNamed(name);
    if (!field) {
        std::string text = "unknown field " + quotedText(name);
        if (const std::optional<std::string_view> nearest = nearestName(name, settableNames()))
            text += " (did you mean " + quotedText(*nearest) + "?)";
        return text + "; the fields that take a text are " + namesOf(true) +
               ", and the parameters of the design checks " + namesOf(false);
    }
    if (!infoOf(*field).editable) {
        return quotedText(name) + " is a result field; only the commands set it";
    }
    return {};
}

void appendVerdicts(std::string& line, const CheckResults& checks) {
    bool first = true;
    for (const Verdict verdict : {Verdict::fail, Verdict::warn}) {
        bool named = false;
        for (const CheckResult& result : checks) {
            if (result.verdict != verdict) continue;
            if (!named) {
                if (!first) line += "; ";
                line += nameOf(verdict);
                named = true;
                first = false;
            }
            line += ' ';
            line += result.info().name;
        }
    }
}

std::string verdictsText(const CheckResults& checks) {
    std::string verdicts;
    appendVerdicts(verdicts, checks);
    return verdicts;
}

ReportMaker reportMaker() {
    return {std::string(kProgram), std::string(programVersion()), reportTime(),
            std::string(kSeparatorAdvice)};
}

void reportUsageError(std::ostream& err, std::string_view message) {
    err << kProgram << ": " << message << "\nTry '" << kProgram
        << " --help' for more information.\n";
}

std::string describeFailure(const PressRecord& press) {
    return stoppedText(press, escapeText(press.failure->message), kSeparatorAdvice);
}

}  // namespace quenvar::cli
