/*
 * Checks a CSV reader and writer on their own, then the command line's batch mode, which turns a
 * table of converter inputs into a table of results. Reader cases go through readAll, which feeds
 * a text in small pieces and copies out each record, so a case holds only if the result does not
 * depend on where the reads fall. Batch cases go through runBatchOn, which runs the program
 * in-process and returns its exit status and both output streams. tableOf reads that output back
 * with the same reader, so the later tests rest on the reader being right. Tests of pipes, closed
 * descriptors and shared files pass descriptors in Streams instead of a text.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <ios>
#include <iterator>
#include <map>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "batch.h"
#include "cli.h"
#include "cli_runner.h"
#include "csv.h"
#include "output.h"
#include "quenvar/checks.h"
#include "quenvar/fields.h"
#include "quenvar/number_text.h"

namespace quenvar::cli {
namespace {

// What a usage error for an unknown field name ends with: the fields that take a text.
const std::string kNoSuchField =
    "; the fields that take a text are ACVmin ACVmax Vo Io efficiency f Vf Dmax Bm Ae X1 D1 X2, "
    "and the parameters of the design checks core material Bsat Tcore Ilim Jmax Tcu kspike BVdss "
    "VRRM AL0 Aw MLT le Ve bw G Rth KRP Vds_on kVRRM Tmax Tambient margin S1";

// Hands out a text a few bytes at a time, so that records, quotes, line breaks and the byte
// order mark fall across the reader's refills.
class ChunkedSource final : public ByteSource {
  public:
    // The chunk must be at least 1: with 0 the first read would return 0 bytes, which is also how
    // this source tells its end.
    ChunkedSource(std::string text, std::size_t chunk) : text_(std::move(text)), chunk_(chunk) {}
    std::size_t read(char* buffer, std::size_t size) override {
        // The smallest of the caller's buffer, the chunk and what is left. The text "a,b\n" with a
        // chunk of 3 gives 3 bytes, then 1, then 0, and it goes on giving 0 because offset_ stays
        // at the text's size.
        const std::size_t count = std::min({size, chunk_, text_.size() - offset_});
        text_.copy(buffer, count, offset_);
        offset_ += count;
        return count;
    }

  private:
    std::string text_;
    std::size_t chunk_;
    // Bytes handed out so far. It never passes the size of text_, so the subtraction in read
    // cannot wrap.
    std::size_t offset_ = 0;
};

// An owned copy of what the reader gave for one record. The tests reuse a single CsvRecord for a
// whole input, so what they want to compare later has to be copied out before the next read.
struct Record {
    std::uint64_t line;
    std::vector<std::string> cells;  // not compared for a malformed record
    std::string error;

    // The errors are known to be equal by the time the cells are looked at, so testing one side's
    // error is enough. A malformed record therefore matches on its line and message, whatever
    // cells the reader had gathered before it gave up.
    bool operator==(const Record& other) const {
        return line == other.line && error == other.error &&
               (!error.empty() || cells == other.cells);
    }
    // GoogleTest finds this by argument-dependent lookup when a comparison fails. PrintToString
    // quotes the texts and escapes control characters, so a stray "\r" in a cell can be seen in
    // the message.
    friend void PrintTo(const Record& record, std::ostream* os) {
        *os << "{line " << record.line << ", [";
        for (const std::string& cell : record.cells)
            *os << ::testing::PrintToString(cell) << ' ';
        *os << "], error " << ::testing::PrintToString(record.error) << '}';
    }
};

// An expected record with an error. Its cells stay empty because the comparison passes over them,
// and the error must not be empty or they would count after all.
Record malformed(std::uint64_t line, std::string error) {
    return {line, {}, std::move(error)};
}

// The loop ends when read returns false. A malformed record is returned like the others, with its
// error set, so the records after it are collected too, and a test can check that the reader found
// its place again.
std::vector<Record> readAll(const std::string& text, std::size_t chunk,
                            std::size_t maxRecordBytes = CsvReader::kMaxRecordBytes,
                            char cellSeparator = kDefaultCellSeparator) {
    ChunkedSource source(text, chunk);
    CsvReader reader(source, maxRecordBytes, CsvReader::kMaxRecordCells, cellSeparator);
    std::vector<Record> records;
    CsvRecord record;
    while (reader.read(record)) {
        // The cells are built into new strings here, so the records already in the vector do not
        // change when the next read fills the same CsvRecord again.
        records.push_back({record.line, {record.cells.begin(), record.cells.end()}, record.error});
    }
    return records;
}

// Sizes that move the read boundaries about. With 1 there is a boundary between any two bytes; 1
// and 2 cut the three-byte mark EF BB BF, and 3 ends just after it. The last, 1048576 bytes, is
// longer than the inputs used with it, so there the chunk cuts nothing.
constexpr std::size_t kChunkSizes[] = {1, 2, 3, 5, 1 << 20};

// One input with the records it must give. The same expectation is used for all chunk sizes, since
// the result may not depend on them.
struct ReadCase {
    const char* what;
    std::string input;
    std::vector<Record> records;
};

// A small maxRecordBytes lets a test reach the length limit with a few characters. The other
// limits and the separator keep readAll's defaults.
void expectRead(const ReadCase& c, std::size_t maxRecordBytes = CsvReader::kMaxRecordBytes) {
    for (const std::size_t chunk : kChunkSizes) {
        EXPECT_EQ(readAll(c.input, chunk, maxRecordBytes), c.records)
            << c.what << ", read " << chunk << " bytes at a time";
    }
}

TEST(CsvReader, SplitsRecordsAndCellsAsRfc4180) {
    const ReadCase cases[] = {
        {"LF", "a,b\n1,2\n", {{1, {"a", "b"}, ""}, {2, {"1", "2"}, ""}}},
        {"CRLF", "a,b\r\n1,2\r\n", {{1, {"a", "b"}, ""}, {2, {"1", "2"}, ""}}},
        {"lone CR", "a\rb\r", {{1, {"a"}, ""}, {2, {"b"}, ""}}},
        {"no final line break", "a,b\n1,2", {{1, {"a", "b"}, ""}, {2, {"1", "2"}, ""}}},
        {"empty input", "", {}},
        {"blank lines are one empty cell",
         "a\n\n\nb\n",
         {{1, {"a"}, ""}, {2, {""}, ""}, {3, {""}, ""}, {4, {"b"}, ""}}},
        {"a blank line at the end", "a\n\n", {{1, {"a"}, ""}, {2, {""}, ""}}},
        {"empty cells", ",\n,,x\n", {{1, {"", ""}, ""}, {2, {"", "", "x"}, ""}}},
        {"spaces belong to the cells", " 12 , 5,6 \n", {{1, {" 12 ", " 5", "6 "}, ""}}},
        {"quoted comma", "\"0,65\",2\n", {{1, {"0,65", "2"}, ""}}},
        {"doubled quotes", "\"a\"\"b\",\"\"\"\"\n", {{1, {"a\"b", "\""}, ""}}},
        {"empty quoted cell", "\"\",\"\"\n", {{1, {"", ""}, ""}}},
        {"quoted spaces", "\" 1 \"\n", {{1, {" 1 "}, ""}}},
        {"LF inside quotes",
         "\"two\nlines\",x\nnext\n",
         {{1, {"two\nlines", "x"}, ""}, {3, {"next"}, ""}}},
        {"CRLF inside quotes",
         "\"two\r\nlines\"\r\nnext\r\n",
         {{1, {"two\r\nlines"}, ""}, {3, {"next"}, ""}}},
        {"CR inside quotes", "\"a\rb\"\rc", {{1, {"a\rb"}, ""}, {3, {"c"}, ""}}},
        {"quoted last cell without line break", "1,\"x\"", {{1, {"1", "x"}, ""}}},
        {"byte order mark",
         "\xEF\xBB\xBF"
         "f,Bm\n",
         {{1, {"f", "Bm"}, ""}}},
        {"byte order mark alone", "\xEF\xBB\xBF", {}},
        {"byte order mark then quote", "\xEF\xBB\xBF\"f\"\n", {{1, {"f"}, ""}}},
        {"only the start of a mark", "\xEF\xBBx\n", {{1, {"\xEF\xBBx"}, ""}}},
        {"a mark later is text", "a\n\xEF\xBB\xBF\n", {{1, {"a"}, ""}, {2, {"\xEF\xBB\xBF"}, ""}}},
    };
    for (const ReadCase& c : cases)
        expectRead(c);
}

// Another cell separator ends plain cells in the comma's place; a comma is then text like any
// other, and the separator is what a cell must be quoted to hold.
TEST(CsvReader, SplitsCellsAtTheSeparatorGiven) {
    // In the third case ';' ends the cell "a,b". The quoted "x" that follows is cell 2, and the
    // comma behind its closing quote is neither a separator nor a line break, so the record is
    // malformed. The last case is the reverse: with ',' as separator, ';' and a tab are plain
    // text.
    const struct {
        char separator;
        std::string input;
        std::vector<Record> records;
    } cases[] = {
        {';', "f;Bm\n100;0,25\n", {{1, {"f", "Bm"}, ""}, {2, {"100", "0,25"}, ""}}},
        {';', "\"a;b\";\"c\"\"\";\n", {{1, {"a;b", "c\"", ""}, ""}}},
        {';', "a,b;\"x\",y\n", {malformed(1, "text after the closing quote of cell 2")}},
        {'\t', "Vo\tIo\r\n5\t 1 \r\n", {{1, {"Vo", "Io"}, ""}, {2, {"5", " 1 "}, ""}}},
        {'\t', "\"a\tb\"\t;,\n", {{1, {"a\tb", ";,"}, ""}}},
        {',', "a;b\tc\n", {{1, {"a;b\tc"}, ""}}},
    };
    for (const auto& c : cases) {
        for (const std::size_t chunk : kChunkSizes) {
            // The separator is the last of readAll's parameters, so the record limit has to be
            // written out here, at its default value.
            EXPECT_EQ(readAll(c.input, chunk, CsvReader::kMaxRecordBytes, c.separator), c.records)
                << ::testing::PrintToString(c.input) << ", read " << chunk << " bytes at a time";
        }
    }
}

TEST(CsvReader, ReportsMalformedRecordsAtTheLineWhereTheyStart) {
    const ReadCase cases[] = {
        {"text after a closing quote; the rest of the line is skipped",
         "a\n\"b\"c,d\ne\n",
         {{1, {"a"}, ""}, malformed(2, "text after the closing quote of cell 1"), {3, {"e"}, ""}}},
        {"a quote inside an unquoted cell",
         "x,a\"b\"\r\ne\r\n",
         {malformed(1, "a quote inside cell 2, which is not quoted"), {2, {"e"}, ""}}},
        {"a broken quote after a line break inside quotes",
         "1\n\"a\nb\"c,d\nnext\n",
         {{1, {"1"}, ""},
          malformed(2, "text after the closing quote of cell 1"),
          {4, {"next"}, ""}}},
        {"a quote that is never closed",
         "a\n1,\"x\ny\n",
         {{1, {"a"}, ""},
          malformed(2,
                    "the quoted cell 2 is not closed before the end of the input: lines 2 to 3 "
                    "were read into it")}},
        {"a doubled quote is no closing quote",
         "\"x\"\"\n",
         {malformed(1,
                    "the quoted cell 1 is not closed before the end of the input: line 1 was "
                    "read into it")}},
    };
    for (const ReadCase& c : cases)
        expectRead(c);
}

TEST(CsvReader, ReadsPastARecordOverTheLimit) {
    const ReadCase cases[] = {
        {"at the limit", "1234,5678\nok\n", {{1, {"1234", "5678"}, ""}, {2, {"ok"}, ""}}},
        {"one byte over",
         "1234,56789\nok\n",
         {malformed(1, "the record is longer than 8 bytes"), {2, {"ok"}, ""}}},
        {"a long quoted cell over two lines",
         "\"12345\n6789\",x\nok\n",
         {malformed(1, "the record is longer than 8 bytes"), {3, {"ok"}, ""}}},
    };
    for (const ReadCase& c : cases)
        expectRead(c, 8);
}

// A stray quote takes in the rest of the table; the error says which lines, so that it can be
// found, and every record knows the line it ends on.
TEST(CsvReader, AQuoteThatIsNeverClosedNamesTheLinesItTookIn) {
    const struct {
        const char* what;
        std::string input;
        std::uint64_t line, lastLine;  // of the last record
        std::string error;
    } cases[] = {
        {"to a final line break", "a\n1,\"x\ny\n", 2, 3,
         "the quoted cell 2 is not closed before the end of the input: lines 2 to 3 were read "
         "into it"},
        {"to the end of a line", "a\n1,\"x\ny", 2, 3,
         "the quoted cell 2 is not closed before the end of the input: lines 2 to 3 were read "
         "into it"},
        {"over blank lines and CRLF", "a\r\n1,\"x\r\n\r\ny\r\n\r\n", 2, 5,
         "the quoted cell 2 is not closed before the end of the input: lines 2 to 5 were read "
         "into it"},
        {"over lone CRs", "a\r\"\r\r", 2, 3,
         "the quoted cell 1 is not closed before the end of the input: lines 2 to 3 were read "
         "into it"},
        {"the last byte", "a,\"", 1, 1,
         "the quoted cell 2 is not closed before the end of the input: line 1 was read into it"},
        {"the quote of a later cell of a record over two lines", "\"a\nb\",\"c\nd\n", 1, 3,
         "the quoted cell 2 is not closed before the end of the input: lines 2 to 3 were read "
         "into it"},
        {"a closed record over two lines", "x\n\"a\nb\",c\r\n", 2, 3, ""},
        {"a record of one line", "x\ny\n", 2, 2, ""},
        {"a broken quote after a line break in quotes", "x\n\"a\nb\"c", 2, 3,
         "text after the closing quote of cell 1"},
    };
    for (const auto& c : cases) {
        for (const std::size_t chunk : kChunkSizes) {
            ChunkedSource source(c.input, chunk);
            CsvReader reader(source);
            // The loop keeps the fields of the record read last, which is the one the cases
            // describe. The cells are not copied, as the cases do not speak of them.
            CsvRecord record, last;
            while (reader.read(record)) {
                last.line = record.line;
                last.lastLine = record.lastLine;
                last.error = record.error;
            }
            EXPECT_EQ(last.line, c.line) << c.what << ", chunk " << chunk;
            EXPECT_EQ(last.lastLine, c.lastLine) << c.what << ", chunk " << chunk;
            EXPECT_EQ(last.error, c.error) << c.what << ", chunk " << chunk;
        }
    }
}

// A source of one record of many commas, made as it is read, so that no test holds it whole.
class CommaSource final : public ByteSource {
  public:
    // With head "x", three commas and tail "\n", the bytes add up to "x,,,\n", though the commas
    // are never stored as a text.
    CommaSource(std::string head, std::size_t commas, std::string tail)
        : head_(std::move(head)), commas_(commas), tail_(std::move(tail)) {}
    // Each call gives bytes of one part alone: the head until it is empty, then commas, and the
    // tail once no comma is left. A call may therefore return fewer bytes than asked for before
    // the end; only 0 means the end.
    std::size_t read(char* buffer, std::size_t size) override {
        std::size_t count = 0;
        for (std::string* part : {&head_, &tail_}) {
            // The parts stand in the list next to each other, but the commas belong between them.
            // Leaving the loop here sends control to the fill below as long as some remain.
            if (part == &tail_ && commas_ > 0) break;
            count = std::min(size, part->size());
            // An empty part must not return, since a count of 0 would look like the end of the
            // input while commas or the tail are still to come.
            if (count == 0) continue;
            part->copy(buffer, count);
            part->erase(0, count);
            return count;
        }
        // Reached with commas left, or with everything handed out. In the second case commas_ is
        // 0, so the count is 0 and the reader sees the end.
        count = std::min(size, commas_);
        std::fill_n(buffer, count, ',');
        commas_ -= count;
        return count;
    }

  private:
    std::string head_;
    std::size_t commas_;
    std::string tail_;
};

// Memory stays bounded whatever a record holds: the cells are counted as well as their bytes.
TEST(CsvReader, ARecordOfManyCellsIsReadInBoundedMemory) {
    // 20,000,000 commas make 20,000,001 cells, almost all of them empty, so a limit on the cells'
    // bytes alone would not stop them.
    constexpr std::size_t kCommas = 20'000'000;
    CommaSource source("x", kCommas, "\nnext\n");
    CsvReader reader(source);
    CsvRecord record;
    ASSERT_TRUE(reader.read(record));
    EXPECT_EQ(record.error, "the record has more than 1024 cells");
    // The bound is 1048576 bytes, about a twentieth of the record's length, so the reader cannot
    // have kept the record whole.
    EXPECT_LE(reader.bytesHeld(), std::size_t{1} << 20);
    // The capacity is checked as well as the size, because a vector that had grown and was then
    // cleared would still hold its memory.
    EXPECT_LE(record.cells.capacity(), CsvReader::kMaxRecordCells);
    ASSERT_TRUE(reader.read(record));
    EXPECT_EQ(record.line, 2u);
    ASSERT_EQ(record.cells.size(), 1u);
    EXPECT_EQ(record.cells[0], "next");
    EXPECT_FALSE(reader.read(record));
}

TEST(CsvReader, ReadsPastARecordOverTheCellLimit) {
    // The limit is 3 cells, and empty ones count: ",," has three and passes, ",,," has four and
    // fails. In the last case cell 4 is over the limit and also has a stray quote. The quote is
    // what gets reported, so the reader goes on looking at the text after the limit is passed.
    const ReadCase cases[] = {
        {"at the limit", ",,\nok\n", {{1, {"", "", ""}, ""}, {2, {"ok"}, ""}}},
        {"one cell over",
         ",,,\nok\n",
         {malformed(1, "the record has more than 3 cells"), {2, {"ok"}, ""}}},
        {"quoted cells over two lines",
         "\"a\nb\",c,d,\"e\"\nok\n",
         {malformed(1, "the record has more than 3 cells"), {3, {"ok"}, ""}}},
        {"a broken quote is told first",
         "a,b,c,d\"\nok\n",
         {malformed(1, "a quote inside cell 4, which is not quoted"), {2, {"ok"}, ""}}},
    };
    for (const ReadCase& c : cases) {
        for (const std::size_t chunk : kChunkSizes) {
            ChunkedSource source(c.input, chunk);
            // Built here and not through readAll, which passes kMaxRecordCells and has no
            // parameter for another cell limit.
            CsvReader reader(source, CsvReader::kMaxRecordBytes, 3);
            std::vector<Record> records;
            CsvRecord record;
            while (reader.read(record))
                records.push_back(
                    {record.line, {record.cells.begin(), record.cells.end()}, record.error});
            EXPECT_EQ(records, c.records) << c.what << ", read " << chunk << " bytes at a time";
        }
    }
}

TEST(CsvWriter, QuotesWhatCsvNeedsQuotedAndNothingElse) {
    // Besides separators, quotes and line breaks, a space at either end of a cell and a byte order
    // mark at its start call for quotes; a space or a mark further in does not. Each quote in the
    // text is doubled: the four characters of ""x" become seven, and the two around them make
    // nine.
    const struct {
        std::string text;
        std::string cell;
    } cases[] = {
        {"", ""},
        {"12.5", "12.5"},
        {"1.53846153846154E-5", "1.53846153846154E-5"},
        {"1 2", "1 2"},
        {"已知条件", "已知条件"},
        {"0,65", "\"0,65\""},
        {"a\"b", "\"a\"\"b\""},
        {"\"", "\"\"\"\""},
        {"\"\"x\"", "\"\"\"\"\"x\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"a\rb", "\"a\rb\""},
        {" 12", "\" 12\""},
        {"12 ", "\"12 \""},
        {"count stopped at step 6 (Np): 'a,b' is not a valid floating point value",
         "\"count stopped at step 6 (Np): 'a,b' is not a valid floating point value\""},
        {"\xEF\xBB\xBF"
         "f",
         "\"\xEF\xBB\xBF"
         "f\""},  // a reader drops a mark at the start of a table
        {"f\xEF\xBB\xBF", "f\xEF\xBB\xBF"},
    };
    for (const auto& c : cases) {
        // The line starts with a cell already in it, to show that appendCsvCell adds to the text
        // it is given and writes neither a separator nor a line break of its own.
        std::string line = "x,";
        appendCsvCell(line, c.text);
        EXPECT_EQ(line, "x," + c.cell) << c.text;
    }
    // With another separator, that one is quoted and a comma is not.
    const struct {
        // The set of characters that need quotes depends on the separator in use. A tab stays
        // plain under ';' and a comma and a semicolon stay plain under a tab, while a quote is
        // still doubled.
        char separator;
        std::string text;
        std::string cell;
    } others[] = {
        {';', "0,65", "0,65"},      {';', "fail Bpk; warn Jp", "\"fail Bpk; warn Jp\""},
        {';', "a\tb", "a\tb"},      {'\t', "a\tb", "\"a\tb\""},
        {'\t', "0,65;1", "0,65;1"}, {'\t', "a\"b", "\"a\"\"b\""},
    };
    for (const auto& c : others) {
        std::string line;
        appendCsvCell(line, c.text, c.separator);
        EXPECT_EQ(line, c.cell) << ::testing::PrintToString(c.text);
    }
}

TEST(CsvWriter, WhatItWritesReadsBackCellForCell) {
    // The rows differ in length on purpose, since the reader does not hold records to one width.
    // The row of two empty cells is written as a lone comma and must come back as two cells, not
    // one.
    const std::vector<std::vector<std::string>> rows = {
        {"85", "0,65", "\"quoted\"", ""},
        {" 12 ", "a\r\nb", ",", "\""},
        {"", ""},
        {"x\ny\rz"},
    };
    std::string text;
    for (const auto& row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            // The caller writes the separators between cells, and the break after the last one. A
            // separator after the last cell would read back as one more, empty cell.
            if (i > 0) text += ',';
            appendCsvCell(text, row[i]);
        }
        text += '\n';
    }
    std::vector<std::vector<std::string>> read;
    for (const Record& record : readAll(text, 1 << 20)) {
        EXPECT_EQ(record.error, "");
        read.push_back(record.cells);
    }
    EXPECT_EQ(read, rows);
}

// Random tables of cells made of the characters that matter to CSV, written and read back in
// random pieces; a fixed seed keeps the run repeatable.
TEST(CsvWriter, RandomTablesReadBackUnchanged) {
    // The engine gives the same numbers wherever it runs, but the standard leaves the
    // distribution's method to the library, so the tables repeat from run to run with one standard
    // library and may differ with another.
    std::mt19937 random(20240611);
    constexpr std::string_view kAlphabet = "a1 ,;\t\"\r\n";
    // A number from 0 to bound - 1. The bound must be at least 1, since 0 - 1 would wrap to the
    // largest std::size_t and the result would no longer fit the caller's range.
    const auto below = [&random](std::size_t bound) {
        return std::uniform_int_distribution<std::size_t>(0, bound - 1)(random);
    };
    for (int round = 0; round < 300; ++round) {
        // The rounds take the separators in turn, so each is used in about the same number of
        // tables.
        const char separator = kCellSeparators[round % kCellSeparators.size()];
        // 1 to 6 rows, and below 1 to 4 cells in each. A row needs at least one cell, because even
        // a blank line reads back as one empty cell.
        std::vector<std::vector<std::string>> rows(1 + below(6));
        std::string text;
        for (auto& row : rows) {
            row.resize(1 + below(4));
            for (std::size_t i = 0; i < row.size(); ++i) {
                // The length, 0 to 5, is drawn once as the loop starts, not again on each pass.
                // Empty cells come up about one time in six.
                for (std::size_t length = below(6); length > 0; --length) {
                    row[i] += kAlphabet[below(kAlphabet.size())];
                }
                if (i > 0) text += separator;
                appendCsvCell(text, row[i], separator);
            }
            // The break that ends a row is LF or CRLF at random. Breaks drawn into a cell stand
            // inside quotes and must come back as they are, so the reader has to tell the two
            // kinds apart.
            text += below(2) == 0 ? "\n" : "\r\n";
        }
        // Pieces of 1 to 7 bytes, one size for the whole table. It is drawn from the same
        // generator, so a failing round comes back with its chunk too.
        ChunkedSource source(text, 1 + below(7));
        CsvReader reader(source, separator);
        CsvRecord record;
        std::vector<std::vector<std::string>> read;
        while (reader.read(record)) {
            EXPECT_EQ(record.error, "");
            read.emplace_back(record.cells.begin(), record.cells.end());
        }
        EXPECT_EQ(read, rows) << ::testing::PrintToString(text);
    }
}

// The batch mode, run in-process.

constexpr std::string_view kOutputHeader =
    "ACVmin,ACVmax,Vo,Io,efficiency,f,Vf,Dmax,Bm,Ae,DCVmin,DCVmax,n,Pin,T,Np,Dp,Ns,Ds,Lp,X1,D1,X2,"
    "D2,status\n";

using testing::CliRun;
using testing::runCli;

// The separator here is the decimal one, not the one between cells, which a test changes with
// --csv-separator. With ',' for both, a number with a fraction has to be quoted in the table.
CliRun runBatchOn(const std::string& input, std::vector<std::string> arguments = {"--csv"},
                  char separator = '.') {
    // The option goes in front, so a test may end its arguments with an option that lacks its
    // value, as the one for "--csv-separator needs a character" does.
    arguments.insert(arguments.begin(), {"--decimal-separator", std::string(1, separator)});
    return runCli(arguments, input);
}

// Index 0 of the result is the header and index i is row i of the batch. A malformed output record
// is reported but still added, so the indexes after it do not shift. The text has to be read with
// the separator it was written with.
std::vector<std::vector<std::string>> tableOf(const std::string& csv,
                                              char cellSeparator = kDefaultCellSeparator) {
    std::vector<std::vector<std::string>> table;
    for (const Record& record : readAll(csv, 1 << 20, CsvReader::kMaxRecordBytes, cellSeparator)) {
        EXPECT_EQ(record.error, "") << "line " << record.line;
        table.push_back(record.cells);
    }
    return table;
}

TEST(CsvBatch, AFailingRowAmongGoodOnes) {
    const CliRun r = runBatchOn(
        "ACVmin,ACVmax,Vo,Io,efficiency,f,Vf,Dmax,Bm,Ae\n"
        "85,265,12,5,0.86,65,0.4,0.5,0.2,1.19\n"
        "110,264,5,6.5,0.88,40,0.4,0.45,0.3,abc\n"
        "110,264,5,6.5,0.88,40,0.4,0.45,0.3,1.4\n"
        "85,265,12,5,0.86,65,,0.5,0.2,1.19\n"
        "85,265,12,5,0.86,65,0.4,0.5,0.2,1.19\n");
    EXPECT_EQ(r.status, kCommandFailed);
    EXPECT_EQ(r.err,
              "quenvar-cli: 2 of 5 rows failed, the first on line 3; see the status column\n");
    // Some of these can be worked out by hand: DCVmin is 85 × 1.1 = 93.5, DCVmax 265 × 1.4 = 371,
    // and Pin 12 × 5 / 0.86 = 69.767. The text is expected for the first row and again for the
    // last, which shows that the failing rows between them leave nothing behind.
    const std::string workedExample =
        "85,265,12,5,0.86,65,0.4,0.5,0.2,1.19,93.5,371,7.54032258064516,69.7674418604651,"
        "1.53846153846154E-5,59.9547511312217,0.488055309698817,7.95121833184117,"
        "1.26337840728738,0.233136305376967,2,0.65,1,0.919238815542512,ok\n";
    EXPECT_EQ(r.out,
              std::string(kOutputHeader) + workedExample +
                  "110,264,5,6.5,0.88,40,0.4,0.45,0.3,abc,121,369.6,18.3333333333333,"
                  "36.9318181818182,2.5E-5,,,,,,2,0.65,1,0.919238815542512,count stopped at step "
                  "6 (Np): Ae: 'abc' is not a valid floating point value\n"
                  "110,264,5,6.5,0.88,40,0.4,0.45,0.3,1.4,121,369.6,18.3333333333333,"
                  "36.9318181818182,2.5E-5,55,0.31214480189146,3.00000000000001,1.44047301258996,"
                  "0.920670218604223,2,0.65,1,0.919238815542512,ok\n"
                  "85,265,12,5,0.86,65,,0.5,0.2,1.19,93.5,371,,,,,,,,,2,0.65,1,0.919238815542512,"
                  "count stopped at step 3 (n): Vf: '' is not a valid floating point value\n" +
                  workedExample);
}

// With --checks, each row's checks follow its status, then the names of those that warn or fail;
// a row's parameters come from columns of their own. The worked example's values are those that
// tests/checks_expected.py works out.
TEST(CsvBatch, ChecksFollowTheStatusWithTheirVerdicts) {
    // The output has 24 fields and then the status, so fieldColumns - 1 is the status column and
    // fieldColumns the first check. After the kCheckCount checks comes one more column, the
    // verdicts.
    const std::size_t fieldColumns = kFields.size() + 1;  // with the status
    // The last record opens a quote that is not closed, so it is malformed and its checks must be
    // empty. The row before it has a parameter that is no number, which fails the row without
    // making the record malformed.
    const CliRun r = runBatchOn("f,Aw,Jmax\n65,,8\n65,4.5,\n65,x,6\n\"65\n",
                                {"--csv", "--checks", "--jobs", "2"});
    EXPECT_EQ(r.status, kCommandFailed);
    const auto table = tableOf(r.out);
    ASSERT_EQ(table.size(), 5u);
    ASSERT_EQ(table[0].size(), fieldColumns + kCheckCount + 1);
    EXPECT_EQ(table[0][fieldColumns], "in_efficiency");
    EXPECT_EQ(table[0].back(), "verdicts");
    for (const auto& row : table)
        EXPECT_EQ(row.size(), table[0].size());
    // Takes the row's index in the output, where 0 is the header. It counts on the widths checked
    // above, since the subscripts themselves check nothing.
    const auto cell = [&](std::size_t row, Check check) {
        return table[row][fieldColumns + indexOf(check)];
    };
    // An empty parameter cell keeps the default.
    EXPECT_EQ(table[1][fieldColumns - 1], "ok");
    EXPECT_EQ(cell(1, Check::Jp), "6.56730038942576");
    // This row gives no Aw, so there is no window area to work with and the cell is empty, not
    // zero. The next row gives 4.5, which is the 450 in the sum noted below.
    EXPECT_EQ(cell(1, Check::Ku), "");
    EXPECT_EQ(table[1].back(), "warn Ds_delta");  // Jp and Js are within a Jmax of 8
    EXPECT_EQ(table[2][fieldColumns - 1], "ok");
    EXPECT_EQ(cell(2, Check::Ku).substr(0, 6), "0.0470");  // (59.95·0.488² + 7.95·1.263²)·π/4 / 450
    // The same f as in row 1, but Jmax is left to its default, and now Jp and Js are among the
    // warnings.
    EXPECT_EQ(table[2].back(), "warn Ds_delta Jp Js");
    EXPECT_EQ(table[3][fieldColumns - 1], "parameter Aw: 'x' is not a number");
    EXPECT_EQ(table[4][fieldColumns - 1].substr(0, 17), "malformed record ");
    EXPECT_EQ(cell(4, Check::D), "");
    EXPECT_EQ(table[4].back(), "");
    // The same bytes on one thread, and without --checks, the same rows up to the status.
    EXPECT_EQ(runBatchOn("f,Aw,Jmax\n65,,8\n65,4.5,\n65,x,6\n\"65\n",
                         {"--csv", "--checks", "--jobs", "1"})
                  .out,
              r.out);
    const auto plain = tableOf(runBatchOn("f,Aw,Jmax\n65,,8\n65,4.5,\n65,x,6\n\"65\n").out);
    // std::equal goes by the length of the plain row and takes the other's for granted. That holds
    // here because a row with checks starts with the same columns and only adds to them.
    for (std::size_t row = 0; row < plain.size(); ++row) {
        EXPECT_TRUE(std::equal(plain[row].begin(), plain[row].end(), table[row].begin()))
            << "row " << row;
    }
}

// A core and a material by name in columns of their own: each row's core gives Ae its area, a name
// that the catalogue lacks fails its row with the nearest names, and the other rows go on.
TEST(CsvBatch, CoresAndMaterialsByNameInColumns) {
    const std::size_t fieldColumns = kFields.size() + 1;
    // The second name is written in lower case with a space and is still found, as its area in the
    // output shows. The fourth row leaves both cells empty, which counts as naming nothing and is
    // no error.
    const CliRun r =
        runBatchOn("core,material\nETD29,3C95\netd 39,\nETD92,3c95\n,\n", {"--csv", "--checks"});
    EXPECT_EQ(r.status, kCommandFailed);
    const auto table = tableOf(r.out);
    ASSERT_EQ(table.size(), 5u);
    const std::size_t ae = indexOf(Field::Ae);
    // The cores' areas in cm² (Python: 76.46746197140061 / 100 and 124.96538379151382 / 100), and
    // the initial text where a row names no core.
    EXPECT_EQ(table[1][ae], "0.7646746197140061");
    EXPECT_EQ(table[2][ae], "1.249653837915138");
    // The unknown core fails the row, yet Ae shows its initial text and not the area of a core
    // with a similar name.
    EXPECT_EQ(table[3][ae], "1.19");
    EXPECT_EQ(table[4][ae], "1.19");
    EXPECT_EQ(table[1][fieldColumns - 1], "ok");
    EXPECT_EQ(table[1].back(), "warn Ds_delta Jp Js Ku");
    EXPECT_EQ(table[3][fieldColumns - 1], "no core ETD92; did you mean ETD29/16/10 or ETD19/14/8?");
    EXPECT_EQ(table[4][fieldColumns - 1], "ok");
    EXPECT_EQ(table[4][fieldColumns + indexOf(Check::core_Ae)], "");
}

TEST(CsvBatch, ChecksInACommaTableAreQuotedAndNamedOnce) {
    // The header names the fields whose initial texts have a decimal point, such as 0.86 and 1.19,
    // and gives them with a comma. Those left out, such as 85 and 12, are whole numbers and read
    // the same with either separator.
    const CliRun r = runBatchOn(
        "Vf,efficiency,Dmax,Bm,Ae,D1,Bsat\n\"0,4\",\"0,86\",\"0,5\",\"0,2\",\"1,19\",\"0,65\",\"0,"
        "1\"\n",
        {"--csv", "--checks"}, ',');
    EXPECT_EQ(r.status, kSuccess);
    const auto table = tableOf(r.out);
    ASSERT_EQ(table.size(), 2u);
    const std::size_t fieldColumns = kFields.size() + 1;
    EXPECT_EQ(table[1][fieldColumns + indexOf(Check::Jp)], "6,56730038942576");
    // Bpk, 0.099 T, stays below a Bsat of 0.1 T; the proposal's 0.159 T, wound for Bm 0.2 T,
    // does not.
    EXPECT_EQ(table[1].back(), "fail Bpk_prop; warn Ds_delta Jp Js");
    // tableOf takes the quotes away, so only the raw output can show that the decimal comma was
    // quoted.
    EXPECT_NE(r.out.find(",\"6,56730038942576\","), std::string::npos);
    // Parameters follow the rule for fields: a second column of the same name is a usage error.
    // The columns are counted from 1, so the message speaks of 3 and 1.
    const CliRun twice = runBatchOn("Aw,f,Aw\n1,2,3\n", {"--csv", "--checks"});
    EXPECT_EQ(twice.status, kUsageError);
    EXPECT_EQ(twice.err,
              "quenvar-cli: CSV header, column 3: parameter 'Aw' is named again (first in column "
              "1)\nTry 'quenvar-cli --help' for more information.\n");
}

// A table with ';' or tabs between its cells, as spreadsheets write it where the decimal separator
// is a comma, gives the cells that the same table with commas gives, and its output has the same
// separator: decimal commas stand unquoted, and a status or verdicts that hold the separator are
// quoted.
TEST(CsvBatch, CellSeparatorsReadAndWriteTheSameTable) {
    // The same cells are joined with each separator in turn, and appendCsvCell decides what to
    // quote. Only with ',' do the decimal commas need it.
    const std::vector<std::vector<std::string>> input = {
        {"Vo", "efficiency", "Vf", "Dmax", "Bm", "Ae", "D1", "Bsat", "Jmax"},
        {"12", "0,86", "0,4", "0,5", "0,2", "1,19", "0,65", "0,05", "8"},  // Bpk fails
        {"5", "0,86", "0,4", "0,5", "0,25", "1,19", "0,65", "", ""},
        {"x", "0,86", "0,4", "0,5", "0,2", "1,19", "0,65", "", ""},  // count stops at step 3
        {"12"},                                                      // malformed: one cell of nine
    };
    // Filled in by the pass for the default separator and compared with by the others, so
    // kCellSeparators has to list the default first.
    std::string expectedOutput;
    for (const char separator : kCellSeparators) {
        std::string table;
        for (const auto& row : input) {
            for (std::size_t i = 0; i < row.size(); ++i) {
                if (i > 0) table += separator;
                appendCsvCell(table, row[i], separator);
            }
            table += '\n';
        }
        // On the command line a tab is written as a backslash and a t, two characters, while the
        // table itself holds the real tab.
        const std::string name = separator == '\t' ? "\\t" : std::string(1, separator);
        const CliRun r = runBatchOn(table, {"--csv", "--checks", "--csv-separator", name}, ',');
        EXPECT_EQ(r.status, kCommandFailed) << name;
        EXPECT_EQ(r.err,
                  "quenvar-cli: row 4 (line 5): malformed record: it has 1 cell where the header "
                  "has 9\nquenvar-cli: 2 of 4 rows failed, the first on line 4; see the status "
                  "column\n")
            << name;
        const auto cells = tableOf(r.out, separator);
        if (separator == kDefaultCellSeparator) {
            expectedOutput = r.out;
            ASSERT_EQ(cells.size(), 5u);
            EXPECT_EQ(cells[1][indexOf(Field::Bm)], "0,2");
            EXPECT_EQ(cells[1].back(), "fail Bpk Bpk_whole Bpk_prop; warn Ds_delta");
            EXPECT_EQ(cells[3][kFields.size()],
                      "count stopped at step 3 (n): Vo: 'x' is not a valid floating point value");
            EXPECT_NE(r.out.find(",\"0,2\","), std::string::npos);
            continue;
        }
        // Each output is read with its own separator, so the cells must be equal even though the
        // bytes and the quoting differ.
        EXPECT_EQ(cells, tableOf(expectedOutput)) << name;
        // Only the cells that hold the separator are quoted: the verdicts with ';', none with a
        // tab.
        std::string firstRow = r.out.substr(r.out.find('\n') + 1);
        // Cuts the text at the next line break. That is the end of the row only because no cell of
        // this first row holds a break.
        firstRow.resize(firstRow.find('\n'));
        EXPECT_TRUE(firstRow.starts_with("85" + std::string(1, separator) + "265" + separator +
                                         "12" + separator + "5" + separator + "0,86"))
            << firstRow;
        EXPECT_TRUE(firstRow.ends_with(separator == ';'
                                           ? ";\"fail Bpk Bpk_whole Bpk_prop; warn Ds_delta\""
                                           : "\tfail Bpk Bpk_whole Bpk_prop; warn Ds_delta"))
            << firstRow;
    }
}

// --strict: the batch's status tells whether a row's check failed or warned, and a line counts
// those rows, after the line of the failed rows, which takes precedence.
TEST(CsvBatch, StrictCountsTheRowsWhoseChecksFailOrWarn) {
    // An Io of 1 with a Jmax of 8 gives no verdict and an Io of 5 warns; a Bsat of 0.05 makes a
    // check fail. When rows differ, the gravest decides the status: a row that failed goes before
    // a failed check, and a failed check before a warning.
    const struct {
        std::string table;
        int status;
        std::string err;
    } cases[] = {
        {"Io,Jmax\n1,8\n1,8\n", kSuccess, ""},
        {"Io,Jmax\n1,8\n5,8\n1,8\n5,8\n", kChecksWarned,
         "quenvar-cli: 2 of 4 rows warn (the first on line 3); see the verdicts column\n"},
        {"Io,Jmax,Bsat\n1,8,\n5,8,\n1,8,0.05\n", kChecksFailed,
         "quenvar-cli: 1 of 3 rows fails a check (the first on line 4) and 1 warns (the first on "
         "line 3); see the verdicts column\n"},
        {"Io,Jmax,Bsat\n1,8,0.05\n1,8,0.05\n", kChecksFailed,
         "quenvar-cli: 2 of 2 rows fail a check (the first on line 2); see the verdicts column\n"},
        {"Io,Ae,Bsat\n1,x,\n5,1.19,0.05\n", kCommandFailed,
         "quenvar-cli: 1 of 2 rows failed, the first on line 2; see the status column\n"
         "quenvar-cli: 1 of 2 rows fails a check (the first on line 3); see the verdicts "
         "column\n"},
    };
    for (const auto& c : cases) {
        // The counts and the first lines must come out the same when several threads share the
        // rows.
        for (const char* jobs : {"1", "3"}) {
            const CliRun r = runBatchOn(c.table, {"--csv", "--strict", "--jobs", jobs});
            EXPECT_EQ(r.status, c.status) << c.table;
            EXPECT_EQ(r.err, c.err) << c.table;
            // The output is that of --checks, whose status speaks of the rows alone.
            const CliRun checks = runBatchOn(c.table, {"--csv", "--checks", "--jobs", jobs});
            EXPECT_EQ(r.out, checks.out) << c.table;
            // Without --strict, warnings and failed checks leave the status at success, so the
            // only cases that end otherwise are those where a row itself failed.
            EXPECT_EQ(checks.status, c.status == kCommandFailed ? kCommandFailed : kSuccess);
        }
    }
}

TEST(CsvBatch, FieldsOutsideTheHeaderKeepTheirInitialTexts) {
    // D2 is D1 · √(X1 / X2). With the initial 0.65 and 2, an X2 of 1 gives 0.65 × 1.41421 =
    // 0.91924, and 0 divides by zero. Only count2 stops then, so the design's results are there in
    // both rows.
    const CliRun r = runBatchOn("X2\n1\n0\n");
    EXPECT_EQ(r.status, kCommandFailed);
    const std::string designed =
        "85,265,12,5,0.86,65,0.4,0.5,0.2,1.19,93.5,371,7.54032258064516,69.7674418604651,"
        "1.53846153846154E-5,59.9547511312217,0.488055309698817,7.95121833184117,"
        "1.26337840728738,0.233136305376967,2,0.65,";
    EXPECT_EQ(r.out, std::string(kOutputHeader) + designed + "1,0.919238815542512,ok\n" + designed +
                         "0,,count2 stopped at step 4.5 (D2): Floating point division by zero\n");
}

TEST(CsvBatch, BothCommandsFailingAreJoinedInTheStatus) {
    // With a Dmax of 1 the divisor of n, which has the factor 1 - Dmax, is zero, so count stops at
    // step 3. count2 does not depend on it and runs all the same, and the two messages are joined
    // with "; " in the order of the commands.
    const CliRun r = runBatchOn("Dmax,X1\n1,abc\n");
    EXPECT_EQ(r.status, kCommandFailed);
    const auto table = tableOf(r.out);
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[1].back(),
              "count stopped at step 3 (n): Floating point division by zero; count2 stopped at "
              "step 1 (D2): X1: 'abc' is not a valid floating point value");
}

TEST(CsvBatch, CommaSeparatorRoundTripsThroughQuotedCells) {
    // The input row and the output's first ten columns have the same order and the same quoting,
    // so one text serves for both. The trailing comma joins it to D1 in the input and to DCVmin in
    // the output.
    const std::string given = "85,265,12,5,\"0,86\",65,\"0,4\",\"0,5\",\"0,2\",\"1,19\",";
    const CliRun r =
        runBatchOn("ACVmin,ACVmax,Vo,Io,efficiency,f,Vf,Dmax,Bm,Ae,D1\n" + given + "\"0,65\"\n",
                   {"--csv"}, ',');
    EXPECT_EQ(r.status, kSuccess) << r.out;
    EXPECT_EQ(r.out, std::string(kOutputHeader) + given +
                         "\"93,5\",371,\"7,54032258064516\",\"69,7674418604651\","
                         "\"1,53846153846154E-5\",\"59,9547511312217\",\"0,488055309698817\","
                         "\"7,95121833184117\",\"1,26337840728738\",\"0,233136305376967\",2,"
                         "\"0,65\",1,\"0,919238815542512\",ok\n");
    const auto table = tableOf(r.out);
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[1][9], "1,19");
    EXPECT_EQ(table[1][23], "0,919238815542512");
}

TEST(CsvBatch, MalformedRecordsGiveEmptyRowsAndTheOthersAreComputed) {
    const CliRun r = runBatchOn(
        "f,D1\n"
        "20,\"0.5\"\n"
        "20\n"
        "\"20\nx\",1,2\n"
        "\"20\"x,1\n"
        "\n"
        "65,0.65");
    EXPECT_EQ(r.status, kCommandFailed);
    // Each malformed record is told on standard error as well as in its status, and the line that
    // counts the failures comes last. Rows that fail in a computation get no line of their own.
    EXPECT_EQ(r.err,
              "quenvar-cli: row 2 (line 3): malformed record: it has 1 cell where the header has "
              "2\n"
              "quenvar-cli: row 3 (lines 4 to 5): malformed record: it has 3 cells where the "
              "header has 2\n"
              "quenvar-cli: row 4 (line 6): malformed record: text after the closing quote of "
              "cell 1\n"
              "quenvar-cli: row 5 (line 7): malformed record: it has 1 cell where the header has "
              "2\n"
              "quenvar-cli: 4 of 6 rows failed, the first on line 3; see the status column\n");
    const auto table = tableOf(r.out);
    ASSERT_EQ(table.size(), 7u);
    const std::vector<std::string> empty(kFields.size(), "");
    const std::pair<std::size_t, std::string> malformedRows[] = {
        {2, "malformed record at line 3: it has 1 cell where the header has 2"},
        {3, "malformed record at lines 4 to 5: it has 3 cells where the header has 2"},
        {4, "malformed record at line 6: text after the closing quote of cell 1"},
        {5, "malformed record at line 7: it has 1 cell where the header has 2"},
    };
    for (const auto& [row, status] : malformedRows) {
        // The last cell is the status and is left out of the comparison. A malformed row shows not
        // even the initial texts, unlike a row whose computation fails.
        EXPECT_EQ(std::vector<std::string>(table[row].begin(), table[row].end() - 1), empty);
        EXPECT_EQ(table[row].back(), status);
    }
    EXPECT_EQ(table[1][5], "20");
    // 0.5 × √(2 / 1) = 0.70711, from the row's own D1 with X1 and X2 at their initial texts.
    EXPECT_EQ(table[1][23], "0.707106781186548");
    EXPECT_EQ(table[1].back(), "ok");
    EXPECT_EQ(table[6][21], "0.65");  // the last record, without a line break
    EXPECT_EQ(table[6].back(), "ok");
}

TEST(CsvBatch, InputDetails) {
    // An empty list of rows means that only the header is written and the batch succeeds. In the
    // third case D2 is 0.5 × √(4 / 1) = 1. In the fourth the blanks around 12 are kept in the Vo
    // that is shown but do not change the results.
    const struct {
        const char* what;
        std::string input;
        std::vector<std::string> rows;  // the output after its header
    } cases[] = {
        {"header only", "f,Bm\n", {}},
        {"header only, without line break", "f,Bm", {}},
        {"byte order mark and CRLF",
         "\xEF\xBB\xBFX1,D1\r\n4,0.5\r\n",
         {"85,265,12,5,0.86,65,0.4,0.5,0.2,1.19,93.5,371,7.54032258064516,69.7674418604651,"
          "1.53846153846154E-5,59.9547511312217,0.488055309698817,7.95121833184117,"
          "1.26337840728738,0.233136305376967,4,0.5,1,1,ok"}},
        {"spaces are kept and read as blanks",
         "Vo\n\" 12 \"\n",
         {"85,265,\" 12 \",5,0.86,65,0.4,0.5,0.2,1.19,93.5,371,7.54032258064516,"
          "69.7674418604651,1.53846153846154E-5,59.9547511312217,0.488055309698817,"
          "7.95121833184117,1.26337840728738,0.233136305376967,2,0.65,1,0.919238815542512,ok"}},
        {"a blank line under a one-field header is an empty text",
         "Vf\n\n",
         {"85,265,12,5,0.86,65,,0.5,0.2,1.19,93.5,371,,,,,,,,,2,0.65,1,0.919238815542512,"
          "count stopped at step 3 (n): Vf: '' is not a valid floating point value"}},
    };
    for (const auto& c : cases) {
        const CliRun r = runBatchOn(c.input);
        std::string expected(kOutputHeader);
        for (const std::string& row : c.rows)
            expected += row + "\n";
        // Whether the run must succeed is read from the expected rows. The test for an empty list
        // comes first because back() may not be called on an empty vector.
        const bool ok = c.rows.empty() || c.rows.back().ends_with(",ok");
        EXPECT_EQ(r.out, expected) << c.what;
        EXPECT_EQ(r.err, ok ? ""
                            : "quenvar-cli: 1 of 1 row failed, the first on line 2; see the "
                              "status column\n")
            << c.what;
        EXPECT_EQ(r.status, ok ? kSuccess : kCommandFailed) << c.what;
    }
}

// A square root of a negative number lets the row go on with NAN, but the row failed: its status
// names the domain error and the results that met it, and the exit status counts it. Standard
// error has one line for the table, not one a row.
TEST(CsvBatch, DomainErrorsFailTheirRowAndAreNamedInItsStatus) {
    const CliRun r =
        runBatchOn("Io,X1,Dmax\n5,2,0.5\n-5,2,0.5\n5,-2,0.5\n-5,-2,0.5\n-5,-2,1\n5,2,0.5\n");
    EXPECT_EQ(r.status, kCommandFailed);
    EXPECT_EQ(r.err,
              "quenvar-cli: 4 of 6 rows failed, the first on line 3; see the status column\n");
    const auto table = tableOf(r.out);
    ASSERT_EQ(table.size(), 7u);
    const struct {
        std::size_t row;
        const char* dp;
        const char* ds;
        const char* d2;
        const char* status;
    } cases[] = {
        {1, "0.488055309698817", "1.26337840728738", "0.919238815542512", "ok"},
        {2, "NAN", "NAN", "0.919238815542512", "sqrt: DOMAIN error in Dp, Ds"},
        {3, "0.488055309698817", "1.26337840728738", "NAN", "sqrt: DOMAIN error in D2"},
        {4, "NAN", "NAN", "NAN", "sqrt: DOMAIN error in Dp, Ds, D2"},
        // n divides by zero at step 3, before any root: the strand's error is the only one.
        {5, "", "", "NAN",
         "count stopped at step 3 (n): Floating point division by zero; sqrt: DOMAIN error in "
         "D2"},
        {6, "0.488055309698817", "1.26337840728738", "0.919238815542512", "ok"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(table[c.row][indexOf(Field::Dp)], c.dp) << "row " << c.row;
        EXPECT_EQ(table[c.row][indexOf(Field::Ds)], c.ds) << "row " << c.row;
        EXPECT_EQ(table[c.row][indexOf(Field::D2)], c.d2) << "row " << c.row;
        EXPECT_EQ(table[c.row].back(), c.status) << "row " << c.row;
    }
}

TEST(CsvBatch, UsageErrorsWriteNothingOnStandardOutput) {
    // Each message is the start of what is expected, up to where the case stops being of interest,
    // and the full text may go on. The usage hint is checked apart from it.
    const struct {
        std::vector<std::string> arguments;
        std::string input;
        std::string message;
    } cases[] = {
        {{"--csv"}, "Foo,f\n1,2\n", "CSV header, column 1: unknown field 'Foo'" + kNoSuchField},
        {{"--csv"},
         "f,Np\n",
         "CSV header, column 2: 'Np' is a result field; only the commands "
         "set it"},
        {{"--csv"},
         "D2\n",
         "CSV header, column 1: 'D2' is a result field; only the commands "
         "set it"},
        {{"--csv"},
         "f,Bm,f\n",
         "CSV header, column 3: field 'f' is named again (first in "
         "column 1)"},
        {{"--csv"}, "f,\n", "CSV header, column 2: unknown field ''" + kNoSuchField},
        {{"--csv"},
         "f, Bm\n",
         "CSV header, column 2: unknown field ' Bm' (did you mean 'Bm'?)" + kNoSuchField},
        {{"--csv"},
         "F\n",
         "CSV header, column 1: unknown field 'F' (did you mean 'f'?)" + kNoSuchField},
        // A table written with another separator between its cells than the one read.
        {{"--csv"},
         "f;Bm\n100;0,25\n",
         "CSV header: 'f;Bm' holds ';' but no ',': the table is read with ',' between its cells "
         "(RFC 4180); --csv-separator ';' reads it"},
        {{"--csv"},
         "Vo\tIo\n5\t1\n",
         "CSV header: 'Vo\\tIo' holds '\\t' but no ',': the table is read with ',' between its "
         "cells (RFC 4180); --csv-separator '\\t' reads it"},
        {{"--csv", "--csv-separator", ";"},
         "f,Bm\n100,0.25\n",
         "CSV header: 'f,Bm' holds ',' but no ';': the table is read with ';' between its cells; "
         "--csv-separator ',' reads it"},
        {{"--csv", "--csv-separator", ":"},
         "f\n1\n",
         "--csv-separator takes ',', ';' or '\\t' (a tab), not ':'"},
        {{"--csv", "--csv-separator=;;"},
         "f\n1\n",
         "--csv-separator takes ',', ';' or '\\t' (a tab), not ';;'"},
        {{"--csv", "--csv-separator"}, "f\n1\n", "--csv-separator needs a character"},
        {{"--csv-separator", ";"}, "", "--csv-separator goes with --csv"},
        {{"--csv"},
         "\"f\n",
         "CSV header: the quoted cell 1 is not closed before the end of the "
         "input"},
        {{"--csv"}, "", "the CSV input is empty; its first line must name the fields"},
        {{"--csv"}, "\xEF\xBB\xBF", "the CSV input is empty"},
        {{"--csv", "-", "Vo=5"},
         "f\n1\n",
         "'Vo=5' does not go with --csv: the table's header "
         "names the fields to set"},
        {{"count", "--csv"},
         "f\n1\n",
         "'count' does not go with --csv: every row runs count "
         "and then count2"},
        {{"--csv", "--json"}, "f\n1\n", "--json does not go with --csv: the batch writes CSV"},
        {{"--csv=-", "--csv"}, "f\n1\n", "--csv is given twice"},
        {{"--csv", "-", "Foo=1"}, "f\n1\n", "unknown field 'Foo'" + kNoSuchField},
        {{"--csv", "--jobs", "0"}, "f\n1\n", "--jobs takes a whole number from 1 to 256, not '0'"},
        {{"--csv", "--jobs=257"}, "f\n1\n", "--jobs takes a whole number from 1 to 256, not '257'"},
        {{"--csv", "--jobs", "2x"},
         "f\n1\n",
         "--jobs takes a whole number from 1 to 256, not '2x'"},
        {{"--csv", "--jobs", "-1"},
         "f\n1\n",
         "--jobs takes a whole number from 1 to 256, not '-1'"},
        {{"--csv", "--jobs", "1", "--jobs", "2"}, "f\n1\n", "--jobs is given twice"},
        {{"--jobs", "2"}, "", "--jobs goes with --csv"},
    };
    for (const auto& c : cases) {
        const CliRun r = runBatchOn(c.input, c.arguments);
        EXPECT_EQ(r.status, kUsageError) << c.message;
        // The header and the arguments are checked before anything is written, so not even the
        // output's own header may appear.
        EXPECT_EQ(r.out, "") << c.message;
        EXPECT_TRUE(r.err.starts_with("quenvar-cli: " + c.message)) << r.err;
        EXPECT_TRUE(r.err.ends_with("\nTry 'quenvar-cli --help' for more information.\n")) << r.err;
    }
}

// A file that lives as long as the object. Its name comes from the running test, so it has to be
// created inside a test, where current_test_info() is not null, and two at once in one test would
// share a path.
class TemporaryFile {
  public:
    explicit TemporaryFile(const std::string& contents)
        : path_(::testing::TempDir() + "quenvar_csv_test_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".csv") {
        // The stream is a temporary, so it is flushed and closed at the end of this statement, and
        // the contents are on disk before the test opens the file by name. Binary mode keeps the
        // line breaks as given.
        std::ofstream(path_, std::ios::binary) << contents;
    }
    // Runs even when an ASSERT leaves the test early, so no file stays behind for a later run.
    ~TemporaryFile() { std::remove(path_.c_str()); }
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

TEST(CsvBatch, ReadsAFileByNameAndStandardInputOtherwise) {
    const std::string table = "f,Bm\n20,0.1\n40,0.2\n";
    const TemporaryFile file(table);
    const CliRun fromStdin = runBatchOn(table);
    ASSERT_EQ(fromStdin.status, kSuccess);
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--csv", file.path()}, {"--csv=" + file.path()}}) {
        // Standard input holds a text that would be refused as a header with an unknown field.
        // Success therefore shows that the file was read in its place.
        const CliRun fromFile = runBatchOn("not read", arguments);
        EXPECT_EQ(fromFile.status, kSuccess);
        EXPECT_EQ(fromFile.out, fromStdin.out);
        EXPECT_EQ(fromFile.err, "");
    }
    EXPECT_EQ(runBatchOn(table, {"--csv", "-"}).out, fromStdin.out);
}

TEST(CsvBatch, AFileThatCannotBeReadIsReportedAndNothingIsWritten) {
    const std::string missing = ::testing::TempDir() + "quenvar_no_such_table.csv";
    // The two fail at different points: the missing file cannot be opened, while a directory opens
    // for reading and gives its error at the first read.
    const struct {
        std::string file;
        std::string message;
    } cases[] = {
        {missing, "quenvar-cli: cannot open '" + missing + "': No such file or directory\n"},
        {::testing::TempDir(),
         "quenvar-cli: cannot read '" + ::testing::TempDir() + "': Is a directory\n"},
    };
    for (const auto& c : cases) {
        const CliRun r = runBatchOn("f\n1\n", {"--csv", c.file});
        EXPECT_EQ(r.status, kUsageError);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, c.message);
    }
}

// Every row of a batch gives what the argument mode prints for the same texts, except that a
// result the row did not compute is empty, and its status is what the argument mode says on
// standard error. The rows run in one batch, so a row that follows a failing one is covered too.
TEST(CsvBatch, RowsEqualTheArgumentMode) {
    // Each entry lists what differs from the initial texts. The empty one at the start is the
    // plain design, and the one at the end checks that nothing carries over from the failing rows
    // before it.
    const std::vector<std::map<std::string, std::string>> changes = {
        {},
        {{"ACVmin", "110"},
         {"ACVmax", "264"},
         {"Vo", "5"},
         {"Io", "6.5"},
         {"efficiency", "0.88"},
         {"f", "40"},
         {"Dmax", "0.45"},
         {"Bm", "0.3"},
         {"Ae", "1.4"}},
        {{"Ae", "abc"}},
        {{"Vf", ""}},
        {{"f", "0"}},
        {{"Dmax", "1"}, {"X2", "0"}},
        {{"Dmax", "0"}},
        {{"Io", "-5"}},
        {{"Vo", "0"}},
        {{"ACVmin", "1E308"}},
        {{"ACVmin", "1.7E308"}},
        {{"efficiency", " .5e1 "}},
        {{"X1", "-2"}, {"D1", "1e-170"}},
        {{"X1", "1e300"}, {"D1", "1e10"}, {"X2", "1e-300"}},
        {{"Bm", "0,2"}, {"D1", "\"0.65\""}},
        {},
    };
    std::vector<std::string> editable;
    for (const FieldInfo& field : kFields) {
        if (field.editable) editable.emplace_back(field.name);
    }
    std::string input;
    for (std::size_t i = 0; i < editable.size(); ++i)
        input += (i > 0 ? "," : "") + editable[i];
    input += '\n';
    // One list of arguments per change, in the same order as the rows, so output row i belongs to
    // argumentLists[i - 1].
    std::vector<std::vector<std::string>> argumentLists;
    for (const auto& change : changes) {
        std::vector<std::string> arguments = {"--decimal-separator", "."};
        for (std::size_t i = 0; i < editable.size(); ++i) {
            const FieldInfo& field = infoOf(*fieldNamed(editable[i]));
            const auto changed = change.find(editable[i]);
            const std::string text =
                changed != change.end() ? changed->second : std::string(field.initialText);
            if (i > 0) input += ',';
            // The table needs the text quoted as CSV, while the argument takes it as it is. Vf's
            // empty text and the quotes in D1's reach the program unchanged both ways.
            appendCsvCell(input, text);
            arguments.push_back(editable[i] + "=" + text);
        }
        input += '\n';
        argumentLists.push_back(std::move(arguments));
    }
    const CliRun batch = runBatchOn(input);
    const auto table = tableOf(batch.out);
    ASSERT_EQ(table.size(), changes.size() + 1);

    // The results in the order of count's steps, so step s sets the entry at s - 1: n is step 3
    // and Np is step 6.
    const std::vector<std::string> designResults = {"DCVmin", "DCVmax", "n",  "Pin", "T",
                                                    "Np",     "Dp",     "Ns", "Ds",  "Lp"};
    std::size_t failedRows = 0, firstFailedRow = 0, domainErrorRows = 0;
    for (std::size_t row = 1; row < table.size(); ++row) {
        const CliRun single = runCli(argumentLists[row - 1]);
        std::map<std::string, std::string> printed;
        std::istringstream lines(single.out);
        // The argument mode prints one "name=value" a line. Cutting at the first '=' leaves the
        // rest of the line to the value.
        for (std::string line; std::getline(lines, line);) {
            const std::size_t equals = line.find('=');
            printed[line.substr(0, equals)] = line.substr(equals + 1);
        }
        std::vector<std::string> notComputed, status;
        bool domainError = false;
        std::istringstream errLines(single.err);
        for (std::string line; std::getline(errLines, line);) {
            // This line has no program name in front and no field after it, so it is noted here
            // and turned into the batch's wording once the other lines are read.
            if (line == "sqrt: DOMAIN error") {
                domainError = true;
                continue;
            }
            const std::string prefix = "quenvar-cli: ";
            ASSERT_TRUE(line.starts_with(prefix)) << line;
            status.push_back(line.substr(prefix.size()));
            int step = 0;
            // A stop at step 6 drops Np, Dp, Ns, Ds and Lp. A message from count2 does not match,
            // because the format wants a blank right after "count" and finds a 2; it falls to the
            // other branch, where D2 is the one result lost.
            if (std::sscanf(status.back().c_str(), "count stopped at step %d", &step) == 1) {
                notComputed.insert(notComputed.end(), designResults.begin() + step - 1,
                                   designResults.end());
            } else {
                notComputed.push_back("D2");
            }
        }
        // The argument mode tells a domain error without its field; the results that met one
        // are those of the three roots that show NAN.
        if (domainError) {
            std::string fields;
            for (const char* root : {"Dp", "Ds", "D2"}) {
                if (printed.at(root) == "NAN")
                    fields += (fields.empty() ? "" : ", ") + std::string(root);
            }
            // Added after the loop, because the batch names the domain error behind the messages
            // of the commands.
            status.push_back("sqrt: DOMAIN error in " + fields);
            ++domainErrorRows;
        }
        std::string expectedStatus;
        for (const std::string& part : status) {
            expectedStatus += (expectedStatus.empty() ? "" : "; ") + part;
        }
        if (!status.empty() && failedRows++ == 0) firstFailedRow = row;
        for (std::size_t column = 0; column < kFields.size(); ++column) {
            const std::string name(kFields[column].name);
            const bool computed =
                std::find(notComputed.begin(), notComputed.end(), name) == notComputed.end();
            EXPECT_EQ(table[row][column], computed ? printed.at(name) : "")
                << "row " << row << ", " << name;
        }
        EXPECT_EQ(table[row].back(), expectedStatus.empty() ? "ok" : expectedStatus)
            << "row " << row;
    }
    EXPECT_EQ(batch.err, "quenvar-cli: " + std::to_string(failedRows) + " of " +
                             std::to_string(changes.size()) + " rows failed, the first on line " +
                             std::to_string(firstFailedRow + 1) + "; see the status column\n");
    // The comparisons would also hold if no row had met a domain error, so this makes sure that at
    // least one did.
    EXPECT_NE(domainErrorRows, 0u);
}

// A table whose rows span several of the batch's chunks and hold every kind of row: computed,
// failing at a step, meeting domain errors, malformed, and with a quoted cell over two lines.
std::string mixedTable(std::size_t rows) {
    std::string table = "Io,f,X2,Ae\n";
    for (std::size_t row = 0; row < rows; ++row) {
        switch (row % 7) {
            case 0:
                table +=
                    std::to_string(1 + row % 13) + "," + std::to_string(20 + row) + ",1,1.19\n";
                break;
            case 1:
                table += "-5,65,2,1.19\n";  // domain errors in Dp and Ds
                break;
            case 2:
                table += "5,0,1,1.19\n";  // T divides by zero
                break;
            case 3:
                table += "5,65,0,abc\n";  // Np and D2 fail
                break;
            case 4:
                table += "5,65\n";  // too few cells
                break;
            case 5:
                table += "\"5\n\",65,1,1.19\n";  // no number, over two lines
                break;
            default:
                table += "0.5,\" 65 \",3,2\n";
        }
    }
    return table;
}

TEST(CsvBatch, EveryNumberOfJobsWritesTheSameBytes) {
    const std::string table = mixedTable(2500);
    for (const char separator : {'.', ','}) {
        const CliRun single = runBatchOn(table, {"--csv", "--jobs", "1"}, separator);
        ASSERT_EQ(single.status, kCommandFailed);
        // 2500 rows and the header give 2501 breaks. Rows with row % 7 == 5 show their Io with its
        // line break again: 5, 12 and so on to 2497, which is 357 more. The break is escaped in
        // their status and adds none there.
        ASSERT_EQ(std::count(single.out.begin(), single.out.end(), '\n'), 2500 + 357 + 1);
        for (const char* jobs : {"2", "3", "8"}) {
            const CliRun parallel = runBatchOn(table, {"--csv", "--jobs", jobs}, separator);
            EXPECT_EQ(parallel.status, single.status) << jobs;
            // Compares inside EXPECT_TRUE, so a difference does not print two outputs of thousands
            // of lines.
            EXPECT_TRUE(parallel.out == single.out) << jobs << " jobs";
            EXPECT_EQ(parallel.err, single.err) << jobs << " jobs";
        }
        // One per processor by default.
        EXPECT_TRUE(runBatchOn(table, {"--csv"}, separator).out == single.out);
    }
}

// Reads from a descriptor what arrives within a few seconds, up to a given number of lines.
std::string linesArriving(int descriptor, std::size_t lines) {
    std::string text;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) < lines &&
           std::chrono::steady_clock::now() < deadline) {
        char buffer[4096];
        // A result of 0 or -1 is taken as nothing yet: it sleeps briefly and tries again until the
        // deadline.
        const ssize_t count = ::read(descriptor, buffer, sizeof buffer);
        if (count > 0) {
            text.append(buffer, static_cast<std::size_t>(count));
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    return text;
}

TEST(CsvBatch, ARowIsWrittenBeforeTheInputGoesOn) {
    // The producer waits for each row's result before it writes the next: a batch that held
    // rows back until more input came would never answer.
    for (const char* jobs : {"1", "2", "4"}) {
        // In each pair, 0 is the end to read from and 1 the end to write to. The batch gets
        // input[0] and output[1], and the test keeps the other two.
        int input[2];
        int output[2];
        ASSERT_EQ(::pipe(input), 0);
        ASSERT_EQ(::pipe(output), 0);
        // Only the test's reading end is set so. The batch's own reads from the input pipe still
        // wait for the next row.
        ASSERT_EQ(::fcntl(output[0], F_SETFL, O_NONBLOCK), 0);
        std::istringstream unused;
        DescriptorOutput buffer(output[1]);
        std::ostream out(&buffer);
        std::ostringstream err;
        Streams streams{unused, out, err};
        streams.inDescriptor = input[0];
        int status = -1;
        // The thread uses the locals by reference, so it has to be joined before they go out of
        // scope.
        std::thread batch([&] {
            status = run({"--decimal-separator", ".", "--jobs", jobs, "--csv"}, streams);
        });
        const auto send = [&input](std::string_view text) {
            // An ASSERT inside a lambda returns from the lambda alone; the test goes on and then
            // fails on the row that does not come.
            ASSERT_EQ(::write(input[1], text.data(), text.size()),
                      static_cast<ssize_t>(text.size()));
        };
        send("f\n20\n");
        // Two lines are the header and the first row. They have to arrive while the input is still
        // open and before the second row is sent.
        std::string seen = linesArriving(output[0], 2);
        EXPECT_TRUE(seen.starts_with(std::string(kOutputHeader))) << jobs << " jobs: " << seen;
        EXPECT_NE(seen.find(",20,"), std::string::npos) << jobs << " jobs: " << seen;
        send("30\n");
        seen = linesArriving(output[0], 1);
        EXPECT_NE(seen.find(",30,"), std::string::npos) << jobs << " jobs: " << seen;
        ::close(input[1]);
        // With the writing end closed the batch meets the end of its input and returns. Joining
        // before the close would wait for ever, as the batch would still be waiting for a row.
        batch.join();
        // The status is written by the other thread and may be read only after the join.
        EXPECT_EQ(status, kSuccess) << err.str();
        ::close(input[0]);
        ::close(output[0]);
        ::close(output[1]);
    }
}

// A stream buffer that hands out its text and then fails as a file buffer does on a read error:
// it throws.
class FailingBuffer final : public std::streambuf {
  public:
    // text_ is set before the body runs, so the pointers given to setg lead into the member, which
    // lives as long as the buffer does.
    explicit FailingBuffer(std::string text) : text_(std::move(text)) {
        setg(text_.data(), text_.data(), text_.data() + text_.size());
    }

  protected:
    // Called once the text is used up, where a buffer would fetch more or tell the end. Throwing
    // makes the failure come after good data instead of at the start.
    int_type underflow() override {
        throw std::ios_base::failure(
            "basic_filebuf::underflow error reading the file: Input/output error");
    }

  private:
    std::string text_;
};

CliRun runBatchOnDescriptor(int descriptor, int outDescriptor = -1,
                            std::vector<std::string> arguments = {"--csv"}) {
    // A good table that must not be used: if the batch read the stream instead of the descriptor,
    // it would succeed and the tests that expect an error would fail.
    std::istringstream unused("f\n1\n");
    std::ostringstream ignored;
    Streams streams{unused, ignored, ignored};
    streams.inDescriptor = descriptor;
    streams.outDescriptor = outDescriptor;
    return runCli(arguments, streams);
}

// A table that cannot be read, from its start or part way, ends the batch with status 2 and
// says why; the rows read before stay written.
TEST(CsvBatch, ReadErrorsOnStandardInputAreReported) {
    const int directory = ::open(::testing::TempDir().c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(directory, 0);
    const CliRun fromDirectory = runBatchOnDescriptor(directory);
    ::close(directory);
    EXPECT_EQ(fromDirectory.status, kUsageError);
    EXPECT_EQ(fromDirectory.out, "");
    EXPECT_EQ(fromDirectory.err, "quenvar-cli: cannot read standard input: Is a directory\n");

    // Gives a descriptor number that is known to be free, by taking one and closing it at once.
    // Nothing may open a file between the close and the run, or the number would be valid again.
    const int closed = ::dup(0);
    ASSERT_GE(closed, 0);
    ::close(closed);
    const CliRun fromClosed = runBatchOnDescriptor(closed);
    EXPECT_EQ(fromClosed.status, kUsageError);
    EXPECT_EQ(fromClosed.out, "");
    EXPECT_EQ(fromClosed.err, "quenvar-cli: cannot read standard input: Bad file descriptor\n");

    FailingBuffer failing("X2\n1\n0\n");
    std::istream in(&failing);
    std::ostringstream ignored;
    // Both rows arrive before the failure, so both are written, and the second fails by itself on
    // an X2 of 0. The read error decides the status, though the failed row is still counted on
    // standard error.
    const CliRun failed = runCli({"--csv"}, Streams{in, ignored, ignored});
    EXPECT_EQ(failed.status, kUsageError);
    EXPECT_EQ(failed.out, std::string(kOutputHeader) +
                              "85,265,12,5,0.86,65,0.4,0.5,0.2,1.19,93.5,371,7.54032258064516,"
                              "69.7674418604651,1.53846153846154E-5,59.9547511312217,"
                              "0.488055309698817,7.95121833184117,1.26337840728738,"
                              "0.233136305376967,2,0.65,1,0.919238815542512,ok\n"
                              "85,265,12,5,0.86,65,0.4,0.5,0.2,1.19,93.5,371,7.54032258064516,"
                              "69.7674418604651,1.53846153846154E-5,59.9547511312217,"
                              "0.488055309698817,7.95121833184117,1.26337840728738,"
                              "0.233136305376967,2,0.65,0,,count2 stopped at step 4.5 (D2): "
                              "Floating point division by zero\n");
    // The ": iostream error" at the end is added by the standard library, which joins the text of
    // the exception's error code to the message it was given.
    EXPECT_EQ(failed.err,
              "quenvar-cli: cannot read standard input: basic_filebuf::underflow error reading "
              "the file: Input/output error: iostream error\n"
              "quenvar-cli: 1 of 2 rows failed, the first on line 3; see the status column\n");
}

// --csv t.csv >> t.csv would read its own rows back without end: refused, as cat does.
TEST(CsvBatch, ATableThatIsAlsoStandardOutputIsRefused) {
    const std::string table = "f\n20\n";
    const TemporaryFile file(table);
    const int input = ::open(file.path().c_str(), O_RDONLY);
    // Opened apart from the input and for appending, as the shell's >> does. The two descriptors
    // differ, so the program has to see that the file behind them is the same.
    const int appended = ::open(file.path().c_str(), O_WRONLY | O_APPEND);
    const int devNull = ::open("/dev/null", O_RDWR);
    ASSERT_GE(input, 0);
    ASSERT_GE(appended, 0);
    ASSERT_GE(devNull, 0);
    // The cases share one input descriptor and so one file position. The first must be refused
    // before it reads, or the last would start at the end of the file and find no header.
    const struct {
        const char* what;
        int in, out;
        std::vector<std::string> arguments;
        int status;
        std::string err;
    } cases[] = {
        {"standard input",
         input,
         appended,
         {"--csv"},
         kUsageError,
         "quenvar-cli: standard input is also standard output; write the results to another "
         "file\n"},
        {"a file by name",
         devNull,
         appended,
         {"--csv", file.path()},
         kUsageError,
         "quenvar-cli: '" + file.path() +
             "' is also standard output; write the results to another file\n"},
        {"a character device may be both",
         devNull,
         devNull,
         {"--csv"},
         kUsageError,
         "quenvar-cli: the CSV input is empty; its first line must name the fields that the rows "
         "set\nTry 'quenvar-cli --help' for more information.\n"},
        {"another file", input, devNull, {"--csv"}, kSuccess, ""},
    };
    for (const auto& c : cases) {
        const CliRun r = runBatchOnDescriptor(c.in, c.out, c.arguments);
        EXPECT_EQ(r.status, c.status) << c.what;
        EXPECT_EQ(r.err, c.err) << c.what;
    }
    for (const int descriptor : {input, appended, devNull})
        ::close(descriptor);
    // The refused runs must have added nothing, so the file still has its first contents, byte for
    // byte.
    std::ifstream after(file.path(), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(after), {}), table);
}

TEST(CsvBatch, RecordsOfManyCellsAreMalformedAndHeadersOfThemUsageErrors) {
    // 100,000 commas make 100,001 cells, far over the limit of 1024. In a row this costs that row
    // alone and the next is computed; in the header there are no names to go by and the run ends.
    const std::string commas(100'000, ',');
    const CliRun row = runBatchOn("f,X1\n" + commas + "\n20,2\n");
    EXPECT_EQ(row.status, kCommandFailed);
    EXPECT_EQ(row.err,
              "quenvar-cli: row 1 (line 2): malformed record: the record has more than 1024 "
              "cells\n"
              "quenvar-cli: 1 of 2 rows failed, the first on line 2; see the status column\n");
    const auto table = tableOf(row.out);
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[1].back(), "malformed record at line 2: the record has more than 1024 cells");
    EXPECT_EQ(table[2].back(), "ok");

    const CliRun header = runBatchOn(commas + "\n20\n");
    EXPECT_EQ(header.status, kUsageError);
    EXPECT_EQ(header.out, "");
    EXPECT_EQ(header.err,
              "quenvar-cli: CSV header: the record has more than 1024 cells\n"
              "Try 'quenvar-cli --help' for more information.\n");
}

// Texts from the table reach the terminal escaped: a header cannot move the cursor or set the
// window title, and a field's text in a status cannot start a line of its own.
TEST(CsvBatch, DiagnosticsEscapeControlCharacters) {
    // Control bytes show as \x and two hex digits, or as \t, \r and \n, and a backslash is doubled
    // so that the result can be read one way only. C2 9B is a control character in UTF-8, and FF
    // cannot occur in UTF-8 at all; both are shown byte by byte.
    const struct {
        std::string input;
        std::string err;
    } cases[] = {
        {"f,\x1B[2J\n1,2\n", "quenvar-cli: CSV header, column 2: unknown field '\\x1B[2J'" +
                                 kNoSuchField +
                                 "\n"
                                 "Try 'quenvar-cli --help' for more information.\n"},
        {"\"Np\x1B]0;owned\x07\"\n",
         "quenvar-cli: CSV header, column 1: unknown field 'Np\\x1B]0;owned\\x07'" + kNoSuchField +
             "\n"
             "Try 'quenvar-cli --help' for more information.\n"},
        {"\"a\\b\tc\r\nd\xC2\x9B\xFF\"\n",
         "quenvar-cli: CSV header, column 1: unknown field 'a\\\\b\\tc\\r\\nd\\xC2\\x9B\\xFF'" +
             kNoSuchField +
             "\n"
             "Try 'quenvar-cli --help' for more information.\n"},
    };
    for (const auto& c : cases) {
        const CliRun r = runBatchOn(c.input);
        EXPECT_EQ(r.status, kUsageError);
        EXPECT_EQ(r.err, c.err);
    }
    // Here the text reaches a status cell and not standard error. Its line break is shown as \n,
    // so the status stays on one line.
    const CliRun status = runBatchOn("Ae\n\"1\n\x1B[31m\"\n");
    const auto table = tableOf(status.out);
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[1].back(),
              "count stopped at step 6 (Np): Ae: '1\\n\\x1B[31m' is not a valid floating point "
              "value");
}

}  // namespace
}  // namespace quenvar::cli
