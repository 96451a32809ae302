// Texts that the argument mode and the batch mode share, so that both say the same thing.
#pragma once

#include <iosfwd>
#include <stdexcept>
#include <string>
#include <string_view>

#include "quenvar/checks.h"
#include "quenvar/commands.h"
#include "quenvar/design_session.h"
#include "shared_files.h"

namespace quenvar::cli {

inline constexpr std::string_view kProgram = "quenvar-cli";

// What ends the description of a failure in a report, on standard error and in a batch's status,
// where the separator is the likely cause.
inline constexpr std::string_view kSeparatorAdvice = ", so set them or use --decimal-separator .";

// quenvar-cli as the maker of a report: its name, version and advice, and the time now.
ReportMaker reportMaker();

// Why a name cannot be given a text ("unknown field 'Vout' (did you mean 'Vo'?); the fields that
// take a text are ...", "'Np' is a result field; ..."), or an empty text when it names an
// editable field. A parameter of the design checks is for the caller to take first.
std::string whyNotEditable(std::string_view name);

// Arguments or a table header that the command line cannot take; its message says why. It ends
// the run with status 2 before anything is written on standard output.
class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// "count stopped at step 6 (Np): Ae: 'abc' is not a valid floating point value", the message
// escaped, as it may hold a field's text; with the advice where the separator is the likely cause.
std::string describeFailure(const PressRecord& press);

// The checks that fail and those that warn, by name: "fail Bpk; warn Jp Js"; empty when none
// does. appendVerdicts writes the same text at the end of a line.
std::string verdictsText(const CheckResults& checks);
void appendVerdicts(std::string& line, const CheckResults& checks);

// Prints a usage error and the hint to --help on err.
void reportUsageError(std::ostream& err, std::string_view message);

}  // namespace quenvar::cli
