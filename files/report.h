// Design reports: a printable PDF of the fields after the commands have run.
//
// The PDF is drawn with Qt by a module of its own, loaded only when a report is asked for, so
// that the command line starts, and runs its batches, without the cost of a graphics library. The
// content crosses to the module as a JSON document (quenvar/report_module.h).
#pragma once

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "design_file.h"
#include "quenvar/check_parameters.h"
#include "quenvar/fields.h"
#include "report_header.h"

namespace quenvar::files {

// What a report shows.
struct ReportContent {
    // The fields' texts by place in kFields, escaped as in the NAME=TEXT lines.
    std::array<std::string, kFields.size()> texts;
    // The command that set each field in this run ("count step 3", "count2", "zero"); empty for a
    // field that kept the text it was given or started with.
    std::array<std::string, kFields.size()> setBy;
    char separator = '.';
    std::string version;                // of quenvar-cli (programVersion())
    std::string time;                   // when the report was made, "2026-12-14 09:30:00 +0100"
    std::vector<std::string> commands;  // run, in order
    std::vector<std::string> failures;  // "count stopped at step 6 (Np): ...", escaped
    struct DomainError {
        std::string message;  // "sqrt: DOMAIN error", escaped
        std::string field;    // the result it made NAN, or that its failing step did not set
    };
    std::vector<DomainError> domainErrors;
    // What the design checks need beyond the fields: how many design steps computed the results
    // that the checks may read (as ChecksContext::computedSteps), and the parameters given.
    struct Checks {
        int computedSteps = 0;
        ParameterTexts parameters;
    };
    // None: the module takes the steps that count set in this run, by setBy, and no parameters.
    std::optional<Checks> checks;
    // The title, author and notes as given, not escaped: the document escapes them, the notes
    // line by line, so that their line breaks stay line breaks.
    HeaderTexts header;
};

// A report that could not be drawn or written; the message names the file.
class ReportError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Draws the report and writes it to the file, replacing it. Throws ReportError.
void writeReport(const ReportContent& content, const std::string& file);

// The version of this build of the programs, which a report shows.
std::string_view programVersion() noexcept;

// The time that a report shows: now, in local time with its offset from UTC; or, where
// SOURCE_DATE_EPOCH is set, that time in UTC, so that a report can be made again as it was.
std::string reportTime();

}  // namespace quenvar::files
