// Reading a design file (design_file.h says what it holds), as --input and the window's Open do.
#pragma once

#include <stdexcept>
#include <string>

#include "quenvar/design_file.h"

namespace quenvar::files {

// A design file that cannot be read or is no design; the message names the file and, for a file
// that was read, the line of the fault: "'FILE' line N: WHAT IS WRONG".
class DesignFileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Reads and parses the design file of that name. Throws DesignFileError.
DesignParse readDesignFile(const std::string& file);

// Largest design file read (design_file.h).
using quenvar::kMaxDesignFileBytes;

}  // namespace quenvar::files
