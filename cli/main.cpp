#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "cli.h"
#include "quenvar/extended.h"

int main(int argc, char** argv) {
    quenvar::establishFloatingPointSettings();
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const quenvar::cli::Streams streams{std::cin, std::cout, std::cerr, isatty(STDOUT_FILENO) == 1,
                                        isatty(STDERR_FILENO) == 1};
    const int status = quenvar::cli::run(arguments, streams);
    std::cout.flush();
    return std::cout.good() ? status : quenvar::cli::kCommandFailed;
}
