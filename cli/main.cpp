#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <iostream>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "cli.h"
#include "output.h"
#include "quenvar/extended.h"

namespace {

// A standard descriptor that the caller closed would go to the next file opened, the table
// among them, and the output with it. Each is held by /dev/null opened the other way round, so
// that using it still fails with "Bad file descriptor".
void holdClosedStandardDescriptors() {
#ifndef _WIN32  // Windows has no fcntl, and starts programs with their standard handles open
    for (const auto& [descriptor, flags] :
         {std::pair{STDIN_FILENO, O_WRONLY}, std::pair{STDOUT_FILENO, O_RDONLY},
          std::pair{STDERR_FILENO, O_RDONLY}}) {
        if (::fcntl(descriptor, F_GETFD) < 0 && errno == EBADF) ::open("/dev/null", flags);
    }
#endif
}

}  // namespace

int main(int argc, char** argv) {
    holdClosedStandardDescriptors();
    quenvar::establishFloatingPointSettings();
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    // Standard output through its descriptor, so that a failed write can be reported with its
    // reason; standard input is read through its descriptor by the batch.
    quenvar::cli::DescriptorOutput output(STDOUT_FILENO);
    std::ostream out(&output);
    const quenvar::cli::Streams streams{std::cin,
                                        out,
                                        std::cerr,
                                        isatty(STDOUT_FILENO) == 1,
                                        isatty(STDERR_FILENO) == 1,
                                        STDIN_FILENO,
                                        STDOUT_FILENO};
    return quenvar::cli::run(arguments, streams);
}
