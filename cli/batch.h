// The batch mode of quenvar-cli: a CSV table of designs in, one CSV row of results out for each
// of its rows, as the rows arrive.
#pragma once

#include <iosfwd>
#include <string>

namespace quenvar::cli {

struct BatchSettings {
    std::string file;  // the table's file; empty or "-" for the input stream
    // A table read from a file shows its progress on err when err is a terminal, unless out is
    // one too, where the progress line would get in among the rows.
    bool outIsTerminal = false;
    bool errIsTerminal = false;
};

// Reads the table from the file or from in and writes the results on out; diagnostics, domain
// errors included, go to err. The decimal separator is the process's current one. Returns the
// exit status: 0 when every row was computed to its end, 1 when a row failed (a malformed
// record, or a command that stopped), 2 when the table cannot be opened or its header is wrong,
// in which case nothing is written on out.
int runBatch(const BatchSettings& settings, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace quenvar::cli
