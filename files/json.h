// JSON text for the command line's output.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quenvar::files {

// The text as a JSON string literal, quotes included. Control characters are escaped as \u00HH,
// and each byte that is not part of valid UTF-8 as \udcHH (see design_file.h), so that the output
// is valid JSON and reads back as the same bytes.
std::string jsonString(std::string_view text);

// Length of the well-formed UTF-8 sequence at the start of a text that is not empty, or 0.
std::size_t utf8SequenceLength(std::string_view text);

}  // namespace quenvar::files
