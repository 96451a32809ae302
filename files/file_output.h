// A file written whole, replacing what it held, with the reason when it cannot be: a report's PDF
// or a design saved from the window.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace quenvar::files {

// "cannot write 'FILE': REASON".
class WriteError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Creates or truncates the file and writes the bytes. Throws WriteError.
void writeWholeFile(const std::string& file, std::string_view bytes);

}  // namespace quenvar::files
