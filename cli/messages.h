// Texts that the argument mode and the batch mode share, so that both say the same thing.
#pragma once

#include <iosfwd>
#include <stdexcept>
#include <string>
#include <string_view>

#include "quenvar/commands.h"

namespace quenvar::cli {

inline constexpr std::string_view kProgram = "quenvar-cli";

// A text as one line that cannot drive a terminal or pass for another line: a backslash becomes
// \\, tab, line feed and carriage return become \t, \n and \r, and every other control character
// (C0, DEL and the C1 range U+0080 to U+009F) and every byte that is not part of well-formed
// UTF-8 becomes \xHH, one escape a byte. Everything else is kept, so the text can be read back.
std::string escapeText(std::string_view text);

// The text escaped and in single quotes, as messages show what the user gave: 'a\nb'.
std::string quotedText(std::string_view text);

// "count stopped at step 6 (Np): Ae: 'abc' is not a valid floating point value", naming the field
// whose text did not read; the message is escaped, as it may hold a field's text. A text with a
// "." that did not read in another separator adds the likely cause: the initial texts are
// written with ".".
std::string describeFailure(std::string_view command, const CommandFailure& failure,
                            const FieldStore& fields, char separator);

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

// Prints a usage error and the hint to --help on err.
void reportUsageError(std::ostream& err, std::string_view message);

}  // namespace quenvar::cli
