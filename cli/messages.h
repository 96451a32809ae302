// Texts that the argument mode and the batch mode share, so that both say the same thing.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "quenvar/commands.h"

namespace quenvar::cli {

inline constexpr std::string_view kProgram = "quenvar-cli";

// "count stopped at step 6 (Np): 'abc' is not a valid floating point value"
std::string describeFailure(std::string_view command, const CommandFailure& failure);

// Why a name cannot be given a text ("unknown field 'Foo'", "'Np' is a result field; ..."), or
// an empty text when it names an editable field.
std::string whyNotEditable(std::string_view name);

// Prints a usage error and the hint to --help on err.
void reportUsageError(std::ostream& err, std::string_view message);

}  // namespace quenvar::cli
