// Design reports: a printable PDF of the fields after the commands have run.
//
// The PDF is drawn with Qt by a module of its own, loaded only when a report is asked for, so
// that the command line starts, and runs its batches, without the cost of a graphics library. The
// report crosses to the module as its document (quenvar/report_document.h) in JSON.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "quenvar/report_document.h"

namespace quenvar::files {

// A report that could not be drawn or written; the message names the file.
class ReportError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Draws the report that the document describes and writes it to the file, replacing it. Throws
// ReportError.
void writeReport(const ReportDocument& document, const std::string& file);

// The version of this build of the programs, which a report shows.
std::string_view programVersion() noexcept;

// The time that a report shows: now, in local time with its offset from UTC; or, where
// SOURCE_DATE_EPOCH is set, that time in UTC, so that a report can be made again as it was.
std::string reportTime();

}  // namespace quenvar::files
