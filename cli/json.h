// JSON text for the command line's output.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quenvar::cli {

// The text as a JSON string literal, quotes included. Control characters are escaped, and bytes
// that are not valid UTF-8 become U+FFFD so that the output is always valid JSON.
std::string jsonString(std::string_view text);

// Length of the well-formed UTF-8 sequence at the start of a text that is not empty, or 0.
std::size_t utf8SequenceLength(std::string_view text);

}  // namespace quenvar::cli
