// quenvar-cli: the window's fields and commands on the command line.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace quenvar::cli {

enum ExitStatus { kSuccess = 0, kCommandFailed = 1, kUsageError = 2 };

// The streams a run works with.
struct Streams {
    std::istream& in;            // the table of --csv when no file is named
    std::ostream& out;           // the fields or the result table
    std::ostream& err;           // diagnostics, domain errors included
    bool outIsTerminal = false;  // out is a terminal
    bool errIsTerminal = false;  // err is a terminal, so a batch may show its progress on it
};

// Runs the command line (arguments without the program name). Returns the exit status.
int run(const std::vector<std::string>& arguments, const Streams& streams);

// The same, with standard input as in and err taken to be no terminal.
int run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace quenvar::cli
