#include "csv.h"

#include <fcntl.h>
#include <unistd.h>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <istream>

#include "messages.h"

namespace quenvar::cli {

namespace {

constexpr std::size_t kBufferSize = 64 * 1024;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool isLineBreak(char c) noexcept {
    return c == '\n' || c == '\r';
}

using ByteSet = std::array<bool, 256>;

// The bytes that end a plain cell, and that a cell must be quoted to hold: a table look-up, as
// every byte of a table passes here, in and out.
constexpr ByteSet specialBytes(char cellSeparator) {
    ByteSet table{};
    for (const char c : {cellSeparator, '"', '\r', '\n'})
        table[static_cast<unsigned char>(c)] = true;
    return table;
}

constexpr std::array<ByteSet, kCellSeparators.size()> kSpecialBytes = [] {
    std::array<ByteSet, kCellSeparators.size()> tables{};
    for (std::size_t i = 0; i < kCellSeparators.size(); ++i)
        tables[i] = specialBytes(kCellSeparators[i]);
    return tables;
}();

const ByteSet& specialBytesOf(char cellSeparator) noexcept {
    const auto at = std::find(kCellSeparators.begin(), kCellSeparators.end(), cellSeparator);
    return kSpecialBytes[at == kCellSeparators.end() ? 0 : at - kCellSeparators.begin()];
}

const char* plainTextEnd(const char* begin, const char* end, const ByteSet& special) noexcept {
    while (begin != end && !special[static_cast<unsigned char>(*begin)])
        ++begin;
    return begin;
}

}  // namespace

CsvReader::CsvReader(ByteSource& source, char cellSeparator)
    : CsvReader(source, kMaxRecordBytes, kMaxRecordCells, cellSeparator) {}

CsvReader::CsvReader(ByteSource& source, std::size_t maxRecordBytes, std::size_t maxRecordCells,
                     char cellSeparator)
    : source_(source),
      maxRecordBytes_(maxRecordBytes),
      maxRecordCells_(maxRecordCells),
      cellSeparator_(cellSeparator),
      special_(specialBytesOf(cellSeparator)),
      buffer_(new char[kBufferSize]),
      next_(buffer_.get()),
      end_(buffer_.get()) {}

bool CsvReader::fill() {
    if (atEnd_) return false;
    const std::size_t count = source_.read(buffer_.get(), kBufferSize);
    if (count == 0) {
        atEnd_ = true;
        return false;
    }
    next_ = buffer_.get();
    end_ = next_ + count;
    return true;
}

int CsvReader::peek() {
    if (next_ == end_ && !fill()) return -1;
    return static_cast<unsigned char>(*next_);
}

void CsvReader::skipByteOrderMark() {
    // The mark may arrive split over several reads; the buffer is still empty here.
    char* const begin = buffer_.get();
    char* filled = begin;
    while (filled - begin < static_cast<std::ptrdiff_t>(kByteOrderMark.size()) && !atEnd_) {
        const std::size_t count = source_.read(filled, kBufferSize - (filled - begin));
        if (count == 0) atEnd_ = true;
        filled += count;
        if (!std::string_view(begin, filled - begin)
                 .starts_with(kByteOrderMark.substr(0, std::min<std::size_t>(filled - begin, 3)))) {
            break;
        }
    }
    next_ = begin;
    end_ = filled;
    if (std::string_view(next_, end_ - next_).starts_with(kByteOrderMark)) {
        next_ += kByteOrderMark.size();
    }
}

void CsvReader::append(const char* begin, const char* end) {
    if (tooLong_) return;
    const auto count = static_cast<std::size_t>(end - begin);
    if (text_.size() + count > maxRecordBytes_) {
        tooLong_ = true;
        return;
    }
    text_.append(begin, count);
}

void CsvReader::consumeLineBreak() {
    const bool carriageReturn = *next_++ == '\r';
    if (carriageReturn && peek() == '\n') ++next_;
    ++line_;
    endedWithLineBreak_ = true;  // only the line break that ends a record passes here
}

void CsvReader::skipRestOfLine() {
    for (int c = peek(); c >= 0; c = peek()) {
        if (isLineBreak(static_cast<char>(c))) {
            consumeLineBreak();
            return;
        }
        next_ = std::find_if(next_, end_, isLineBreak);
    }
}

CsvReader::CellEnd CsvReader::readPlainCell(std::size_t cell, std::string& error) {
    for (;;) {
        if (next_ == end_ && !fill()) return CellEnd::record;
        const char* const begin = next_;
        next_ = plainTextEnd(next_, end_, special_);
        append(begin, next_);
        if (next_ == end_) continue;
        if (*next_ == cellSeparator_) {
            ++next_;
            return CellEnd::separator;
        }
        if (*next_ == '"') {
            error = "a quote inside cell " + std::to_string(cell) + ", which is not quoted";
            return CellEnd::broken;
        }
        consumeLineBreak();
        return CellEnd::record;
    }
}

CsvReader::CellEnd CsvReader::readQuotedCell(std::size_t cell, std::string& error) {
    ++next_;  // the opening quote
    const std::uint64_t firstLine = line_;
    bool lastWasLineBreak = false;
    for (;;) {
        if (next_ == end_ && !fill()) {
            // A stray quote takes in everything after it; say how much, so that it can be found.
            const std::uint64_t lastLine = line_ - (lastWasLineBreak ? 1 : 0);
            endedWithLineBreak_ = lastWasLineBreak;
            error = "the quoted cell " + std::to_string(cell) +
                    " is not closed before the end of the input: " +
                    (lastLine == firstLine ? "line " + std::to_string(firstLine) + " was"
                                           : "lines " + std::to_string(firstLine) + " to " +
                                                 std::to_string(lastLine) + " were") +
                    " read into it";
            return CellEnd::broken;
        }
        lastWasLineBreak = false;
        const char* const begin = next_;
        next_ = std::find_if(next_, end_, [](char c) { return c == '"' || isLineBreak(c); });
        append(begin, next_);
        if (next_ == end_) continue;
        if (*next_ == '"') {
            ++next_;
            const int after = peek();
            if (after == '"') {
                append(next_, next_ + 1);
                ++next_;
                continue;
            }
            if (after == static_cast<unsigned char>(cellSeparator_)) {
                ++next_;
                return CellEnd::separator;
            }
            if (after < 0) return CellEnd::record;
            if (isLineBreak(static_cast<char>(after))) {
                consumeLineBreak();
                return CellEnd::record;
            }
            error = "text after the closing quote of cell " + std::to_string(cell);
            return CellEnd::broken;
        }
        // A line break inside the quotes belongs to the cell and starts a new input line.
        const bool carriageReturn = *next_ == '\r';
        append(next_, next_ + 1);
        ++next_;
        if (carriageReturn && peek() == '\n') {
            append(next_, next_ + 1);
            ++next_;
        }
        ++line_;
        lastWasLineBreak = true;
    }
}

bool CsvReader::read(CsvRecord& record) {
    if (!started_) {
        started_ = true;
        skipByteOrderMark();
    }
    if (peek() < 0) return false;

    record.line = line_;
    record.error.clear();
    record.cells.clear();
    text_.clear();
    cellEnds_.clear();
    tooLong_ = false;
    tooManyCells_ = false;
    endedWithLineBreak_ = false;
    for (std::size_t cell = 1;; ++cell) {
        const CellEnd end =
            peek() == '"' ? readQuotedCell(cell, record.error) : readPlainCell(cell, record.error);
        if (cellEnds_.size() < maxRecordCells_) {
            cellEnds_.push_back(text_.size());
        } else {
            tooManyCells_ = true;
        }
        if (end == CellEnd::separator) continue;
        if (end == CellEnd::broken) skipRestOfLine();
        break;
    }
    record.lastLine = line_ - (endedWithLineBreak_ ? 1 : 0);
    if (tooManyCells_ && record.error.empty()) {
        record.error = "the record has more than " + std::to_string(maxRecordCells_) + " cells";
    }
    if (tooLong_ && record.error.empty()) {
        record.error = "the record is longer than " + std::to_string(maxRecordBytes_) + " bytes";
    }
    if (!record.error.empty()) return true;  // its cells are not to be used
    std::size_t begin = 0;
    for (const std::size_t end : cellEnds_) {
        record.cells.emplace_back(text_.data() + begin, end - begin);
        begin = end;
    }
    return true;
}

std::size_t CsvReader::bytesHeld() const noexcept {
    return kBufferSize + text_.capacity() + cellEnds_.capacity() * sizeof(std::size_t);
}

bool csvNeedsQuotes(std::string_view text, char cellSeparator) noexcept {
    if (text.empty()) return false;
    if (text.front() == ' ' || text.back() == ' ' || text.starts_with(kByteOrderMark)) return true;
    const char* const end = text.data() + text.size();
    return plainTextEnd(text.data(), end, specialBytesOf(cellSeparator)) != end;
}

void appendCsvCell(std::string& line, std::string_view text, char cellSeparator) {
    if (!csvNeedsQuotes(text, cellSeparator)) {
        line += text;
        return;
    }
    line += '"';
    for (std::size_t quote; (quote = text.find('"')) != std::string_view::npos;) {
        line.append(text.substr(0, quote + 1));
        line += '"';
        text.remove_prefix(quote + 1);
    }
    line += text;
    line += '"';
}

}  // namespace quenvar::cli
