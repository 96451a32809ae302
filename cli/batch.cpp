#include "batch.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "cli.h"
#include "csv.h"
#include "messages.h"
#include "quenvar/commands.h"
#include "quenvar/fields.h"
#include "quenvar/square_root.h"

namespace quenvar::cli {

namespace {

constexpr std::string_view kStatusColumn = "status";
constexpr std::string_view kOk = "ok";

// A row's texts start as the initial texts and are not set back between rows, as that would
// change nothing: the header names the same fields in every row, the commands set only result
// fields, a command reads a result only after setting it in the same run, and a result that a
// row did not set is not written out. So each row computes as if it started afresh.
using RowFields = MemoryFieldStore;

// The ten design results lie side by side in the field list, in the order of the steps that set
// them; D2 is the strand equivalence's only result.
constexpr std::size_t kFirstDesignResult = fieldIndex("DCVmin");
constexpr std::size_t kDesignSteps = 10;
constexpr std::size_t kStrandResult = fieldIndex("D2");

// A line on a terminal that tells how far the batch has come. Redrawn a few times a second at
// most, so that a fast batch does not spend its time drawing it.
class Progress {
  public:
    Progress(std::ostream& err, bool shown)
        : err_(err), shown_(shown), start_(Clock::now()), lastDrawn_(start_) {}
    ~Progress() { clear(); }
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    void rowDone(std::uint64_t rows) {
        if (!shown_ || rows % kRowsBetweenClockReads != 0) return;
        const Clock::time_point now = Clock::now();
        if (now - lastDrawn_ < kRedrawInterval) return;
        lastDrawn_ = now;
        const double seconds = std::chrono::duration<double>(now - start_).count();
        std::string line = "\r" + std::string(kProgram) + ": " + std::to_string(rows) + " rows, " +
                           std::to_string(static_cast<std::uint64_t>(rows / seconds)) + " rows/s";
        const std::size_t width = line.size();
        if (width < drawnWidth_) line.append(drawnWidth_ - width, ' ');
        drawnWidth_ = width;
        err_ << line << std::flush;
    }

    // Takes the line off the terminal, before a diagnostic and at the end.
    void clear() {
        if (drawnWidth_ == 0) return;
        err_ << '\r' << std::string(drawnWidth_, ' ') << '\r' << std::flush;
        drawnWidth_ = 0;
    }

  private:
    using Clock = std::chrono::steady_clock;
    static constexpr std::uint64_t kRowsBetweenClockReads = 256;
    static constexpr Clock::duration kRedrawInterval = std::chrono::milliseconds(250);

    std::ostream& err_;
    bool shown_;
    Clock::time_point start_;
    Clock::time_point lastDrawn_;
    std::size_t drawnWidth_ = 0;  // 0 while no line is on the terminal
};

// Where a domain error of the row being computed is reported.
struct DomainErrorReport {
    std::ostream* err;
    Progress* progress;
    std::uint64_t row;
};

DomainErrorReport* gDomainErrorReport = nullptr;

void reportDomainError(std::string_view message) {
    DomainErrorReport& report = *gDomainErrorReport;
    report.progress->clear();
    // One write for the line: standard error is unbuffered.
    *report.err << std::string(kProgram) + ": row " + std::to_string(report.row) + ": " +
                       std::string(message) + "\n";
}

class DomainErrorsReportedTo {
  public:
    explicit DomainErrorsReportedTo(DomainErrorReport& report)
        : previous_(setDomainErrorHandler(reportDomainError)) {
        gDomainErrorReport = &report;
    }
    ~DomainErrorsReportedTo() {
        setDomainErrorHandler(previous_);
        gDomainErrorReport = nullptr;
    }
    DomainErrorsReportedTo(const DomainErrorsReportedTo&) = delete;
    DomainErrorsReportedTo& operator=(const DomainErrorsReportedTo&) = delete;

  private:
    DomainErrorHandler previous_;
};

// Sends the rows computed so far on their way before the input may wait for more bytes: the
// output keeps pace with a slow producer, while a fast one is still read in whole buffers.
class FlushingSource final : public ByteSource {
  public:
    FlushingSource(ByteSource& input, std::ostream& out) : input_(input), out_(out) {}
    std::size_t read(char* buffer, std::size_t size) override {
        out_.flush();
        return input_.read(buffer, size);
    }

  private:
    ByteSource& input_;
    std::ostream& out_;
};

// The fields that the header's columns set, in column order; a usage error names a wrong one.
std::vector<std::size_t> columnsOf(const CsvRecord& header) {
    if (!header.error.empty()) throw std::invalid_argument("CSV header: " + header.error);
    std::vector<std::size_t> columns;
    for (std::size_t column = 0; column < header.cells.size(); ++column) {
        const std::string_view name = header.cells[column];
        const std::string where = "CSV header, column " + std::to_string(column + 1) + ": ";
        if (const std::string problem = whyNotEditable(name); !problem.empty()) {
            throw std::invalid_argument(where + problem);
        }
        const std::size_t field = fieldIndex(name);
        for (std::size_t earlier = 0; earlier < columns.size(); ++earlier) {
            if (columns[earlier] == field) {
                throw std::invalid_argument(where + "field '" + std::string(name) +
                                            "' is named again (first in column " +
                                            std::to_string(earlier + 1) + ")");
            }
        }
        columns.push_back(field);
    }
    return columns;
}

std::string cellCount(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " cell" : " cells");
}

void appendOutputHeader(std::string& line) {
    for (const FieldInfo& field : kFields) {
        line += field.name;
        line += ',';
    }
    line += kStatusColumn;
    line += '\n';
}

// Computes one row and appends its output line; false when a command stopped.
bool appendComputedRow(const std::vector<std::size_t>& columns, const CsvRecord& record,
                       RowFields& fields, std::string& line) {
    for (std::size_t column = 0; column < columns.size(); ++column) {
        fields.setTextAt(columns[column], record.cells[column]);
    }
    const std::optional<CommandFailure> design = flybackDesign(fields);
    const std::optional<CommandFailure> strand = strandEquivalence(fields);

    // A failing step and the steps after it computed nothing: their cells stay empty, rather
    // than showing texts that belong to no computation of this row.
    const std::size_t designStepsDone =
        design ? static_cast<std::size_t>(design->step - 1) : kDesignSteps;
    for (std::size_t index = 0; index < kFields.size(); ++index) {
        const bool notComputed = (index >= kFirstDesignResult + designStepsDone &&
                                  index < kFirstDesignResult + kDesignSteps) ||
                                 (index == kStrandResult && strand);
        if (!notComputed) appendCsvCell(line, fields.textAt(index));
        line += ',';
    }
    std::string status;
    if (design) status = describeFailure("count", *design);
    if (strand) {
        if (!status.empty()) status += "; ";
        status += describeFailure("count2", *strand);
    }
    appendCsvCell(line, status.empty() ? kOk : std::string_view(status));
    line += '\n';
    return !design && !strand;
}

void appendMalformedRow(const CsvRecord& record, std::string_view problem, std::string& line) {
    line.append(kFields.size(), ',');
    appendCsvCell(line, "malformed record at line " + std::to_string(record.line) + ": " +
                            std::string(problem));
    line += '\n';
}

}  // namespace

int runBatch(const BatchSettings& settings, std::istream& in, std::ostream& out,
             std::ostream& err) {
    const bool fromFile = !settings.file.empty() && settings.file != "-";
    std::unique_ptr<ByteSource> input;
    std::vector<std::size_t> columns;
    try {
        if (fromFile) {
            input = std::make_unique<FileSource>(settings.file);
        } else {
            input = std::make_unique<StreamSource>(in);
        }
    } catch (const InputError& error) {
        err << kProgram << ": " << error.what() << '\n';
        return kUsageError;
    }
    FlushingSource flushing(*input, out);
    CsvReader reader(flushing);
    CsvRecord record;
    try {
        if (!reader.read(record)) {
            reportUsageError(err,
                             "the CSV input is empty; its first line must name the fields "
                             "that the rows set");
            return kUsageError;
        }
        columns = columnsOf(record);
    } catch (const InputError& error) {
        err << kProgram << ": " << error.what() << '\n';
        return kUsageError;
    } catch (const std::invalid_argument& error) {
        reportUsageError(err, error.what());
        return kUsageError;
    }

    std::string line;
    appendOutputHeader(line);
    out.write(line.data(), static_cast<std::streamsize>(line.size()));

    Progress progress(err, fromFile && settings.errIsTerminal && !settings.outIsTerminal);
    DomainErrorReport report{&err, &progress, 0};
    const DomainErrorsReportedTo domainErrors(report);
    bool allComputed = true;
    RowFields fields;
    try {
        while (out && reader.read(record)) {
            ++report.row;
            line.clear();
            std::string problem = record.error;
            if (problem.empty() && record.cells.size() != columns.size()) {
                problem = "it has " + cellCount(record.cells.size()) + " where the header has " +
                          std::to_string(columns.size());
            }
            if (problem.empty()) {
                allComputed &= appendComputedRow(columns, record, fields, line);
            } else {
                progress.clear();
                err << std::string(kProgram) + ": row " + std::to_string(report.row) + " (line " +
                           std::to_string(record.line) + "): malformed record: " + problem + "\n";
                appendMalformedRow(record, problem, line);
                allComputed = false;
            }
            out.write(line.data(), static_cast<std::streamsize>(line.size()));
            progress.rowDone(report.row);
        }
    } catch (const InputError& error) {
        progress.clear();
        err << kProgram << ": " << error.what() << '\n';
        allComputed = false;
    }
    out.flush();
    return allComputed && out ? kSuccess : kCommandFailed;
}

}  // namespace quenvar::cli
