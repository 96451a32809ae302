// The computing of a table's rows: a row's cells in, its line of results and status out. Each row
// is a design of its own in a design session, which the computer keeps from row to row.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "quenvar/checks.h"
#include "quenvar/commands.h"
#include "quenvar/design_session.h"
#include "quenvar/report_document.h"
#include "rows_output.h"
#include "table_layout.h"

namespace quenvar::cli::batch {

// Computes rows, one after the other, on one thread; each thread of a batch has its own.
//
// A row starts a new design but, for speed, keeps the texts of the row before: the header names
// the same fields in every row, the commands set only result fields, a command reads a result
// only after setting it in the same press, and a result that a row did not set is not written
// out. So each row computes as if it started from the initial texts. A row whose report is
// written starts from them, as its report shows every text.
class RowComputer final : private DomainErrorSink {
  public:
    RowComputer(const TableLayout& layout, char separator);

    // Computes one row from its cells and appends its output line; it failed when a command
    // stopped, met a domain error or a parameter's cell was no number. With fromInitialTexts, the
    // row starts from the initial texts, as its report shows them.
    RowOutcome appendRow(std::span<const std::string_view> cells, std::string& line,
                         bool fromInitialTexts = false);
    std::size_t columns() const { return layout_.columns.size(); }

    // The report of the row computed last.
    ReportDocument reportDocument(const ReportMaker& maker) const;

  private:
    // The session keeps the domain errors; the batch shows none as they happen.
    void domainError(std::string_view, Field) override {}
    void appendResults(std::string& line) const;
    std::string describeProblems(std::span<const std::string_view> cells) const;
    std::string describeDomainErrors() const;
    void appendChecks(const CheckResults& checks, std::string& line, RowOutcome& outcome) const;
    void appendValues(const CheckResults& checks, std::string& line) const;
    void appendQuotedValues(const CheckResults& checks, std::string& line) const;

    const TableLayout& layout_;
    char separator_;
    bool numbersNeedQuotes_;
    bool readsParameters_;  // the table names a parameter of the checks
    DesignSession session_;
};

}  // namespace quenvar::cli::batch
