// Texts as the command line shows them, one line each, that the window's reports and design files
// show the same way: the escaped form of a user's text, and how a command stopped.
#pragma once

#include <string>
#include <string_view>

#include "quenvar/commands.h"

namespace quenvar::files {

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

}  // namespace quenvar::files
