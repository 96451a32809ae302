#include "batch.h"

#include <sys/stat.h>
#ifdef _WIN32
#include <direct.h>
#include <io.h>
#include <windows.h>
#endif
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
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
#include "quenvar/number_text.h"
#include "quenvar/square_root.h"
#include "report.h"

namespace quenvar::cli {

namespace {

constexpr std::string_view kStatusColumn = "status";
constexpr std::string_view kOk = "ok";

// A row's texts start as the initial texts and are not set back between rows, as that would
// change nothing: the header names the same fields in every row, the commands set only result
// fields, a command reads a result only after setting it in the same run, and a result that a
// row did not set is not written out. So each row computes as if it started afresh.
//
// The store also tells which result fields met a domain error: the square root reports it while
// a step computes, and a step sets its one field as its last action, so the errors pending when a
// field is set belong to that field.
class RowFields final : public FieldStore {
  public:
    struct DomainError {
        std::string message;
        std::string_view field;
    };

    std::string text(std::string_view name) const override { return texts_.text(name); }
    void setText(std::string_view name, const std::string& text) override {
        texts_.setText(name, text);
        domainErrorsBelongTo(name);
    }
    const std::string& textAt(std::size_t index) const { return texts_.textAt(index); }
    void setTextAt(std::size_t index, std::string_view text) { texts_.setTextAt(index, text); }

    void startRow() {
        pending_.clear();
        domainErrors_.clear();
    }
    void domainError(std::string_view message) { pending_.emplace_back(message); }
    // Errors of a step that then failed belong to the field it did not set.
    void domainErrorsBelongTo(std::string_view field) {
        for (std::string& message : pending_)
            domainErrors_.push_back({std::move(message), field});
        pending_.clear();
    }
    const std::vector<DomainError>& domainErrors() const { return domainErrors_; }

  private:
    MemoryFieldStore texts_;
    std::vector<std::string> pending_;
    std::vector<DomainError> domainErrors_;
};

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

// The row whose domain errors are being gathered.
RowFields* gDomainErrorsOf = nullptr;

void gatherDomainError(std::string_view message) {
    gDomainErrorsOf->domainError(message);
}

class DomainErrorsGatheredBy {
  public:
    explicit DomainErrorsGatheredBy(RowFields& fields)
        : previous_(setDomainErrorHandler(gatherDomainError)) {
        gDomainErrorsOf = &fields;
    }
    ~DomainErrorsGatheredBy() {
        setDomainErrorHandler(previous_);
        gDomainErrorsOf = nullptr;
    }
    DomainErrorsGatheredBy(const DomainErrorsGatheredBy&) = delete;
    DomainErrorsGatheredBy& operator=(const DomainErrorsGatheredBy&) = delete;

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
    if (!header.error.empty()) throw UsageError("CSV header: " + header.error);
    std::vector<std::size_t> columns;
    for (std::size_t column = 0; column < header.cells.size(); ++column) {
        const std::string_view name = header.cells[column];
        const std::string where = "CSV header, column " + std::to_string(column + 1) + ": ";
        if (const std::string problem = whyNotEditable(name); !problem.empty()) {
            throw UsageError(where + problem);
        }
        const std::size_t field = fieldIndex(name);
        for (std::size_t earlier = 0; earlier < columns.size(); ++earlier) {
            if (columns[earlier] == field) {
                throw UsageError(where + "field '" + std::string(name) +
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

// "sqrt: DOMAIN error in Dp, Ds": each kind of domain error with the fields that met it.
std::string describeDomainErrors(const std::vector<RowFields::DomainError>& errors) {
    std::string text;
    for (std::size_t i = 0; i < errors.size(); ++i) {
        bool seen = false;
        for (std::size_t earlier = 0; earlier < i && !seen; ++earlier)
            seen = errors[earlier].message == errors[i].message;
        if (seen) continue;
        if (!text.empty()) text += "; ";
        text += escapeText(errors[i].message);
        text += " in ";
        std::vector<std::string_view> fields;
        for (std::size_t j = i; j < errors.size(); ++j) {
            if (errors[j].message != errors[i].message) continue;
            if (std::find(fields.begin(), fields.end(), errors[j].field) != fields.end()) continue;
            if (!fields.empty()) text += ", ";
            text += errors[j].field;
            fields.push_back(errors[j].field);
        }
    }
    return text;
}

// What the report of a computed row shows. A result that the row did not compute shows its
// initial text, as the row started from the initial texts.
void fillRowReport(const RowFields& fields, const std::optional<CommandFailure>& design,
                   const std::optional<CommandFailure>& strand, ReportContent& report) {
    const std::size_t designStepsDone =
        design ? static_cast<std::size_t>(design->step - 1) : kDesignSteps;
    for (std::size_t index = 0; index < kFields.size(); ++index) {
        std::string& setBy = report.setBy[index];
        setBy.clear();
        if (index >= kFirstDesignResult && index < kFirstDesignResult + designStepsDone) {
            setBy = "count step " + std::to_string(index - kFirstDesignResult + 1);
        } else if (index == kStrandResult && !strand) {
            setBy = "count2";
        }
        const bool result = !kFields[index].editable;
        report.texts[index] =
            escapeText(result && setBy.empty() ? kFields[index].initialText : fields.textAt(index));
    }
    report.failures.clear();
    if (design) report.failures.push_back(describeFailure("count", *design));
    if (strand) report.failures.push_back(describeFailure("count2", *strand));
    report.domainErrors.clear();
    for (const RowFields::DomainError& error : fields.domainErrors())
        report.domainErrors.push_back({escapeText(error.message), std::string(error.field)});
}

// Computes one row and appends its output line; false when a command stopped or met a domain
// error. With report, also fills what the row's report shows.
bool appendComputedRow(const std::vector<std::size_t>& columns, const CsvRecord& record,
                       RowFields& fields, std::string& line, ReportContent* report) {
    fields.startRow();
    for (std::size_t column = 0; column < columns.size(); ++column) {
        fields.setTextAt(columns[column], record.cells[column]);
    }
    const std::optional<CommandFailure> design = flybackDesign(fields);
    if (design) fields.domainErrorsBelongTo(design->field);
    const std::optional<CommandFailure> strand = strandEquivalence(fields);
    if (strand) fields.domainErrorsBelongTo(strand->field);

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
    if (!fields.domainErrors().empty()) {
        if (!status.empty()) status += "; ";
        status += describeDomainErrors(fields.domainErrors());
    }
    appendCsvCell(line, status.empty() ? kOk : std::string_view(status));
    line += '\n';
    if (report != nullptr) fillRowReport(fields, design, strand, *report);
    return status.empty();
}

// "line 4", or "lines 4 to 9" for a record that a quoted cell spread over several lines.
std::string linesOf(const CsvRecord& record) {
    if (record.lastLine <= record.line) return "line " + std::to_string(record.line);
    return "lines " + std::to_string(record.line) + " to " + std::to_string(record.lastLine);
}

void appendMalformedRow(const CsvRecord& record, std::string_view problem, std::string& line) {
    line.append(kFields.size(), ',');
    appendCsvCell(line, "malformed record at " + linesOf(record) + ": " + std::string(problem));
    line += '\n';
}

std::string rowCount(std::uint64_t count) {
    return std::to_string(count) + (count == 1 ? " row" : " rows");
}

// The table and standard output are one regular file: each row written would be read again as
// input, without end. (A terminal may well be both, and is no problem.)
#ifdef _WIN32
// The C runtime's fstat gives every file the inode 0 there; the file's index on its volume tells
// files apart instead.
bool isAlsoStandardOutput(int input, int output) {
    BY_HANDLE_FILE_INFORMATION in{};
    BY_HANDLE_FILE_INFORMATION out{};
    const auto info = [](int descriptor, BY_HANDLE_FILE_INFORMATION& file) {
        const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(descriptor));
        return handle != INVALID_HANDLE_VALUE && ::GetFileType(handle) == FILE_TYPE_DISK &&
               ::GetFileInformationByHandle(handle, &file) != 0;
    };
    return input >= 0 && output >= 0 && info(input, in) && info(output, out) &&
           in.dwVolumeSerialNumber == out.dwVolumeSerialNumber &&
           in.nFileIndexHigh == out.nFileIndexHigh && in.nFileIndexLow == out.nFileIndexLow;
}
#else
bool isAlsoStandardOutput(int input, int output) {
    struct stat in {};
    struct stat out {};
    return input >= 0 && output >= 0 && ::fstat(input, &in) == 0 && ::fstat(output, &out) == 0 &&
           S_ISREG(out.st_mode) && in.st_dev == out.st_dev && in.st_ino == out.st_ino;
}
#endif

// The folder of --report-dir, made when it does not exist. Throws ReportError.
void prepareReportFolder(const std::string& folder) {
#ifdef _WIN32
    const int made = ::_mkdir(folder.c_str());
#else
    const int made = ::mkdir(folder.c_str(), 0777);
#endif
    if (made == 0) return;
    const int error = errno;
    struct stat status {};
    if (error == EEXIST && ::stat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) return;
    throw ReportError("cannot make the report folder " + quotedText(folder) + ": " +
                      (error == EEXIST ? std::string("it is a file") : std::strerror(error)));
}

}  // namespace

int runBatch(const BatchSettings& settings, std::istream& in, std::ostream& out,
             std::ostream& err) {
    const bool fromFile = !settings.file.empty() && settings.file != "-";
    std::unique_ptr<ByteSource> input;
    std::string inputName = "standard input";
    int inputDescriptor = -1;
    try {
        if (fromFile) {
            auto file = std::make_unique<FileSource>(settings.file);
            inputName = quotedText(settings.file);
            inputDescriptor = file->descriptor();
            input = std::move(file);
        } else if (settings.inDescriptor >= 0) {
            input = std::make_unique<DescriptorSource>(settings.inDescriptor, inputName);
            inputDescriptor = settings.inDescriptor;
        } else {
            input = std::make_unique<StreamSource>(in);
        }
    } catch (const InputError& error) {
        err << kProgram << ": " << error.what() << '\n';
        return kUsageError;
    }
    if (isAlsoStandardOutput(inputDescriptor, settings.outDescriptor)) {
        err << kProgram << ": " << inputName
            << " is also standard output; write the results to another file\n";
        return kUsageError;
    }
    FlushingSource flushing(*input, out);
    CsvReader reader(flushing);
    CsvRecord record;
    std::vector<std::size_t> columns;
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
    } catch (const UsageError& error) {
        reportUsageError(err, error.what());
        return kUsageError;
    }

    ReportContent report;
    const bool reporting = !settings.reportDir.empty();
    if (reporting) {
        try {
            prepareReportFolder(settings.reportDir);
            report.time = reportTime();
        } catch (const ReportError& error) {
            err << kProgram << ": " << error.what() << '\n';
            return kWriteError;
        }
        report.version = QUENVAR_VERSION;
        report.separator = decimalSeparator();
        report.commands = {"count", "count2"};
    }

    std::string line;
    appendOutputHeader(line);
    out.write(line.data(), static_cast<std::streamsize>(line.size()));

    Progress progress(err, fromFile && settings.errIsTerminal && !settings.outIsTerminal);
    RowFields fields;
    const DomainErrorsGatheredBy domainErrors(fields);
    std::uint64_t rows = 0;
    std::uint64_t failedRows = 0;
    std::uint64_t firstFailedLine = 0;
    int status = kSuccess;
    try {
        while (out && reader.read(record)) {
            ++rows;
            line.clear();
            std::string problem = record.error;
            if (problem.empty() && record.cells.size() != columns.size()) {
                problem = "it has " + cellCount(record.cells.size()) + " where the header has " +
                          std::to_string(columns.size());
            }
            bool computed = false;
            if (problem.empty()) {
                computed =
                    appendComputedRow(columns, record, fields, line, reporting ? &report : nullptr);
            } else {
                progress.clear();
                err << std::string(kProgram) + ": row " + std::to_string(rows) + " (" +
                           linesOf(record) + "): malformed record: " + problem + "\n";
                appendMalformedRow(record, problem, line);
            }
            if (!computed && failedRows++ == 0) firstFailedLine = record.line;
            out.write(line.data(), static_cast<std::streamsize>(line.size()));
            if (reporting && problem.empty()) {
                writeReport(report, settings.reportDir + "/row-" + std::to_string(rows) + ".pdf");
            }
            progress.rowDone(rows);
        }
    } catch (const InputError& error) {
        progress.clear();
        err << kProgram << ": " << error.what() << '\n';
        status = kUsageError;
    } catch (const ReportError& error) {
        progress.clear();
        err << kProgram << ": " << error.what() << '\n';
        status = kWriteError;
    }
    out.flush();
    if (!out) return kCommandFailed;  // the caller reports the write error
    progress.clear();
    if (failedRows > 0) {
        // One line for the whole table: the status column says what went wrong in each row.
        err << std::string(kProgram) + ": " + std::to_string(failedRows) + " of " + rowCount(rows) +
                   " failed, the first on line " + std::to_string(firstFailedLine) +
                   "; see the status column\n";
        if (status == kSuccess) status = kCommandFailed;
    }
    return status;
}

}  // namespace quenvar::cli
