#include "quenvar/report_document.h"

#include <array>
#include <cstddef>
#include <utility>

#include "quenvar/commands.h"
#include "quenvar/json.h"
#include "quenvar/shortest_text.h"

namespace quenvar {

namespace {

// ---- writing

constexpr std::array<std::string_view, 6> kOriginNames{"given",   "core",         "material",
                                                       "default", "defaultCheck", "none"};
// In the order of PeriodMode.
constexpr std::array<std::string_view, 3> kModeNames{"boundary", "continuous", "discontinuous"};
// In the order of Language: the language tags of BCP 47.
constexpr std::array<std::string_view, 2> kLanguageCodes{"en", "zh-CN"};

class Writer {
  public:
    // A member of the object open now; its value is written next.
    Writer& key(std::string_view name) {
        separate();
        appendJsonString(json_, name);
        json_ += ':';
        first_ = true;  // the value itself needs no comma
        return *this;
    }
    Writer& text(std::string_view value) {
        separate();
        appendJsonString(json_, value);
        return *this;
    }
    Writer& optionalText(const std::optional<std::string>& value) {
        if (value) return text(*value);
        separate();
        json_ += "null";
        return *this;
    }
    Writer& number(double value) {
        separate();
        json_ += shortestText(value);
        return *this;
    }
    Writer& number(int value) {
        separate();
        json_ += std::to_string(value);
        return *this;
    }
    Writer& open(char bracket) {
        separate();
        json_ += bracket;
        first_ = true;
        return *this;
    }
    Writer& close(char bracket) {
        json_ += bracket;
        first_ = false;
        return *this;
    }
    std::string take() { return std::move(json_); }

  private:
    void separate() {
        if (!first_) json_ += ',';
        first_ = false;
    }

    std::string json_;
    bool first_ = true;
};

void writeTexts(Writer& out, std::string_view name, const std::vector<std::string>& texts) {
    out.key(name).open('[');
    for (const std::string& text : texts)
        out.text(text);
    out.close(']');
}

void writeChecks(Writer& out, const ReportDocument& document) {
    out.key("checks").open('{').key("computedSteps").number(document.computedSteps);
    out.key("parameters").open('[');
    for (const ParameterInfo& parameter : kParameters) {
        const ReportDocument::ParameterRow& row = document.parameters[indexOf(parameter.id)];
        out.open('{').key("name").text(parameter.name).key("given").optionalText(row.given);
        out.key("origin").text(kOriginNames[static_cast<std::size_t>(row.origin)]);
        out.key("used").optionalText(row.used).close('}');
    }
    out.close(']').key("results").open('[');
    for (const CheckInfo& check : kChecks) {
        const ReportDocument::CheckRow& row = document.checks[indexOf(check.id)];
        out.open('{').key("name").text(check.name).key("value").text(row.value);
        out.key("verdict").text(nameOf(row.verdict)).key("limit").text(row.limit);
        out.key("reason").text(row.reason).close('}');
    }
    out.close(']').key("period").open('{');
    if (const SwitchingPeriod* period = std::get_if<SwitchingPeriod>(&document.period)) {
        out.key("mode").text(kModeNames[static_cast<std::size_t>(period->mode)]);
        out.key("ratio").number(period->modeRatio).key("duty").number(period->dutyCycle);
        out.key("reset").number(period->resetFraction);
        out.key("ipValley").number(period->primaryValley).key("ipPeak").number(period->primaryPeak);
        out.key("isPeak").number(period->secondaryPeak);
        out.key("isValley").number(period->secondaryValley).key("T").number(period->period);
    } else {
        out.key("notDrawn").text(std::get<std::string>(document.period));
    }
    out.close('}').close('}');
}

// ---- reading

[[noreturn]] void fail(const std::string& what) {
    throw ReportDocumentError("the report document " + what);
}

const JsonValue& member(const JsonValue& object, std::string_view name) {
    const JsonValue* value = object.member(name);
    if (value == nullptr) fail("lacks \"" + std::string(name) + '"');
    return *value;
}

const JsonValue& ofKind(const JsonValue& value, JsonValue::Kind kind, std::string_view name,
                        std::string_view what) {
    if (value.kind != kind) fail("gives \"" + std::string(name) + "\" no " + std::string(what));
    return value;
}

std::string text(const JsonValue& object, std::string_view name) {
    return ofKind(member(object, name), JsonValue::Kind::string, name, "text").text;
}

std::optional<std::string> optionalText(const JsonValue& object, std::string_view name) {
    const JsonValue& value = member(object, name);
    if (value.kind == JsonValue::Kind::null) return std::nullopt;
    return ofKind(value, JsonValue::Kind::string, name, "text or null").text;
}

const std::vector<JsonValue>& items(const JsonValue& object, std::string_view name,
                                    std::size_t count = 0) {
    const std::vector<JsonValue>& items =
        ofKind(member(object, name), JsonValue::Kind::array, name, "list").items;
    if (count != 0 && items.size() != count)
        fail("gives \"" + std::string(name) + "\" " + std::to_string(items.size()) +
             " items, not " + std::to_string(count));
    return items;
}

std::vector<std::string> texts(const JsonValue& object, std::string_view name) {
    std::vector<std::string> texts;
    for (const JsonValue& item : items(object, name))
        texts.push_back(ofKind(item, JsonValue::Kind::string, name, "list of texts").text);
    return texts;
}

double number(const JsonValue& object, std::string_view name) {
    const JsonValue& value = ofKind(member(object, name), JsonValue::Kind::number, name, "number");
    const std::optional<double> number = readShortestText(value.text);
    if (!number) fail("gives \"" + std::string(name) + "\" a number beyond a double's range");
    return *number;
}

// An item of a list that holds one for each row of a table, named as that row.
const JsonValue& row(const JsonValue& item, std::string_view list, std::string_view name) {
    ofKind(item, JsonValue::Kind::object, list, "list of objects");
    if (text(item, "name") != name)
        fail("lists \"" + std::string(list) + "\" out of order at \"" + std::string(name) + '"');
    return item;
}

Verdict verdictNamed(std::string_view name) {
    for (const Verdict verdict :
         {Verdict::ok, Verdict::warn, Verdict::fail, Verdict::info, Verdict::notAvailable}) {
        if (nameOf(verdict) == name) return verdict;
    }
    fail("names no verdict \"" + std::string(name) + '"');
}

Language languageCoded(std::string_view code) {
    for (std::size_t language = 0; language < kLanguageCodes.size(); ++language) {
        if (kLanguageCodes[language] == code) return static_cast<Language>(language);
    }
    fail("names no language \"" + std::string(code) + '"');
}

PeriodMode modeNamed(std::string_view name) {
    for (std::size_t mode = 0; mode < kModeNames.size(); ++mode) {
        if (kModeNames[mode] == name) return static_cast<PeriodMode>(mode);
    }
    fail("names no conduction mode \"" + std::string(name) + '"');
}

ParameterOrigin originNamed(std::string_view name) {
    for (std::size_t origin = 0; origin < kOriginNames.size(); ++origin) {
        if (kOriginNames[origin] == name) return static_cast<ParameterOrigin>(origin);
    }
    fail("names no origin \"" + std::string(name) + '"');
}

void readChecks(const JsonValue& checks, ReportDocument& document) {
    ofKind(checks, JsonValue::Kind::object, "checks", "object");
    const double steps = number(checks, "computedSteps");
    if (!(steps >= 0 && steps <= static_cast<double>(kDesignStepCount)) ||
        steps != static_cast<int>(steps))
        fail("gives no number of computed steps from 0 to 10");
    document.computedSteps = static_cast<int>(steps);
    const std::vector<JsonValue>& parameters = items(checks, "parameters", kParameterCount);
    for (const ParameterInfo& parameter : kParameters) {
        const JsonValue& item =
            row(parameters[indexOf(parameter.id)], "parameters", parameter.name);
        document.parameters[indexOf(parameter.id)] = {optionalText(item, "given"),
                                                      originNamed(text(item, "origin")),
                                                      optionalText(item, "used")};
    }
    const std::vector<JsonValue>& results = items(checks, "results", kCheckCount);
    for (const CheckInfo& check : kChecks) {
        const JsonValue& item = row(results[indexOf(check.id)], "results", check.name);
        document.checks[indexOf(check.id)] = {text(item, "value"),
                                              verdictNamed(text(item, "verdict")),
                                              text(item, "limit"), text(item, "reason")};
    }
    const JsonValue& period =
        ofKind(member(checks, "period"), JsonValue::Kind::object, "period", "object");
    if (period.member("notDrawn") != nullptr) {
        document.period = text(period, "notDrawn");
    } else {
        document.period = SwitchingPeriod{
            modeNamed(text(period, "mode")), number(period, "ratio"),    number(period, "duty"),
            number(period, "reset"),         number(period, "ipValley"), number(period, "ipPeak"),
            number(period, "isPeak"),        number(period, "isValley"), number(period, "T")};
    }
}

}  // namespace

std::string writeReportDocument(const ReportDocument& document) {
    Writer out;
    out.open('{');
    out.key("maker").text(document.maker);
    out.key("version").text(document.version).key("time").text(document.time);
    out.key("language").text(kLanguageCodes[static_cast<std::size_t>(document.language)]);
    out.key("separator").text(std::string_view(&document.separator, 1));
    writeTexts(out, "commands", document.commands);
    out.key("fields").open('[');
    for (const FieldInfo& field : kFields) {
        const ReportDocument::FieldRow& row = document.fields[indexOf(field.id)];
        out.open('{').key("name").text(field.name).key("text").text(row.text);
        out.key("setBy").text(row.setBy).close('}');
    }
    out.close(']');
    writeTexts(out, "failures", document.failures);
    out.key("domainErrors").open('[');
    for (const ReportDocument::DomainError& error : document.domainErrors) {
        out.open('{').key("message").text(error.message);
        out.key("field").text(nameOf(error.field)).close('}');
    }
    out.close(']');
    writeChecks(out, document);
    for (std::size_t item = 0; item < document.header.size(); ++item)
        out.key(kHeaderItemNames[item]).optionalText(document.header[item]);
    out.close('}');
    return out.take();
}

ReportDocument readReportDocument(std::string_view json) {
    JsonValue root;
    try {
        root = parseJson(json);
    } catch (const JsonError& error) {
        fail(std::string("is no JSON: ") + error.what());
    }
    ofKind(root, JsonValue::Kind::object, "document", "object");
    ReportDocument document;
    document.maker = text(root, "maker");
    document.version = text(root, "version");
    document.time = text(root, "time");
    document.language = languageCoded(text(root, "language"));
    const std::string separator = text(root, "separator");
    if (separator.size() != 1) fail("gives no one-character separator");
    document.separator = separator.front();
    document.commands = texts(root, "commands");
    const std::vector<JsonValue>& fields = items(root, "fields", kFieldCount);
    for (const FieldInfo& field : kFields) {
        const JsonValue& item = row(fields[indexOf(field.id)], "fields", field.name);
        document.fields[indexOf(field.id)] = {text(item, "text"), text(item, "setBy")};
    }
    document.failures = texts(root, "failures");
    for (const JsonValue& item : items(root, "domainErrors")) {
        ofKind(item, JsonValue::Kind::object, "domainErrors", "list of objects");
        const std::optional<Field> field = fieldNamed(text(item, "field"));
        if (!field) fail("names no field \"" + text(item, "field") + '"');
        document.domainErrors.push_back({text(item, "message"), *field});
    }
    readChecks(member(root, "checks"), document);
    for (std::size_t item = 0; item < document.header.size(); ++item)
        document.header[item] = optionalText(root, kHeaderItemNames[item]);
    return document;
}

}  // namespace quenvar
