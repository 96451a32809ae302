// The rows computed on the calling thread, one after the other.
#pragma once

#include <string>

#include "quenvar/fields.h"
#include "quenvar/report_document.h"
#include "table_layout.h"

namespace quenvar::cli {
class CsvReader;
}  // namespace quenvar::cli

namespace quenvar::cli::batch {

struct RowsOutput;

// What the reports of a batch's rows share: where they go, and who makes them when.
struct RowReports {
    std::string folder;
    ReportMaker maker;
};

// Reads, computes and writes the rest of the table's rows on this thread, each row as soon as it
// is read; the rows of a report folder are computed this way. With reports, each computed row's
// report is written to the report folder. Throws InputError when the table cannot be read, and
// ReportError when a report cannot be written.
void computeRowsSequentially(const TableLayout& layout, char separator, CsvReader& reader,
                             const RowsOutput& output, const RowReports* reports);

}  // namespace quenvar::cli::batch
