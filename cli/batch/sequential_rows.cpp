#include "sequential_rows.h"

#include <cstdint>
#include <ostream>

#include "csv.h"
#include "malformed_record.h"
#include "progress_line.h"
#include "report_folder.h"
#include "row_computer.h"
#include "rows_output.h"
#include "shared_files.h"

namespace quenvar::cli::batch {

void computeRowsSequentially(const TableLayout& layout, char separator, CsvReader& reader,
                             const RowsOutput& output, const RowReports* reports) {
    RowComputer computer(layout, separator);
    CsvRecord record;
    std::string line;
    while (output.out && reader.read(record)) {
        line.clear();
        const std::string problem = problemOf(record, layout.columns.size());
        const RecordLines lines{record.line, record.lastLine};
        const std::uint64_t row = output.tally.rows + 1;
        RowOutcome outcome;
        if (problem.empty()) {
            outcome = computer.appendRow(record.cells, line, reports != nullptr);
        } else {
            output.progress.clear();
            output.err << malformedDiagnostic(row, lines, problem);
            appendMalformedRow(layout, lines, problem, line);
        }
        output.tally.row(outcome, record.line);
        output.out.write(line.data(), static_cast<std::streamsize>(line.size()));
        if (reports != nullptr && problem.empty()) {
            writeReport(computer.reportDocument(reports->maker),
                        rowReportFile(reports->folder, row));
        }
        output.progress.rowDone(row);
    }
}

}  // namespace quenvar::cli::batch
