#include "batch.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <thread>
#include <variant>
#include <vector>

#include "csv.h"
#include "exit_status.h"
#include "file_identity.h"
#include "messages.h"
#include "parallel_rows.h"
#include "progress_line.h"
#include "quenvar/check_parameters.h"
#include "quenvar/commands.h"
#include "quenvar/fields.h"
#include "report_folder.h"
#include "row_computer.h"
#include "rows_output.h"
#include "sequential_rows.h"
#include "shared_files.h"
#include "table_layout.h"

namespace quenvar::cli {

namespace batch {
namespace {

// Sends the rows read so far on their way before the input may wait for more bytes: the output
// keeps pace with a slow producer, while a fast one is still read in whole buffers.
class FlushingSource final : public ByteSource {
  public:
    // sendRows may be set again while the source is read: the batch chooses how to hand rows
    // on once it knows its number of threads.
    FlushingSource(ByteSource& input, const std::function<void()>& sendRows)
        : input_(input), sendRows_(sendRows) {}
    std::size_t read(char* buffer, std::size_t size) override {
        sendRows_();
        return input_.read(buffer, size);
    }

  private:
    ByteSource& input_;
    const std::function<void()>& sendRows_;
};

// The table's input, and how messages name it.
struct Input {
    std::unique_ptr<ByteSource> source;
    std::string name = "standard input";
    int descriptor = -1;  // -1 for a stream, which has none
};

bool readsFile(const BatchSettings& settings) {
    return !settings.file.empty() && settings.file != "-";
}

// "quenvar-cli: WHAT", for an error that ends the batch.
void reportError(std::ostream& err, const std::exception& error) {
    err << kProgram << ": " << error.what() << '\n';
}

// Opens the table's file, or takes standard input by its descriptor or as in. Throws InputError.
Input openInput(const BatchSettings& settings, std::istream& in) {
    Input input;
    if (readsFile(settings)) {
        auto file = std::make_unique<FileSource>(settings.file);
        input.name = quotedText(settings.file);
        input.descriptor = file->descriptor();
        input.source = std::move(file);
    } else if (settings.inDescriptor >= 0) {
        input.source = std::make_unique<DescriptorSource>(settings.inDescriptor, input.name);
        input.descriptor = settings.inDescriptor;
    } else {
        input.source = std::make_unique<StreamSource>(in);
    }
    return input;
}

// The table to read; nullopt, with the reason on err, when it cannot be opened or is also
// standard output.
std::optional<Input> openTable(const BatchSettings& settings, std::istream& in, std::ostream& err) {
    std::optional<Input> input;
    try {
        input = openInput(settings, in);
    } catch (const InputError& error) {
        reportError(err, error);
        return std::nullopt;
    }
    if (isAlsoStandardOutput(input->descriptor, settings.outDescriptor)) {
        err << kProgram << ": " << input->name
            << " is also standard output; write the results to another file\n";
        return std::nullopt;
    }
    return input;
}

// Whether a header that is one cell names fields with another separator between them: a table
// written for a decimal comma often has ";" between its cells, and a table read with ";" may have
// ",".
bool separatesFieldsWith(char separator, std::string_view cell) {
    if (cell.find(separator) == std::string_view::npos) return false;
    for (std::size_t from = 0;;) {
        const std::size_t end = std::min(cell.find(separator, from), cell.size());
        if (fieldNamed(cell.substr(from, end - from))) return true;
        if (end == cell.size()) return false;
        from = end + 1;
    }
}

// "CSV header: 'Vo;Io' holds ';' but no ',': ...", for a header that is one cell holding field
// names between another separator; empty for any other header.
std::string otherSeparatorHint(const CsvRecord& header, char cellSeparator) {
    if (header.cells.size() != 1) return {};
    for (const char other : kCellSeparators) {
        if (other == cellSeparator || !separatesFieldsWith(other, header.cells[0])) continue;
        const std::string used = quotedText(std::string_view(&cellSeparator, 1));
        const std::string found = quotedText(std::string_view(&other, 1));
        return "CSV header: " + quotedText(header.cells[0]) + " holds " + found + " but no " +
               used + ": the table is read with " + used + " between its cells" +
               (cellSeparator == kDefaultCellSeparator ? " (RFC 4180)" : "") +
               "; --csv-separator " + found + " reads it";
    }
    return {};
}

// The column of a name in the header: an editable field or a parameter of the design checks.
InputColumn columnNamed(std::string_view name, const std::string& where) {
    if (const std::optional<Parameter> parameter = parameterNamed(name)) return *parameter;
    if (const std::string problem = whyNotEditable(name); !problem.empty()) {
        throw UsageError(where + problem);
    }
    return *fieldNamed(name);
}

// What the header's columns set, in column order; a usage error names a wrong one.
std::vector<InputColumn> columnsOf(const CsvRecord& header, char cellSeparator) {
    if (!header.error.empty()) throw UsageError("CSV header: " + header.error);
    if (std::string hint = otherSeparatorHint(header, cellSeparator); !hint.empty())
        throw UsageError(std::move(hint));
    std::vector<InputColumn> columns;
    for (std::size_t column = 0; column < header.cells.size(); ++column) {
        const std::string_view name = header.cells[column];
        const std::string where = "CSV header, column " + std::to_string(column + 1) + ": ";
        const InputColumn input = columnNamed(name, where);
        for (std::size_t earlier = 0; earlier < columns.size(); ++earlier) {
            if (columns[earlier] == input) {
                throw UsageError(
                    where + (std::holds_alternative<Field>(input) ? "field '" : "parameter '") +
                    std::string(name) + "' is named again (first in column " +
                    std::to_string(earlier + 1) + ")");
            }
        }
        columns.push_back(input);
    }
    return columns;
}

// The columns that the table's header names; nullopt, with the reason on err, when the header is
// missing, wrong or cannot be read.
std::optional<std::vector<InputColumn>> readColumns(CsvReader& reader, char cellSeparator,
                                                    std::ostream& err) {
    CsvRecord header;
    try {
        if (!reader.read(header)) {
            reportUsageError(err,
                             "the CSV input is empty; its first line must name the fields "
                             "that the rows set");
            return std::nullopt;
        }
        return columnsOf(header, cellSeparator);
    } catch (const InputError& error) {
        reportError(err, error);
    } catch (const UsageError& error) {
        reportUsageError(err, error.what());
    }
    return std::nullopt;
}

// Makes the report folder and gives what the reports of all rows share; none, with the reason on
// err, when the folder cannot be made.
std::optional<RowReports> prepareReports(const BatchSettings& settings, std::ostream& err) {
    try {
        prepareReportFolder(settings.reportDir);
        return RowReports{settings.reportDir, reportMaker()};
    } catch (const ReportError& error) {
        reportError(err, error);
        return std::nullopt;
    }
}

// The header, sent at once: the input may keep us waiting for the first row.
void writeOutputHeader(const TableLayout& layout, std::ostream& out) {
    std::string line;
    appendOutputHeader(layout, line);
    out.write(line.data(), static_cast<std::streamsize>(line.size()));
    out.flush();
}

// A table read from a file shows its progress on a terminal, unless the rows go to it too.
bool showsProgress(const BatchSettings& settings) {
    return readsFile(settings) && settings.errIsTerminal && !settings.outIsTerminal;
}

unsigned jobsFor(const BatchSettings& settings) {
    if (!settings.reportDir.empty()) return 1;  // reports are drawn on one thread, in order
    if (settings.jobs != 0) return settings.jobs;
    return std::max(1u, std::thread::hardware_concurrency());
}

// Computes and writes the rows, on this thread or on workers. sendRows is how the reader hands
// on the rows it has before it waits for input. Returns kSuccess, or the status of the error
// that ended the batch, with its message on err.
int computeRows(const BatchSettings& settings, const TableLayout& layout, CsvReader& reader,
                std::function<void()>& sendRows, const RowsOutput& output,
                const RowReports* reports) {
    const unsigned jobs = jobsFor(settings);
    try {
        if (jobs == 1) {
            computeRowsSequentially(layout, settings.separator, reader, output, reports);
        } else {
            ParallelRows rows(layout, settings.separator, jobs);
            sendRows = [&rows] { rows.sendRows(); };
            rows.run(reader, output);
        }
    } catch (const InputError& error) {
        output.progress.clear();
        reportError(output.err, error);
        return kUsageError;
    } catch (const ReportError& error) {
        output.progress.clear();
        reportError(output.err, error);
        return kWriteError;
    }
    return kSuccess;
}

std::string rowCount(std::uint64_t count) {
    return std::to_string(count) + (count == 1 ? " row" : " rows");
}

// "2 of 10 rows fail a check (the first on line 4)", or without "of 10 rows", for the line of
// --strict.
std::string checkedRows(const RowCount& count, std::string_view of, std::string_view verb,
                        std::string_view rest) {
    return std::to_string(count.rows) + std::string(of) + " " + std::string(verb) +
           (count.rows == 1 ? "s" : "") + std::string(rest) + " (the first on line " +
           std::to_string(count.firstLine) + ")";
}

// Flushes the rows and counts the failed ones on err, and with strict the rows whose checks fail
// or warn. Returns the batch's exit status, given that of computing the rows.
int finishBatch(int status, bool strict, const RowsOutput& output) {
    output.out.flush();
    if (!output.out) return kCommandFailed;  // the caller reports the write error
    output.progress.clear();
    const Tally& tally = output.tally;
    if (tally.failed.rows > 0) {
        // One line for the whole table: the status column says what went wrong in each row.
        output.err << std::string(kProgram) + ": " + std::to_string(tally.failed.rows) + " of " +
                          rowCount(tally.rows) + " failed, the first on line " +
                          std::to_string(tally.failed.firstLine) + "; see the status column\n";
        if (status == kSuccess) status = kCommandFailed;
    }
    if (!strict || (tally.checkFailed.rows == 0 && tally.checkWarned.rows == 0)) return status;
    // "2 of 10 rows fail a check (the first on line 4) and 3 warn (the first on line 2)"
    const std::string ofAll = " of " + rowCount(tally.rows);
    std::string counts;
    if (tally.checkFailed.rows > 0)
        counts = checkedRows(tally.checkFailed, ofAll, "fail", " a check");
    if (tally.checkWarned.rows > 0) {
        counts += counts.empty() ? checkedRows(tally.checkWarned, ofAll, "warn", "")
                                 : " and " + checkedRows(tally.checkWarned, "", "warn", "");
    }
    output.err << std::string(kProgram) + ": " + counts + "; see the verdicts column\n";
    if (status == kSuccess) status = tally.checkFailed.rows > 0 ? kChecksFailed : kChecksWarned;
    return status;
}

}  // namespace
}  // namespace batch

int runBatch(const BatchSettings& settings, std::istream& in, std::ostream& out,
             std::ostream& err) {
    const std::optional<batch::Input> input = batch::openTable(settings, in, err);
    if (!input) return kUsageError;
    // Until rows go to workers, the reader sends on what was written by flushing it.
    std::function<void()> sendRows = [&out] { out.flush(); };
    batch::FlushingSource flushing(*input->source, sendRows);
    CsvReader reader(flushing, settings.cellSeparator);
    std::optional<std::vector<batch::InputColumn>> columns =
        batch::readColumns(reader, settings.cellSeparator, err);
    if (!columns) return kUsageError;
    const batch::TableLayout layout{std::move(*columns), settings.checks || settings.strict,
                                    settings.cellSeparator};
    std::optional<batch::RowReports> reports;
    if (!settings.reportDir.empty()) {
        reports = batch::prepareReports(settings, err);
        if (!reports) return kWriteError;
    }
    batch::writeOutputHeader(layout, out);

    batch::ProgressLine progress(err, batch::showsProgress(settings));
    batch::Tally tally;
    const batch::RowsOutput output{out, err, progress, tally};
    const int status = batch::computeRows(settings, layout, reader, sendRows, output,
                                          reports ? &*reports : nullptr);
    return batch::finishBatch(status, settings.strict, output);
}

}  // namespace quenvar::cli
