#include <iostream>
#include <string>
#include <vector>

#include "cli.h"
#include "quenvar/extended.h"

int main(int argc, char** argv) {
    quenvar::establishFloatingPointSettings();
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const int status = quenvar::cli::run(arguments, std::cout, std::cerr);
    std::cout.flush();
    return std::cout.good() ? status : quenvar::cli::kCommandFailed;
}
