#include "malformed_record.h"

#include "csv.h"
#include "messages.h"
#include "quenvar/fields.h"

namespace quenvar::cli::batch {

namespace {

std::string cellCount(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " cell" : " cells");
}

// "line 4", or "lines 4 to 9" for a record that a quoted cell spread over several lines.
std::string describeLines(RecordLines lines) {
    if (lines.last <= lines.first) return "line " + std::to_string(lines.first);
    return "lines " + std::to_string(lines.first) + " to " + std::to_string(lines.last);
}

}  // namespace

std::string problemOf(const CsvRecord& record, std::size_t columns) {
    if (!record.error.empty()) return record.error;
    if (record.cells.size() != columns) {
        return "it has " + cellCount(record.cells.size()) + " where the header has " +
               std::to_string(columns);
    }
    return {};
}

void appendMalformedRow(const TableLayout& layout, RecordLines lines, std::string_view problem,
                        std::string& line) {
    line.append(kFields.size(), layout.cellSeparator);
    appendCsvCell(line, "malformed record at " + describeLines(lines) + ": " + std::string(problem),
                  layout.cellSeparator);
    line.append(layout.cellsAfterStatus(), layout.cellSeparator);
    line += '\n';
}

std::string malformedDiagnostic(std::uint64_t row, RecordLines lines, std::string_view problem) {
    return std::string(kProgram) + ": row " + std::to_string(row) + " (" + describeLines(lines) +
           "): malformed record: " + std::string(problem) + "\n";
}

}  // namespace quenvar::cli::batch
