// quenvar-cli: the window's fields and commands on the command line.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace quenvar::cli {

enum ExitStatus { kSuccess = 0, kCommandFailed = 1, kUsageError = 2 };

// Runs the command line (arguments without the program name), printing the fields on out and
// diagnostics, domain errors included, on err. Returns the exit status.
int run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace quenvar::cli
