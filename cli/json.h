// JSON text for the command line's output.
#pragma once

#include <string>
#include <string_view>

namespace quenvar::cli {

// The text as a JSON string literal, quotes included. Control characters are escaped, and bytes
// that are not valid UTF-8 become U+FFFD so that the output is always valid JSON.
std::string jsonString(std::string_view text);

}  // namespace quenvar::cli
