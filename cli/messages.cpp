#include "messages.h"

#include <ostream>

#include "quenvar/fields.h"

namespace quenvar::cli {

std::string describeFailure(std::string_view command, const CommandFailure& failure) {
    std::string text(command);
    text += " stopped at step ";
    text += std::to_string(failure.step);
    text += " (";
    text += failure.field;
    text += "): ";
    text += failure.message;
    return text;
}

std::string whyNotEditable(std::string_view name) {
    const FieldInfo* field = findField(name);
    if (field == nullptr) return "unknown field '" + std::string(name) + "'";
    if (!field->editable) {
        return "'" + std::string(name) + "' is a result field; only the commands set it";
    }
    return {};
}

void reportUsageError(std::ostream& err, std::string_view message) {
    err << kProgram << ": " << message << "\nTry '" << kProgram
        << " --help' for more information.\n";
}

}  // namespace quenvar::cli
