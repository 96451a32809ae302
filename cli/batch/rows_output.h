// Where the rows of a batch go, and the count of them that its last line gives.
#pragma once

#include <cstdint>
#include <iosfwd>

namespace quenvar::cli::batch {

class ProgressLine;

// How a row came out: whether it failed (a malformed record, a command that stopped, a square
// root of a negative number or a parameter that is no number), and whether a check of it failed
// or, with none failing, warned.
struct RowOutcome {
    bool failed = true;
    bool checkFailed = false;
    bool checkWarned = false;
};

// Rows that came out a way, and the input line of the first of them.
struct RowCount {
    std::uint64_t rows = 0;
    std::uint64_t firstLine = 0;

    void add(std::uint64_t line) {
        if (rows++ == 0) firstLine = line;
    }
};

// What the batch has written, for its last lines on err.
struct Tally {
    std::uint64_t rows = 0;
    RowCount failed;
    RowCount checkFailed;
    RowCount checkWarned;

    void row(const RowOutcome& outcome, std::uint64_t line) {
        ++rows;
        if (outcome.failed) failed.add(line);
        if (outcome.checkFailed) checkFailed.add(line);
        if (outcome.checkWarned) checkWarned.add(line);
    }
};

// The result table goes on out and a diagnostic for each malformed record on err, the progress
// line taken off first; each row written counts in the tally and moves the progress line on.
struct RowsOutput {
    std::ostream& out;
    std::ostream& err;
    ProgressLine& progress;
    Tally& tally;
};

}  // namespace quenvar::cli::batch
