// The batch mode of quenvar-cli: a CSV table of designs in, one CSV row of results out for each
// of its rows, as the rows arrive.
#pragma once

#include <iosfwd>
#include <string>

#include "csv.h"
#include "quenvar/number_text.h"

namespace quenvar::cli {

struct BatchSettings {
    std::string file;  // the table's file; empty or "-" for the input stream
    // A table read from a file shows its progress on err when err is a terminal, unless out is
    // one too, where the progress line would get in among the rows.
    bool outIsTerminal = false;
    bool errIsTerminal = false;
    // The descriptors behind in and out, or -1. Standard input is then read through its
    // descriptor, so that a read error is reported rather than thrown, and a table that is also
    // the output file is refused.
    int inDescriptor = -1;
    int outDescriptor = -1;
    // Where a report of each computed row goes, as row-N.pdf (N counts rows from 1 after the
    // header); empty for none. The folder is made when it does not exist.
    std::string reportDir;
    char separator = kDefaultSeparator;  // of every number text in the table
    // The threads that compute rows; 0 for one per processor. With a report folder, one.
    unsigned jobs = 0;
    // A column for each design check after the status, and one for the checks that warn or fail.
    bool checks = false;
    // With checks: the exit status tells whether a row's check failed or warned.
    bool strict = false;
    char cellSeparator = kDefaultCellSeparator;  // between the cells of the table and the output
};

// Reads the table from the file or from in and writes the results on out; diagnostics go to err:
// a line for each malformed record, and at the end one line that counts the failed rows (and,
// when strict, one that counts the rows whose checks fail or warn). Returns the exit status: 0
// when every row was computed to its end, 1 when a row failed (a malformed record, a command that
// stopped, or a square root of a negative number), 2 when the table cannot be opened, is also
// standard output or its header is wrong, in which case nothing is written on out, or when
// reading it failed part way, and 3 when a report cannot be written, which ends the batch; when
// strict and none of those, 5 when a row's check fails and 4 when one warns. The output does not
// depend on the number of threads. When out fails, it returns 1 and leaves the report to the
// caller.
int runBatch(const BatchSettings& settings, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace quenvar::cli
