// The computing of a table's rows: a row's cells in, its line of results and status out.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "quenvar/check_parameters.h"
#include "quenvar/checks.h"
#include "quenvar/commands.h"
#include "quenvar/fields.h"
#include "quenvar/number_text.h"
#include "quenvar/square_root.h"
#include "table_layout.h"

namespace quenvar::files {
struct ReportContent;
}

namespace quenvar::cli {
using files::ReportContent;
}

namespace quenvar::cli::batch {

// The texts of the row being computed, without copying a row's cells or a result: a given
// text is a view of its cell, which lives while the row is computed, or of its initial text; a
// result is kept in a buffer of its own, as the commands write it.
class RowStore final : public FieldStore {
  public:
    RowStore();

    std::string_view text(Field field) const override { return texts_[indexOf(field)]; }
    void setText(Field field, std::string_view text) override;
    // A cell's text, valid until the next row.
    void give(Field field, std::string_view cell) { texts_[indexOf(field)] = cell; }

  private:
    std::array<std::string_view, kFieldCount> texts_;
    std::array<std::array<char, kMaxNumberTextSize>, kFieldCount> results_;
    std::array<std::string, kFieldCount> longTexts_;
};

// Computes rows, one after the other, on one thread; each thread of a batch has its own.
//
// A row's texts start as the initial texts and are not set back between rows, as that would
// change nothing: the header names the same fields in every row, the commands set only result
// fields, a command reads a result only after setting it in the same run, and a result that a
// row did not set is not written out. So each row computes as if it started afresh.
class RowComputer final : private DomainErrorSink {
  public:
    RowComputer(const TableLayout& layout, char separator);

    // Computes one row from its cells and appends its output line; false when a command stopped
    // or met a domain error. With report, also fills what the row's report shows.
    bool appendRow(std::span<const std::string_view> cells, std::string& line,
                   ReportContent* report);
    std::size_t columns() const { return layout_.columns.size(); }

  private:
    struct DomainError {
        std::string message;
        Field field;
    };

    void domainError(std::string_view message, Field result) override;
    void appendResults(const std::optional<CommandFailure>& design,
                       const std::optional<CommandFailure>& strand, std::string& line) const;
    std::string describeProblems(const std::optional<CommandFailure>& design,
                                 const std::optional<CommandFailure>& strand) const;
    std::string describeDomainErrors() const;
    void fillReport(const std::optional<CommandFailure>& design,
                    const std::optional<CommandFailure>& strand, ReportContent& report) const;

    // The row's parameters from its cells; a problem for each cell that is no number.
    ParameterValues readParameters(std::span<const std::string_view> cells,
                                   std::string& problems) const;
    void appendChecks(const CheckResults& checks, std::string& line) const;

    const TableLayout& layout_;
    char separator_;
    bool numbersNeedQuotes_;
    RowStore fields_;
    std::vector<DomainError> domainErrors_;
};

}  // namespace quenvar::cli::batch
