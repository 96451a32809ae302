// The rows computed on the calling thread, one after the other.
#pragma once

#include <string>
#include <vector>

#include "quenvar/fields.h"
#include "table_layout.h"

namespace quenvar::files {
struct ReportContent;
}  // namespace quenvar::files

namespace quenvar::cli {
class CsvReader;
using files::ReportContent;
}  // namespace quenvar::cli

namespace quenvar::cli::batch {

struct RowsOutput;

// Reads, computes and writes the rest of the table's rows on this thread, each row as soon as it
// is read; the rows of a report folder are computed this way. With report, each computed row's
// report is filled in it and written to the report folder. Throws InputError when the table
// cannot be read, and ReportError when a report cannot be written.
void computeRowsSequentially(const TableLayout& layout, char separator, CsvReader& reader,
                             const RowsOutput& output, const std::string& reportFolder,
                             ReportContent* report);

}  // namespace quenvar::cli::batch
