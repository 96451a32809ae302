#include "checks_panel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <utility>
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

// The drawing's own units: the SVG is 460 wide, its texts 12 high (the page's style). Left of the
// current axes stand the labels of the peaks and valleys, right-aligned; two periods follow, so
// that the eye sees the secondary's fall meet the primary's next rise.
constexpr double kDrawingWidth = 460;
constexpr double kLeft = 146;  // for "ip valley = 773.1 mA"
constexpr double kPeriodWidth = 149;
constexpr int kPeriods = 2;
constexpr double kAxisEnd = kLeft + kPeriods * kPeriodWidth + 4;
constexpr double kTraceHeight = 60;
constexpr double kTextMiddle = 4;  // from a text's baseline up to the middle of its digits
// A line of text as the browsers box it: 18 high with a Chinese face (14 to 15 with a Latin one),
// 14 of it above the baseline. Texts one above another stand a line apart.
constexpr double kLineHeight = 18;
constexpr double kModeBaseline = 14;
constexpr double kPrimaryPeakY = 50;
// Below the primary's 0 and above the secondary's name.
constexpr double kSecondaryPeakY = kPrimaryPeakY + kTraceHeight + 2 * kLineHeight + 4;
constexpr double kLabelRowsTop = kSecondaryPeakY + kTraceHeight + kLineHeight + 6;  // a baseline
// 0, D·T, the end of the reset and T: each may meet each other one when the times lie close.
constexpr int kLabelRows = 4;
constexpr double kDrawingHeight = kLabelRowsTop + (kLabelRows - 1) * kLineHeight + 6;

// How wide a text of the drawing is at most: a wide (CJK) character as wide as the text is high,
// any other at most as wide as a sans-serif's digits (DejaVu Sans's, 7.6 at 12). For keeping
// labels apart, never for placing them exactly.
constexpr double kWideCharacter = 12, kNarrowCharacter = 7.7;
double widthAtMost(std::string_view text) {
    double width = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte & 0xC0) == 0x80) continue;  // a continuation byte
        // From U+2000 on (the lead bytes from E2): the catalogue's Chinese and its punctuation.
        width += byte >= 0xE2 ? kWideCharacter : kNarrowCharacter;
    }
    return width;
}

// The SVG's text element at a place, anchored there ("start", "middle", "end").
std::string svgText(double x, double y, std::string_view anchor, std::string_view text) {
    std::string out = "<text x=\"" + coordinate(x) + "\" y=\"" + coordinate(y) + '"';
    if (anchor != "start") out += " text-anchor=\"" + std::string(anchor) + '"';
    return out + '>' + svgEscaped(text) + "</text>";
}

// The labels of the times under the time axis, centred on their marks, each in the first row
// where it meets no other.
std::string timeLabels(const std::vector<std::pair<std::string, double>>& labels) {
    std::string out;
    std::vector<std::array<double, 3>> placed;  // row, left, right
    for (const auto& [text, x] : labels) {
        const double width = widthAtMost(text);
        const double left = std::clamp(x - width / 2, 0.0, kDrawingWidth - width);
        int row = 0;
        for (; row < kLabelRows - 1; ++row) {
            const bool free = std::none_of(placed.begin(), placed.end(), [&](const auto& other) {
                return other[0] == row && left < other[2] + 8 && other[1] < left + width + 8;
            });
            if (free) break;
        }
        placed.push_back({static_cast<double>(row), left, left + width});
        out += svgText(left + width / 2, kLabelRowsTop + row * kLineHeight, "middle", text);
    }
    return out;
}

// A current's trace over kPeriods periods and the labels of its peak, its valley and 0 beside
// its axis: the primary from its valley at turn-on (x 0) to its peak at turn-off (on), the
// secondary from its peak at turn-off to its valley at the end of the reset (reset), off outside.
struct Trace {
    std::string_view className;
    std::string name;
    std::string peakLabel;
    std::string valleyLabel;  // empty where the valley is 0
    double valleyShare;       // the valley over the peak
    double peakY;
    bool primary;
};

std::string traceSvg(const Trace& trace, double on, double resetEnd) {
    const double base = trace.peakY + kTraceHeight;
    const double valleyY = base - trace.valleyShare * kTraceHeight;
    const auto point = [](double x, double y) { return coordinate(x) + ',' + coordinate(y); };
    std::string d;
    for (int n = 0; n < kPeriods; ++n) {
        const double start = kLeft + n * kPeriodWidth;
        d += (n == 0 ? "M" : " L") + point(start, base);
        if (trace.primary) {
            d += " L" + point(start, valleyY) + " L" + point(start + on, trace.peakY) + " L" +
                 point(start + on, base);
        } else {
            d += " L" + point(start + on, base) + " L" + point(start + on, trace.peakY) + " L" +
                 point(start + resetEnd, valleyY) + " L" + point(start + resetEnd, base);
        }
        d += " L" + point(start + kPeriodWidth, base);
    }
    std::string out = "<path class=\"" + std::string(trace.className) + "\" d=\"" + d + "\"/>";
    out += "<g class=\"axis\"><path d=\"M" + point(kLeft, base) + " H" + coordinate(kAxisEnd) +
           "\"/><path stroke-dasharray=\"3 3\" d=\"M" + point(kLeft, trace.peakY) + " H" +
           coordinate(kLeft + on);
    if (!trace.valleyLabel.empty() && !trace.primary)
        out += " M" + point(kLeft, valleyY) + " H" + coordinate(kLeft + resetEnd);
    out += "\"/></g>";
    const double labelX = kLeft - 6;
    out += svgText(4, trace.peakY + kTextMiddle - kLineHeight - 2, "start", trace.name);
    const double peakBaseline = trace.peakY + kTextMiddle;
    const double zeroBaseline = base + kTextMiddle;
    out += svgText(labelX, peakBaseline, "end", trace.peakLabel);
    if (!trace.valleyLabel.empty()) {
        // Moved just clear of the peak's label and of 0's where it lies close to either.
        const double valleyBaseline = std::clamp(valleyY + kTextMiddle, peakBaseline + kLineHeight,
                                                 zeroBaseline - kLineHeight);
        out += svgText(labelX, valleyBaseline, "end", trace.valleyLabel);
    }
    out += svgText(labelX, zeroBaseline, "end", "0");
    return out;
}

// The drawing of one switching period, as the report draws it: the line that names the mode, the
// primary current above, the secondary's below, with the peaks, valleys and times written in
// engineering text; its title the period in words. Its words, and why it is not drawn, in the
// language.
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
    const std::string summary =
        periodInWords(period, reasonText(checks[indexOf(Check::mode_low)], language),
                      engineeringText, separator, language);
    const auto label = [&](std::string_view pattern, double amperes) {
        return filledIn(translated(pattern, language), {engineeringText(amperes, "A", separator)});
    };
    const auto valleyLabel = [&](std::string_view pattern, double amperes) {
        return amperes > 0 ? label(pattern, amperes) : std::string();
    };
    const auto time = [&](double fraction) {
        return engineeringText(fraction * period.period, "s", separator);
    };
    const bool deadTime = period.mode == PeriodMode::discontinuous;
    const double on = period.dutyCycle * kPeriodWidth;
    const double resetEnd =
        deadTime ? (period.dutyCycle + period.resetFraction) * kPeriodWidth : kPeriodWidth;

    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " +
                      coordinate(kDrawingWidth) + ' ' + coordinate(kDrawingHeight) +
                      "\" role=\"img\" aria-labelledby=\"checksPeriodTitle\"><title "
                      "id=\"checksPeriodTitle\">" +
                      svgEscaped(summary) + "</title>";
    svg += svgText(4, kModeBaseline, "start", modeLine(period, separator, language));
    svg += traceSvg({"primary", "ip", label(kPrimaryPeakLabel, period.primaryPeak),
                     valleyLabel(kPrimaryValleyLabel, period.primaryValley),
                     period.primaryValley / period.primaryPeak, kPrimaryPeakY, true},
                    on, resetEnd);
    svg += traceSvg({"secondary", "is", label(kSecondaryPeakLabel, period.secondaryPeak),
                     valleyLabel(kSecondaryValleyLabel, period.secondaryValley),
                     period.secondaryValley / period.secondaryPeak, kSecondaryPeakY, false},
                    on, resetEnd);
    // D·T, the end of the reset where a dead time follows it, and T, marked through both traces.
    std::vector<std::pair<std::string, double>> times{
        {"0", kLeft},
        {std::string(dutyCycleName(period)) + "·T = " + time(period.dutyCycle), kLeft + on}};
    if (deadTime) {
        times.emplace_back(filledIn(translated(kResetEndLabel, language),
                                    {time(period.dutyCycle + period.resetFraction)}),
                           kLeft + resetEnd);
    }
    times.emplace_back("T = " + time(1), kLeft + kPeriodWidth);
    svg += "<g class=\"axis\"><path stroke-dasharray=\"3 3\" d=\"";
    const double marksTop = kPrimaryPeakY, marksBottom = kSecondaryPeakY + kTraceHeight + 4;
    for (std::size_t i = 1; i < times.size(); ++i) {
        svg += (i == 1 ? "M" : " M") + coordinate(times[i].second) + ',' + coordinate(marksTop) +
               " V" + coordinate(marksBottom);
    }
    svg += "\"/></g>" + timeLabels(times) + "</svg>";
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
// The meanings, the groups' names and the verdict rules are in the language.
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
        appendMember(out, "rule", ruleText(check, language));
        out += '}';
    }
    out += "]}";
    return out;
}

}  // namespace quenvar::web
