// The exit statuses of quenvar-cli, shared by the argument mode and the batch mode.
#pragma once

namespace quenvar::cli {

// 2 is also the status of a table that cannot be read; 3 that of an output that cannot be
// written, which takes precedence over the others. With --strict, a design (or a row) whose
// commands all ran to their end but whose checks warn or fail ends with 4 or 5; every other
// status takes precedence over these two, so that they speak of the checks alone.
enum ExitStatus {
    kSuccess = 0,
    kCommandFailed = 1,
    kUsageError = 2,
    kWriteError = 3,
    kChecksWarned = 4,
    kChecksFailed = 5,
};

}  // namespace quenvar::cli
