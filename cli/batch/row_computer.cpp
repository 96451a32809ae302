#include "row_computer.h"

#include <algorithm>
#include <array>
#include <variant>

#include "csv.h"
#include "messages.h"
#include "shared_files.h"

namespace quenvar::cli::batch {

namespace {

constexpr std::string_view kOk = "ok";

// Whether a result of the row was computed: a failing step and the steps after it computed
// nothing.
bool computed(Field field, const std::optional<CommandFailure>& design,
              const std::optional<CommandFailure>& strand) {
    if (field == kStrandResult) return !strand;
    const int step = designStepOf(field);
    return step == 0 || !design || step < design->step;
}

}  // namespace

RowStore::RowStore() {
    for (const FieldInfo& field : kFields)
        texts_[indexOf(field.id)] = field.initialText;
}

void RowStore::setText(Field field, std::string_view text) {
    const std::size_t index = indexOf(field);
    if (text.size() <= kMaxNumberTextSize) {  // every text the commands write
        char* const buffer = results_[index].data();
        std::copy(text.begin(), text.end(), buffer);
        texts_[index] = std::string_view(buffer, text.size());
    } else {
        longTexts_[index] = text;
        texts_[index] = longTexts_[index];
    }
}

RowComputer::RowComputer(const TableLayout& layout, char separator)
    : layout_(layout),
      separator_(separator),
      numbersNeedQuotes_(csvNeedsQuotes(std::string_view(&separator, 1))) {}

void RowComputer::domainError(std::string_view message, Field result) {
    domainErrors_.push_back({std::string(message), result});
}

// "sqrt: DOMAIN error in Dp, Ds": each kind of domain error with the fields that met it.
std::string RowComputer::describeDomainErrors() const {
    const std::vector<DomainError>& errors = domainErrors_;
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

// What the report of a computed row shows. A result that the row did not compute shows its
// initial text, as the row started from the initial texts.
void RowComputer::fillReport(const std::optional<CommandFailure>& design,
                             const std::optional<CommandFailure>& strand,
                             ReportContent& report) const {
    for (const FieldInfo& info : kFields) {
        const Field field = info.id;
        std::string& setBy = report.setBy[indexOf(field)];
        setBy.clear();
        if (!info.editable && computed(field, design, strand)) {
            setBy = setterName(field == kStrandResult ? Command::count2 : Command::count, field);
        }
        report.texts[indexOf(field)] =
            escapeText(!info.editable && setBy.empty() ? info.initialText : fields_.text(field));
    }
    report.failures.clear();
    if (design)
        report.failures.push_back(
            describeFailure(nameOf(Command::count), *design, fields_, separator_));
    if (strand)
        report.failures.push_back(
            describeFailure(nameOf(Command::count2), *strand, fields_, separator_));
    report.domainErrors.clear();
    for (const DomainError& error : domainErrors_) {
        report.domainErrors.push_back(
            {escapeText(error.message), std::string(nameOf(error.field))});
    }
}

// The cells of results that the row did not compute stay empty, rather than showing texts that
// belong to no computation of this row.
void RowComputer::appendResults(const std::optional<CommandFailure>& design,
                                const std::optional<CommandFailure>& strand,
                                std::string& line) const {
    for (const FieldInfo& info : kFields) {
        if (computed(info.id, design, strand)) {
            const std::string_view text = fields_.text(info.id);
            // A text that a command wrote is a number's, "NAN" or "INF": it needs no quotes
            // unless the separator is a comma or a quote.
            if (!info.editable && !numbersNeedQuotes_) {
                line += text;
            } else {
                appendCsvCell(line, text);
            }
        }
        line += ',';
    }
}

// What stopped a command and the domain errors met, or an empty text.
std::string RowComputer::describeProblems(const std::optional<CommandFailure>& design,
                                          const std::optional<CommandFailure>& strand) const {
    std::string problems;
    if (design) problems = describeFailure(nameOf(Command::count), *design, fields_, separator_);
    if (strand) {
        if (!problems.empty()) problems += "; ";
        problems += describeFailure(nameOf(Command::count2), *strand, fields_, separator_);
    }
    if (!domainErrors_.empty()) {
        if (!problems.empty()) problems += "; ";
        problems += describeDomainErrors();
    }
    return problems;
}

ParameterValues RowComputer::readParameters(std::span<const std::string_view> cells,
                                            std::string& problems) const {
    ParameterValues parameters;
    for (std::size_t column = 0; column < layout_.columns.size(); ++column) {
        const auto* parameter = std::get_if<Parameter>(&layout_.columns[column]);
        // An empty cell gives no value: the row keeps the parameter's default.
        if (parameter == nullptr || cells[column].empty()) continue;
        if (const std::optional<double> value = readCheckNumber(cells[column], separator_)) {
            parameters.set(*parameter, *value);
        } else {
            if (!problems.empty()) problems += "; ";
            problems += "parameter " + std::string(nameOf(*parameter)) + ": " +
                        quotedText(cells[column]) + " is not a number";
        }
    }
    return parameters;
}

// Each check's value, empty where it has none, then the checks that warn or fail:
// "fail Bpk; warn Jp Js".
void RowComputer::appendChecks(const CheckResults& checks, std::string& line) const {
    std::string verdicts;
    for (const Verdict verdict : {Verdict::fail, Verdict::warn}) {
        std::string names;
        for (const CheckResult& result : checks) {
            if (result.verdict != verdict) continue;
            names += ' ';
            names += result.info().name;
        }
        if (names.empty()) continue;
        if (!verdicts.empty()) verdicts += "; ";
        verdicts += std::string(nameOf(verdict)) + names;
    }
    std::array<char, kMaxShortestTextSize> buffer;
    for (const CheckResult& result : checks) {
        line += ',';
        const std::string_view value = valueText(result, separator_, buffer);
        // A number needs no quotes unless the separator is a comma or a quote.
        if (numbersNeedQuotes_) {
            appendCsvCell(line, value);
        } else {
            line += value;
        }
    }
    line += ',';
    line += verdicts;
}

bool RowComputer::appendRow(std::span<const std::string_view> cells, std::string& line,
                            ReportContent* report) {
    domainErrors_.clear();
    std::string parameterProblems;
    for (std::size_t column = 0; column < layout_.columns.size(); ++column) {
        if (const auto* field = std::get_if<Field>(&layout_.columns[column]))
            fields_.give(*field, cells[column]);
    }
    const ParameterValues parameters = readParameters(cells, parameterProblems);
    const CommandContext context{*this, separator_};
    const std::optional<CommandFailure> design = flybackDesign(fields_, context);
    const std::optional<CommandFailure> strand = strandEquivalence(fields_, context);

    appendResults(design, strand, line);
    std::string problems = describeProblems(design, strand);
    if (!parameterProblems.empty()) problems += (problems.empty() ? "" : "; ") + parameterProblems;
    appendCsvCell(line, problems.empty() ? kOk : std::string_view(problems));
    if (layout_.checks) {
        const int computedSteps = design ? design->step - 1 : static_cast<int>(kDesignStepCount);
        appendChecks(runChecks(fields_, parameters, {separator_, computedSteps}), line);
    }
    line += '\n';
    if (report != nullptr) fillReport(design, strand, *report);
    return problems.empty();
}

}  // namespace quenvar::cli::batch
