// The command line run in-process, as the CLI tests run it.
#pragma once

#include <algorithm>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli.h"
#include "quenvar/number_text.h"

namespace quenvar::cli::testing {

struct CliRun {
    int status;
    std::string out;
    std::string err;
};

// The arguments with "--decimal-separator ." in front unless they choose a separator themselves,
// so that no test depends on the locale of whoever runs it.
inline std::vector<std::string> withPinnedSeparator(std::vector<std::string> arguments) {
    const bool chosen = std::any_of(arguments.begin(), arguments.end(), [](const std::string& a) {
        return std::string_view(a).starts_with("--decimal-separator");
    });
    if (!chosen) arguments.insert(arguments.begin(), {"--decimal-separator", "."});
    return arguments;
}

// Runs the command line on the streams.
inline CliRun runCli(const std::vector<std::string>& arguments, Streams streams) {
    std::ostringstream out, err;
    const Streams withOutput{streams.in,
                             out,
                             err,
                             streams.outIsTerminal,
                             streams.errIsTerminal,
                             streams.inDescriptor,
                             streams.outDescriptor};
    const int status = run(withPinnedSeparator(arguments), withOutput);
    return {status, out.str(), err.str()};
}

// The same with input as standard input.
inline CliRun runCli(const std::vector<std::string>& arguments, const std::string& input = {}) {
    std::istringstream in(input);
    std::ostringstream unused;
    return runCli(arguments, Streams{in, unused, unused});
}

}  // namespace quenvar::cli::testing
