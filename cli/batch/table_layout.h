// The shape of a batch's table: the columns that its header names, and whether the output holds
// the design checks beside the fields.
#pragma once

#include <cstddef>
#include <string>
#include <variant>
#include <vector>

#include "csv.h"
#include "quenvar/check_parameters.h"
#include "quenvar/fields.h"

namespace quenvar::cli::batch {

// A column of the input table: a field's text, or a parameter of the design checks.
using InputColumn = std::variant<Field, Parameter>;

struct TableLayout {
    std::vector<InputColumn> columns;  // in the header's order
    // The output has a column for each check's value after the status, then the verdicts.
    bool checks = false;
    char cellSeparator = kDefaultCellSeparator;  // between the cells of the input and the output

    // The output's cells after the status: none, or the checks' and the verdicts.
    std::size_t cellsAfterStatus() const;
};

// Appends the output's header line: every field, in the order of the rows' cells, then the
// status, then the checks and the verdicts where the output holds them.
void appendOutputHeader(const TableLayout& layout, std::string& line);

}  // namespace quenvar::cli::batch
