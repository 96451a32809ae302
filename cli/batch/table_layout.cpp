#include "table_layout.h"

#include "quenvar/checks.h"

namespace quenvar::cli::batch {

namespace {

constexpr std::string_view kStatusColumn = "status";
constexpr std::string_view kVerdictsColumn = "verdicts";

}  // namespace

std::size_t TableLayout::cellsAfterStatus() const {
    return checks ? kCheckCount + 1 : 0;
}

void appendOutputHeader(const TableLayout& layout, std::string& line) {
    for (const FieldInfo& field : kFields) {
        line += field.name;
        line += layout.cellSeparator;
    }
    line += kStatusColumn;
    if (layout.checks) {
        for (const CheckInfo& check : kChecks) {
            line += layout.cellSeparator;
            line += check.name;
        }
        line += layout.cellSeparator;
        line += kVerdictsColumn;
    }
    line += '\n';
}

}  // namespace quenvar::cli::batch
