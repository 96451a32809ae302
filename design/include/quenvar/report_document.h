// The report document: everything that a report shows, as the design session gives it and as the
// report module draws it. This struct is the document's one description; writeReportDocument and
// readReportDocument are its one writer and one reader, which the command line, the window and
// the module link alike, and a test holds the two to each other.
//
// As JSON, one object (every text a JSON string that jsonString wrote, so that any bytes cross):
//   "version", "time"   the program's version and when the report was made
//   "language"          the language of the report's words: "en" or "zh-CN"; the words of the
//                       failures, setters, limits, reasons and the period's reason below are in it
//   "separator"         the decimal separator, one character
//   "commands"          the commands run, in order: ["count", "count2", "zero"]
//   "fields"            one object for each field, in the order of kFields: "name", "text" (as
//                       the field holds it) and "setBy" (setterText, or "" when no command set it)
//   "failures"          how the presses that stopped ended, described as the front end words it
//   "domainErrors"      [{"message", "field"}]: the square roots of negative numbers
//   "checks"            {"computedSteps": 0 to 10,
//                        "parameters": [{"name", "given" (a text, or null), "origin" ("given",
//                                        "core", "material", "default", "defaultCheck", "none"),
//                                        "used" (the value's text in the separator, the core's
//                                        or material's name, or null)}],
//                        "results": [{"name", "value", "verdict", "limit", "reason"}],
//                        "period": {"mode" ("boundary", "continuous", "discontinuous"), and
//                                   the JSON numbers "ratio", "duty", "reset", "ipValley",
//                                   "ipPeak", "isPeak", "isValley", "T" (SwitchingPeriod's)}
//                                  or {"notDrawn"}}
//   "title", "author", "notes"   the header, each a text or null
#pragma once

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "quenvar/check_parameters.h"
#include "quenvar/checks.h"
#include "quenvar/fields.h"
#include "quenvar/language.h"
#include "quenvar/report_header.h"
#include "quenvar/switching_period.h"

namespace quenvar {

// Who makes a report: the program that it names as its maker ("quenvar-cli", "the Quenvar
// window"), its version, the time, the advice that ends a failure's description where a
// separator is the likely cause, in the words of that program ("use --decimal-separator ."), and
// the language that the report speaks, that program's.
struct ReportMaker {
    std::string program;
    std::string version;
    std::string time;  // "2026-12-14 09:30:00 +0100"
    std::string advice;
    Language language = Language::english;
};

struct ReportDocument {
    std::string maker;  // the program, as ReportMaker names it
    std::string version;
    std::string time;  // "2026-12-14 09:30:00 +0100"
    Language language = Language::english;
    char separator = kDefaultSeparator;
    std::vector<std::string> commands;

    struct FieldRow {
        std::string text;
        std::string setBy;  // "count step 3", "count2", "zero"; empty: given, or kept
        bool operator==(const FieldRow&) const = default;
    };
    std::array<FieldRow, kFieldCount> fields;

    std::vector<std::string> failures;
    struct DomainError {
        std::string message;
        Field field;  // the result whose step met it
        bool operator==(const DomainError&) const = default;
    };
    std::vector<DomainError> domainErrors;

    // The design checks as the checks window shows them: the values, limits and reasons in the
    // separator, and the switching period that they describe (or why it cannot be drawn).
    struct ParameterRow {
        std::optional<std::string> given;
        // Where the value used comes from, and that value: a number in the separator, or the
        // catalogue's name of the core or the material.
        ParameterOrigin origin = ParameterOrigin::none;
        std::optional<std::string> used;
        bool operator==(const ParameterRow&) const = default;
    };
    struct CheckRow {
        std::string value;  // "" when n/a
        Verdict verdict = Verdict::notAvailable;
        std::string limit;
        std::string reason;
        bool operator==(const CheckRow&) const = default;
    };
    int computedSteps = 0;
    std::array<ParameterRow, kParameterCount> parameters;
    std::array<CheckRow, kCheckCount> checks;
    std::variant<SwitchingPeriod, std::string> period = std::string();

    HeaderTexts header;

    bool operator==(const ReportDocument&) const = default;
};

// A text that is no report document; the message says what is wrong.
class ReportDocumentError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

std::string writeReportDocument(const ReportDocument& document);
// Throws ReportDocumentError.
ReportDocument readReportDocument(std::string_view json);

}  // namespace quenvar
