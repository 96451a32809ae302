#include "report_document.h"

#include <string_view>
#include <utility>
#include <vector>

#include "escaped_text.h"
#include "json.h"

namespace quenvar::files {

namespace {

using Members = std::vector<std::pair<std::string_view, std::string>>;

// A JSON object of the members given; their values are JSON already.
std::string object(const Members& members) {
    std::string json = "{";
    for (const auto& [key, value] : members) {
        if (json.size() > 1) json += ',';
        json += jsonString(key) + ':' + value;
    }
    return json + '}';
}

// A JSON array of the values given, which are JSON already.
std::string array(const std::vector<std::string>& values) {
    std::string json = "[";
    for (const std::string& value : values) {
        if (json.size() > 1) json += ',';
        json += value;
    }
    return json + ']';
}

std::string stringArray(const std::vector<std::string>& texts) {
    std::vector<std::string> strings;
    for (const std::string& text : texts)
        strings.push_back(jsonString(text));
    return array(strings);
}

// The notes' lines, each escaped as field texts are: a line break in notes is meant as one, and
// a line may end in CR LF as an editor on Windows writes it.
std::vector<std::string> noteLines(std::string_view notes) {
    std::vector<std::string> lines;
    for (;;) {
        const std::size_t end = notes.find('\n');
        std::string_view line = notes.substr(0, end);
        if (end != std::string_view::npos && line.ends_with('\r')) line.remove_suffix(1);
        lines.push_back(escapeText(line));
        if (end == std::string_view::npos) return lines;
        notes.remove_prefix(end + 1);
    }
}

// The parameters given, name → text, escaped as field texts are (which changes no number).
std::string parameterObject(const ParameterTexts& parameters) {
    Members members;
    for (const ParameterInfo& parameter : kParameters) {
        if (const std::optional<std::string>& text = parameters[indexOf(parameter.id)])
            members.emplace_back(parameter.name, jsonString(escapeText(*text)));
    }
    return object(members);
}

}  // namespace

std::string reportDocument(const ReportContent& content) {
    std::vector<std::string> fields;
    for (const FieldInfo& info : kFields) {
        const std::size_t index = indexOf(info.id);
        fields.push_back(object({{"name", jsonString(info.name)},
                                 {"text", jsonString(content.texts[index])},
                                 {"setBy", jsonString(content.setBy[index])}}));
    }
    std::vector<std::string> domainErrors;
    for (const ReportContent::DomainError& error : content.domainErrors) {
        domainErrors.push_back(
            object({{"message", jsonString(error.message)}, {"field", jsonString(error.field)}}));
    }
    Members members = {{"version", jsonString(content.version)},
                       {"time", jsonString(content.time)},
                       {"separator", jsonString(std::string_view(&content.separator, 1))},
                       {"commands", stringArray(content.commands)},
                       {"fields", array(fields)},
                       {"failures", stringArray(content.failures)},
                       {"domainErrors", array(domainErrors)}};
    if (content.checks) {
        members.emplace_back(
            "checks", object({{"computedSteps", std::to_string(content.checks->computedSteps)},
                              {"parameters", parameterObject(content.checks->parameters)}}));
    }
    for (const HeaderItem item : {HeaderItem::title, HeaderItem::author}) {
        if (const std::optional<std::string>& text = content.header[indexOf(item)])
            members.emplace_back(nameOf(item), jsonString(escapeText(*text)));
    }
    if (const std::optional<std::string>& notes = content.header[indexOf(HeaderItem::notes)])
        members.emplace_back(nameOf(HeaderItem::notes), stringArray(noteLines(*notes)));
    return object(members);
}

}  // namespace quenvar::files
