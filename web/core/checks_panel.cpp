#include "checks_panel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <variant>
#include <vector>

#include "quenvar/check_groups.h"
#include "quenvar/check_texts.h"
#include "quenvar/checks.h"
#include "quenvar/cores.h"
#include "quenvar/engineering_text.h"
#include "quenvar/json.h"
#include "quenvar/panel_texts.h"
#include "quenvar/switching_period.h"

namespace quenvar::web {

namespace {

// "name": "text", with a comma before it unless it opens its object.
void appendMember(std::string& out, std::string_view name, std::string_view text) {
    if (out.back() != '{') out += ',';
    appendJsonString(out, name);
    out += ':';
    appendJsonString(out, text);
}

// A name and its aliases as items of a JSON array.
void appendNames(std::string& out, std::string_view name, std::string_view aliases) {
    for (;;) {
        if (out.back() != '[') out += ',';
        appendJsonString(out, name);
        if (aliases.empty()) return;
        const std::size_t bar = aliases.find('|');
        name = aliases.substr(0, bar);
        aliases = bar == std::string_view::npos ? std::string_view() : aliases.substr(bar + 1);
    }
}

// Text for SVG's character data and attributes.
std::string svgEscaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '&')
            out += "&amp;";
        else if (c == '"')
            out += "&quot;";
        else
            out += c;
    }
    return out;
}

// A coordinate of the drawing (never negative), to a tenth of its unit: finer than any screen or
// printer shows.
std::string coordinate(double value) {
    const long tenths = std::lround(value * 10);
    return std::to_string(tenths / 10) + '.' + std::to_string(tenths % 10);
}

// The drawing of one switching period, as the report draws it: the primary current above, the
// secondary's below, each to its own peak, with the times and peaks written in engineering
// text. Two periods, so that the eye sees the secondary's fall meet the primary's next rise.
// Its words, and why it is not drawn, in the language.
std::string switchingPeriodJson(const DesignSession& design, const CheckResults& checks,
                                Language language) {
    const char separator = design.checksSeparator();
    const std::variant<SwitchingPeriod, std::string> drawn =
        switchingPeriodOf(checks, design.checkedFields().text(Field::T), separator,
                          design.lastPress().computedSteps, language);
    std::string out = "{";
    if (const std::string* reason = std::get_if<std::string>(&drawn)) {
        appendMember(out, "notDrawn", filledIn(translated(panel::kNotDrawn, language), {*reason}));
        out += '}';
        return out;
    }
    const SwitchingPeriod& period = std::get<SwitchingPeriod>(drawn);
    const std::string ipk = engineeringText(period.primaryPeak, "A", separator);
    const std::string ispk = engineeringText(period.secondaryPeak, "A", separator);
    const std::string on = engineeringText(period.dutyCycle * period.period, "s", separator);
    const std::string whole = engineeringText(period.period, "s", separator);
    const std::string summary =
        filledIn(translated(panel::kPeriodInWords, language), {ipk, on, ispk, whole});

    // The drawing's own units: 2 periods across 400, each trace 60 high.
    constexpr double kLeft = 48, kWidth = 400, kPeriods = 2, kHeight = 60;
    constexpr double kPrimaryBase = 80, kSecondaryBase = 170;
    const double periodWidth = kWidth / kPeriods;
    const double onWidth = period.dutyCycle * periodWidth;
    std::string primary, secondary;
    for (int n = 0; n < kPeriods; ++n) {
        const double start = kLeft + n * periodWidth;
        primary += (n == 0 ? "M" : " L") + coordinate(start) + ',' + coordinate(kPrimaryBase) +
                   " L" + coordinate(start + onWidth) + ',' + coordinate(kPrimaryBase - kHeight) +
                   " L" + coordinate(start + onWidth) + ',' + coordinate(kPrimaryBase) + " L" +
                   coordinate(start + periodWidth) + ',' + coordinate(kPrimaryBase);
        secondary += (n == 0 ? "M" : " L") + coordinate(start) + ',' + coordinate(kSecondaryBase) +
                     " L" + coordinate(start + onWidth) + ',' + coordinate(kSecondaryBase) + " L" +
                     coordinate(start + onWidth) + ',' + coordinate(kSecondaryBase - kHeight) +
                     " L" + coordinate(start + periodWidth) + ',' + coordinate(kSecondaryBase);
    }
    std::string svg =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 460 200\" role=\"img\" "
        "aria-labelledby=\"checksPeriodTitle\"><title id=\"checksPeriodTitle\">" +
        svgEscaped(summary) + "</title>";
    svg += "<g class=\"axis\"><path d=\"M" + coordinate(kLeft) + ",80 H448 M" + coordinate(kLeft) +
           ",170 H448\"/></g>";
    svg += "<path class=\"primary\" d=\"" + primary + "\"/>";
    svg += "<path class=\"secondary\" d=\"" + secondary + "\"/>";
    svg += "<text x=\"4\" y=\"24\">Ip</text><text x=\"4\" y=\"114\">Is</text>";
    svg += "<text x=\"" + coordinate(kLeft + onWidth + 4) + "\" y=\"24\">Ipk " + svgEscaped(ipk) +
           "</text>";
    svg += "<text x=\"" + coordinate(kLeft + onWidth + 4) + "\" y=\"114\">Ispk " +
           svgEscaped(ispk) + "</text>";
    svg += "<text x=\"" + coordinate(kLeft) + "\" y=\"96\">D·T " + svgEscaped(on) + "</text>";
    svg += "<text x=\"" + coordinate(kLeft) + "\" y=\"190\">T " + svgEscaped(whole) + "</text>";
    svg += "</svg>";
    appendMember(out, "summary", summary);
    appendMember(out, "svg", svg);
    out += '}';
    return out;
}

}  // namespace

// {"outcome": "initial", "complete", "stopped", "cleared" or "opened", "status": how the design
//  came to be, "summary": the line that counts the verdicts and names the checks that fail and
//  warn, "parameters": [{"placeholder", "valid", "note"}] in the order of kParameters,
//  "checks": [{"value", "shown", "shownUnit", "verdict", "verdictWord", "limit", "reason"}] in
//  the order of kChecks, "period": {"summary": the switching period in words, "svg": its drawing}
//  or {"notDrawn": why it is not drawn}}
// Numbers are texts in the checks' separator. A parameter's placeholder is its default, or the
// word for none; a text that is not a number is not valid, its default is used, and the note
// says so (a name that the catalogue lacks: that none is used, and why). "value" has the shortest
// digits that read back as the value, as the documents write it; "shown" and "shownUnit" are the
// value as an engineer's sheet shows it, four digits and the unit with its prefix ("7.566", "µs"),
// or the gauge and its unit, or "" and the unit when n/a ("" for a plain number, whose unit is
// "1"). "verdict" is the verdict's name, which the page styles by; the summary, the verdict word,
// the limit and the reason are in the language.
std::string checksJson(const DesignSession& design, Language language) {
    const LastPress& press = design.lastPress();
    const char separator = design.checksSeparator();
    const ParameterReading reading = design.parameters();
    const ParameterValues& values = reading.values;
    const std::vector<Parameter>& invalid = reading.invalid;
    std::string out = "{";
    appendMember(out, "outcome", nameOf(press.outcome));
    appendMember(out, "status", design.status(language));
    const CheckResults checks = design.checks();
    appendMember(out, "summary", summaryLine(checks, language));
    out += ",\"parameters\":[";
    for (const ParameterInfo& parameter : kParameters) {
        if (out.back() != '[') out += ',';
        out += '{';
        const std::string fallback = defaultText(parameter, values, separator);
        appendMember(out, "placeholder",
                     fallback.empty() ? translated(panel::kNoDefault, language) : fallback);
        const bool valid = std::find(invalid.begin(), invalid.end(), parameter.id) == invalid.end();
        out += valid ? ",\"valid\":true" : ",\"valid\":false";
        if (!valid && parameter.kind == ParameterKind::number) {
            appendMember(out, "note", translated(panel::kNotANumber, language));
        } else if (!valid) {
            const std::string problem =
                parameterProblem(parameter.id, *design.parameterTexts()[indexOf(parameter.id)]);
            appendMember(out, "note", filledIn(translated(panel::kNoneUsed, language), {problem}));
        }
        out += '}';
    }
    out += "],\"checks\":[";
    for (const CheckResult& result : checks) {
        if (out.back() != '[') out += ',';
        out += '{';
        appendMember(out, "value", valueText(result, separator));
        if (result.value) {
            const EngineeringText shown =
                engineeringParts(*result.value, result.info().unit, separator);
            appendMember(out, "shown", shown.number);
            appendMember(out, "shownUnit", shown.unit);
        } else {
            // The unit as a value's would read without a prefix ("" for a plain number).
            appendMember(out, "shown", valueText(result, separator));
            appendMember(out, "shownUnit", engineeringParts(1, result.info().unit, separator).unit);
        }
        appendMember(out, "verdict", nameOf(result.verdict));
        appendMember(out, "verdictWord", verdictWord(result.verdict, language));
        // In English the limit and the reason are the documents' own texts, which the command
        // line prints; in Chinese the catalogue's.
        if (language == Language::english) {
            appendMember(out, "limit", limitText(result, separator));
            appendMember(out, "reason", reasonText(result));
        } else {
            appendMember(out, "limit", limitText(result, separator, language));
            appendMember(out, "reason", reasonText(result, language));
        }
        out += '}';
    }
    out += "],\"period\":" + switchingPeriodJson(design, checks, language) + "}";
    return out;
}

// {"notation": the names that the formulas use,
//  "parameters": [{"name", "meaning", "unit", "kind"}] in the order of kParameters, the kind
//  "number", "core" or "material",
//  "cores", "materials": every name and alias of the catalogue, to pick from,
//  "checks": [{"name", "meaning", "group", "groupIndex", "unit", "formula", "source", "rule"}] in
//  the order of kChecks, the group's name and its place in the order of the groups}
// The meanings and the groups' names are in the language.
std::string checksTableJson(Language language) {
    constexpr std::array<std::string_view, 3> kKinds{"number", "core", "material"};
    std::string out = "{";
    appendMember(out, "notation", checkNotation());
    out += ",\"parameters\":[";
    for (const ParameterInfo& parameter : kParameters) {
        if (out.back() != '[') out += ',';
        out += '{';
        appendMember(out, "name", parameter.name);
        appendMember(out, "meaning", meaningOf(parameter, language));
        appendMember(out, "unit", parameter.unit);
        appendMember(out, "kind", kKinds[static_cast<std::size_t>(parameter.kind)]);
        out += '}';
    }
    out += "],\"cores\":[";
    for (const cores::CoreShape& core : cores::kCores)
        appendNames(out, core.name, core.aliases);
    out += "],\"materials\":[";
    for (const cores::Material& material : cores::kMaterials)
        appendNames(out, material.name, material.aliases);
    out += "],\"checks\":[";
    for (const CheckInfo& check : kChecks) {
        if (out.back() != '[') out += ',';
        out += '{';
        appendMember(out, "name", check.name);
        appendMember(out, "meaning", meaningOf(check, language));
        const CheckGroup group = groupOf(check.id);
        appendMember(out, "group", nameOf(group, language));
        out += ",\"groupIndex\":" + std::to_string(static_cast<int>(group));
        appendMember(out, "unit", check.unit);
        appendMember(out, "formula", check.formula);
        appendMember(out, "source", check.source);
        appendMember(out, "rule", ruleText(check));
        out += '}';
    }
    out += "]}";
    return out;
}

}  // namespace quenvar::web
