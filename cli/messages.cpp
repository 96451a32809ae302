#include "messages.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <ostream>
#include <vector>

#include "json.h"
#include "quenvar/check_parameters.h"
#include "quenvar/fields.h"

namespace quenvar::cli {

namespace {

void appendHexEscape(std::string& text, unsigned char byte) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    text += "\\x";
    text += kHex[byte >> 4];
    text += kHex[byte & 0xF];
}

}  // namespace

std::string escapeText(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    while (!text.empty()) {
        const auto byte = static_cast<unsigned char>(text.front());
        const std::size_t length = utf8SequenceLength(text);
        // U+0080 to U+009F are encoded as C2 80 to C2 9F; some terminals obey them as controls.
        const bool c1Control =
            length == 2 && byte == 0xC2 && static_cast<unsigned char>(text[1]) < 0xA0;
        if (length == 0 || c1Control) {
            for (std::size_t i = 0; i < (c1Control ? 2 : 1); ++i)
                appendHexEscape(escaped, static_cast<unsigned char>(text[i]));
            text.remove_prefix(c1Control ? 2 : 1);
            continue;
        }
        switch (byte) {
            case '\\':
                escaped += "\\\\";
                break;
            case '\t':
                escaped += "\\t";
                break;
            case '\n':
                escaped += "\\n";
                break;
            case '\r':
                escaped += "\\r";
                break;
            default:
                if (byte < 0x20 || byte == 0x7F) {
                    appendHexEscape(escaped, byte);
                } else {
                    escaped.append(text.substr(0, length));
                }
        }
        text.remove_prefix(length);
    }
    return escaped;
}

std::string quotedText(std::string_view text) {
    return "'" + escapeText(text) + "'";
}

std::string describeFailure(std::string_view command, const CommandFailure& failure,
                            const FieldStore& fields, char separator) {
    std::string text(command);
    text += " stopped at step ";
    text += std::to_string(failure.step);
    if (failure.subStep != 0) {
        text += '.';
        text += std::to_string(failure.subStep);
    }
    text += " (";
    text += nameOf(failure.field);
    text += "): ";
    if (failure.unreadField) {
        text += nameOf(*failure.unreadField);
        text += ": ";
    }
    text += escapeText(failure.message);
    if (failure.unreadField && separator != kDefaultSeparator &&
        fields.text(*failure.unreadField).find(kDefaultSeparator) != std::string_view::npos) {
        text += "; the initial texts are written with '";
        text += kDefaultSeparator;
        text += "', so set them or use --decimal-separator ";
        text += kDefaultSeparator;
    }
    return text;
}

namespace {

char lowerCase(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The edits (a character inserted, deleted or changed) between two names, ignoring case: the
// closer a name, the likelier the one meant.
std::size_t editDistance(std::string_view a, std::string_view b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t changed = diagonal + (lowerCase(a[i - 1]) != lowerCase(b[j - 1]));
            diagonal = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, changed});
        }
    }
    return row[b.size()];
}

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

// The settable name nearest to one that is none, when at most half of the name's characters
// would have to change; the first in the order of --help among equals.
std::optional<std::string_view> nearestSettableName(std::string_view name) {
    std::optional<std::string_view> nearest;
    std::size_t best = name.size() / 2 + 1;
    for (const std::string_view known : settableNames()) {
        const std::size_t distance = editDistance(name, known);
        if (distance < best) {
            best = distance;
            nearest = known;
        }
    }
    return nearest;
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
        if (const std::optional<std::string_view> nearest = nearestSettableName(name))
            text += " (did you mean " + quotedText(*nearest) + "?)";
        return text + "; the fields that take a text are " + namesOf(true) +
               ", and the parameters of the design checks " + namesOf(false);
    }
    if (!infoOf(*field).editable) {
        return quotedText(name) + " is a result field; only the commands set it";
    }
    return {};
}

void reportUsageError(std::ostream& err, std::string_view message) {
    err << kProgram << ": " << message << "\nTry '" << kProgram
        << " --help' for more information.\n";
}

}  // namespace quenvar::cli
