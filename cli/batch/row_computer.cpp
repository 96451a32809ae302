#include "row_computer.h"

#include <algorithm>
#include <array>
#include <variant>
#include <vector>

#include "csv.h"
#include "messages.h"
#include "quenvar/escaped_text.h"

namespace quenvar::cli::batch {

namespace {

constexpr std::string_view kOk = "ok";

}  // namespace

RowComputer::RowComputer(const TableLayout& layout, char separator)
    : layout_(layout),
      separator_(separator),
      numbersNeedQuotes_(csvNeedsQuotes(std::string_view(&separator, 1), layout.cellSeparator)),
      readsParameters_(std::any_of(
          layout.columns.begin(), layout.columns.end(),
          [](const InputColumn& column) { return std::holds_alternative<Parameter>(column); })) {
    session_.setSeparator(separator);
}

// "sqrt: DOMAIN error in Dp, Ds": each kind of domain error with the fields that met it.
std::string RowComputer::describeDomainErrors() const {
    const std::vector<DomainErrorRecord>& errors = session_.domainErrors();
    std::string text;
    for (std::size_t i = 0; i < errors.size(); ++i) {
        bool seen = false;
        for (std::size_t earlier = 0; earlier < i && !seen; ++earlier)
            seen = errors[earlier].message == errors[i].message;
        if (seen) continue;
        if (!text.empty()) text += "; ";
        text += escapeText(errors[i].message);
        text += " in ";
        std::vector<Field> fields;
        for (std::size_t j = i; j < errors.size(); ++j) {
            if (errors[j].message != errors[i].message) continue;
            if (std::find(fields.begin(), fields.end(), errors[j].field) != fields.end()) continue;
            if (!fields.empty()) text += ", ";
            text += nameOf(errors[j].field);
            fields.push_back(errors[j].field);
        }
    }
    return text;
}

// The cells of results that the row did not compute stay empty, rather than showing texts that
// belong to no computation of this row.
void RowComputer::appendResults(std::string& line) const {
    for (const FieldInfo& info : kFields) {
        if (info.editable || session_.setterOf(info.id)) {
            const std::string_view text = session_.text(info.id);
            // A text that a command wrote is a number's, "NAN" or "INF": it needs no quotes
            // unless the decimal separator is the cell separator or a quote.
            if (!info.editable && !numbersNeedQuotes_) {
                line += text;
            } else {
                appendCsvCell(line, text, layout_.cellSeparator);
            }
        }
        line += layout_.cellSeparator;
    }
}

// What stopped a command, the domain errors met and the parameters' cells that are no number, in
// the order of the columns; or an empty text.
std::string RowComputer::describeProblems(std::span<const std::string_view> cells) const {
    std::string problems;
    const auto add = [&problems](const std::string& problem) {
        if (!problems.empty()) problems += "; ";
        problems += problem;
    };
    for (const PressRecord& press : session_.presses()) {
        if (press.failure) add(describeFailure(press));
    }
    if (!session_.domainErrors().empty()) add(describeDomainErrors());
    if (!readsParameters_) return problems;
    const std::vector<Parameter> invalid = session_.parameters().invalid;
    if (invalid.empty()) return problems;
    for (std::size_t column = 0; column < layout_.columns.size(); ++column) {
        const auto* parameter = std::get_if<Parameter>(&layout_.columns[column]);
        if (parameter != nullptr &&
            std::find(invalid.begin(), invalid.end(), *parameter) != invalid.end())
            add(parameterProblem(*parameter, cells[column]));
    }
    return problems;
}

// Each check's value, empty where it has none, then the checks that warn or fail:
// "fail Bpk; warn Jp Js".
void RowComputer::appendChecks(const CheckResults& checks, std::string& line,
                               RowOutcome& outcome) const {
    if (numbersNeedQuotes_) {
        appendQuotedValues(checks, line);
    } else {
        appendValues(checks, line);
    }
    for (const CheckResult& result : checks) {
        outcome.checkFailed |= result.verdict == Verdict::fail;
        outcome.checkWarned |= result.verdict == Verdict::warn;
    }
    outcome.checkWarned &= !outcome.checkFailed;
    line += layout_.cellSeparator;
    // Names, blanks and "; ": quoted only where the cell separator is among them.
    const std::size_t verdictsAt = line.size();
    appendVerdicts(line, checks);
    if (csvNeedsQuotes(std::string_view(line).substr(verdictsAt), layout_.cellSeparator)) {
        const std::string verdicts = line.substr(verdictsAt);
        line.resize(verdictsAt);
        appendCsvCell(line, verdicts, layout_.cellSeparator);
    }
}

// The cells written in place, one after the other, in a buffer that holds the longest of them
// all, and appended to the line once: appended one by one, each would first make sure of its room
// in the line and then be copied there, which cost 3 % of the instructions of a row with checks.
void RowComputer::appendValues(const CheckResults& checks, std::string& line) const {
    std::array<char, (1 + kMaxShortestTextSize) * kCheckCount> cells;
    char* at = cells.data();
    for (const CheckResult& result : checks) {
        *at++ = layout_.cellSeparator;
        const std::string_view value =
            valueText(result, separator_, ShortestTextBuffer(at, kMaxShortestTextSize));
        // A gauge is the name of its table row, not written in the buffer.
        if (value.data() != at) std::copy(value.begin(), value.end(), at);
        at += value.size();
    }
    line.append(cells.data(), at);
}

// A number needs quotes where the decimal separator is the cell separator or a quote.
void RowComputer::appendQuotedValues(const CheckResults& checks, std::string& line) const {
    std::array<char, kMaxShortestTextSize> buffer;
    for (const CheckResult& result : checks) {
        line += layout_.cellSeparator;
        appendCsvCell(line, valueText(result, separator_, buffer), layout_.cellSeparator);
    }
}

RowOutcome RowComputer::appendRow(std::span<const std::string_view> cells, std::string& line,
                                  bool fromInitialTexts) {
    if (fromInitialTexts) {
        session_.reset();
    } else {
        session_.startDesign();
    }
    for (std::size_t column = 0; column < layout_.columns.size(); ++column) {
        const std::string_view cell = cells[column];
        if (const auto* field = std::get_if<Field>(&layout_.columns[column])) {
            session_.setText(*field, cell);
        } else if (const auto* parameter = std::get_if<Parameter>(&layout_.columns[column])) {
            // An empty cell gives no value: the row keeps the parameter's default.
            session_.setParameter(*parameter,
                                  cell.empty() ? std::nullopt : std::optional<std::string>(cell));
        }
    }
    session_.press(Command::count, *this);
    session_.press(Command::count2, *this);

    appendResults(line);
    const std::string problems = describeProblems(cells);
    appendCsvCell(line, problems.empty() ? kOk : std::string_view(problems), layout_.cellSeparator);
    RowOutcome outcome;
    outcome.failed = !problems.empty();
    if (layout_.checks) appendChecks(session_.checks(), line, outcome);
    line += '\n';
    return outcome;
}

ReportDocument RowComputer::reportDocument(const ReportMaker& maker) const {
    return session_.reportDocument(maker);
}

}  // namespace quenvar::cli::batch
