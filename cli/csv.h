// CSV as RFC 4180 lays it out, read and written one record at a time so that a table of any
// length passes through in bounded memory.
//
// Reading: cells are separated by commas (or another cell separator) and records by line breaks
// (LF, CRLF, or a lone CR as older Mac spreadsheets write). A cell that starts with a quote runs to
// the matching closing quote and may hold commas, line breaks and doubled quotes (one quote each).
// Spaces belong to the cells. A UTF-8 byte order mark before the first record is dropped, and a
// line break at the very end of the input ends the last record rather than starting an empty one;
// any other blank line is a record of one empty cell.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "shared_files.h"

namespace quenvar::cli {

// The characters that may stand between cells: the comma of RFC 4180, the semicolon that
// spreadsheets write where the decimal separator is a comma, and the tab.
inline constexpr std::array<char, 3> kCellSeparators{',', ';', '\t'};
inline constexpr char kDefaultCellSeparator = ',';

constexpr bool isCellSeparator(char c) noexcept {
    return std::find(kCellSeparators.begin(), kCellSeparators.end(), c) != kCellSeparators.end();
}

struct CsvRecord {
    std::uint64_t line = 0;               // the input line on which the record starts, from 1
    std::uint64_t lastLine = 0;           // the input line on which it ends
    std::vector<std::string_view> cells;  // valid until the reader reads the next record
    std::string error;                    // why the record is malformed; empty when it is not
};

class CsvReader {
  public:
    // Longest record kept, in the bytes of its cells, and most cells kept: a record over either
    // limit is read to its end and reported as malformed, so that memory stays bounded whatever
    // the input. No table of this program has more than a few dozen cells a record.
    static constexpr std::size_t kMaxRecordBytes = std::size_t{1} << 20;
    static constexpr std::size_t kMaxRecordCells = 1024;

    // cellSeparator is one of kCellSeparators.
    explicit CsvReader(ByteSource& source, char cellSeparator = kDefaultCellSeparator);
    CsvReader(ByteSource& source, std::size_t maxRecordBytes,
              std::size_t maxRecordCells = kMaxRecordCells,
              char cellSeparator = kDefaultCellSeparator);

    // Reads the next record into record; false at the end of the input. A malformed record
    // (a broken quote, or over a limit) comes back with its error set and its cells unusable;
    // after a broken quote the rest of that line is skipped, and reading goes on with the next
    // line. A quote that is never closed takes in the rest of the input; its error names the
    // lines it took in.
    bool read(CsvRecord& record);

    // The memory that the reader holds for the current record, for the tests of its bounds.
    std::size_t bytesHeld() const noexcept;

  private:
    enum class CellEnd { separator, record, broken };

    bool fill();
    int peek();
    void skipByteOrderMark();
    CellEnd readPlainCell(std::size_t cell, std::string& error);
    CellEnd readQuotedCell(std::size_t cell, std::string& error);
    void consumeLineBreak();
    void skipRestOfLine();
    void append(const char* begin, const char* end);

    ByteSource& source_;
    std::size_t maxRecordBytes_;
    std::size_t maxRecordCells_;
    char cellSeparator_;
    const std::array<bool, 256>& special_;  // the bytes that end a plain cell
    std::unique_ptr<char[]> buffer_;
    const char* next_;
    const char* end_;
    bool atEnd_ = false;
    bool started_ = false;
    std::uint64_t line_ = 1;
    std::string text_;                   // the cells of the current record, one after the other
    std::vector<std::size_t> cellEnds_;  // where each cell ends in text_
    bool tooLong_ = false;
    bool tooManyCells_ = false;
    bool endedWithLineBreak_ = false;  // the record's last byte was a line break
};

// Whether a cell has to be quoted: it holds the cell separator, a quote or a line break, it
// starts or ends with a space (which some readers would otherwise trim, and spaces matter in
// number text), or it starts with a UTF-8 byte order mark (which a reader drops at the start of a
// table).
bool csvNeedsQuotes(std::string_view text, char cellSeparator = kDefaultCellSeparator) noexcept;

// Appends a cell to a line, quoted when it needs to be, its quotes doubled.
void appendCsvCell(std::string& line, std::string_view text,
                   char cellSeparator = kDefaultCellSeparator);

}  // namespace quenvar::cli
