#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "batch.h"
#include "cli.h"
#include "csv.h"
#include "quenvar/fields.h"
#include "quenvar/number_text.h"

namespace quenvar::cli {
namespace {

// Hands out a text a few bytes at a time, so that records, quotes, line breaks and the byte
// order mark fall across the reader's refills.
class ChunkedSource final : public ByteSource {
  public:
    ChunkedSource(std::string text, std::size_t chunk) : text_(std::move(text)), chunk_(chunk) {}
    std::size_t read(char* buffer, std::size_t size) override {
        const std::size_t count = std::min({size, chunk_, text_.size() - offset_});
        text_.copy(buffer, count, offset_);
        offset_ += count;
        return count;
    }

  private:
    std::string text_;
    std::size_t chunk_;
    std::size_t offset_ = 0;
};

struct Record {
    std::uint64_t line;
    std::vector<std::string> cells;  // not compared for a malformed record
    std::string error;

    bool operator==(const Record& other) const {
        return line == other.line && error == other.error &&
               (!error.empty() || cells == other.cells);
    }
    friend void PrintTo(const Record& record, std::ostream* os) {
        *os << "{line " << record.line << ", [";
        for (const std::string& cell : record.cells)
            *os << ::testing::PrintToString(cell) << ' ';
        *os << "], error " << ::testing::PrintToString(record.error) << '}';
    }
};

Record malformed(std::uint64_t line, std::string error) {
    return {line, {}, std::move(error)};
}

std::vector<Record> readAll(const std::string& text, std::size_t chunk,
                            std::size_t maxRecordBytes = CsvReader::kMaxRecordBytes) {
    ChunkedSource source(text, chunk);
    CsvReader reader(source, maxRecordBytes);
    std::vector<Record> records;
    CsvRecord record;
    while (reader.read(record)) {
        records.push_back({record.line, {record.cells.begin(), record.cells.end()}, record.error});
    }
    return records;
}

constexpr std::size_t kChunkSizes[] = {1, 2, 3, 5, 1 << 20};

struct ReadCase {
    const char* what;
    std::string input;
    std::vector<Record> records;
};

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
          malformed(2, "the quoted cell 2 is not closed before the end of the input")}},
        {"a doubled quote is no closing quote",
         "\"x\"\"\n",
         {malformed(1, "the quoted cell 1 is not closed before the end of the input")}},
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

TEST(CsvWriter, QuotesWhatCsvNeedsQuotedAndNothingElse) {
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
    };
    for (const auto& c : cases) {
        std::string line = "x,";
        appendCsvCell(line, c.text);
        EXPECT_EQ(line, "x," + c.cell) << c.text;
    }
}

TEST(CsvWriter, WhatItWritesReadsBackCellForCell) {
    const std::vector<std::vector<std::string>> rows = {
        {"85", "0,65", "\"quoted\"", ""},
        {" 12 ", "a\r\nb", ",", "\""},
        {"", ""},
        {"x\ny\rz"},
    };
    std::string text;
    for (const auto& row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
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
    std::mt19937 random(20240611);
    constexpr std::string_view kAlphabet = "a1 ,\"\r\n";
    const auto below = [&random](std::size_t bound) {
        return std::uniform_int_distribution<std::size_t>(0, bound - 1)(random);
    };
    for (int round = 0; round < 200; ++round) {
        std::vector<std::vector<std::string>> rows(1 + below(6));
        std::string text;
        for (auto& row : rows) {
            row.resize(1 + below(4));
            for (std::size_t i = 0; i < row.size(); ++i) {
                for (std::size_t length = below(6); length > 0; --length) {
                    row[i] += kAlphabet[below(kAlphabet.size())];
                }
                if (i > 0) text += ',';
                appendCsvCell(text, row[i]);
            }
            text += below(2) == 0 ? "\n" : "\r\n";
        }
        ChunkedSource source(text, 1 + below(7));
        CsvReader reader(source);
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

struct CliRun {
    int status;
    std::string out;
    std::string err;
};

CliRun runBatchOn(const std::string& input, std::vector<std::string> arguments = {"--csv"},
                  char separator = '.') {
    arguments.insert(arguments.begin(), {"--decimal-separator", std::string(1, separator)});
    std::istringstream in(input);
    std::ostringstream out, err;
    const int status = run(arguments, Streams{in, out, err});
    setDecimalSeparator('.');
    return {status, out.str(), err.str()};
}

std::vector<std::vector<std::string>> tableOf(const std::string& csv) {
    std::vector<std::vector<std::string>> table;
    for (const Record& record : readAll(csv, 1 << 20)) {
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
    EXPECT_EQ(r.err, "");
    const std::string workedExample =
        "85,265,12,5,0.86,65,0.4,0.5,0.2,1.19,93.5,371,7.54032258064516,69.7674418604651,"
        "1.53846153846154E-5,59.9547511312217,0.488055309698817,7.95121833184117,"
        "1.26337840728738,0.233136305376967,2,0.65,1,0.919238815542512,ok\n";
    EXPECT_EQ(r.out,
              std::string(kOutputHeader) + workedExample +
                  "110,264,5,6.5,0.88,40,0.4,0.45,0.3,abc,121,369.6,18.3333333333333,"
                  "36.9318181818182,2.5E-5,,,,,,2,0.65,1,0.919238815542512,count stopped at step "
                  "6 (Np): 'abc' is not a valid floating point value\n"
                  "110,264,5,6.5,0.88,40,0.4,0.45,0.3,1.4,121,369.6,18.3333333333333,"
                  "36.9318181818182,2.5E-5,55,0.31214480189146,3.00000000000001,1.44047301258996,"
                  "0.920670218604223,2,0.65,1,0.919238815542512,ok\n"
                  "85,265,12,5,0.86,65,,0.5,0.2,1.19,93.5,371,,,,,,,,,2,0.65,1,0.919238815542512,"
                  "count stopped at step 3 (n): '' is not a valid floating point value\n" +
                  workedExample);
}

TEST(CsvBatch, FieldsOutsideTheHeaderKeepTheirInitialTexts) {
    const CliRun r = runBatchOn("X2\n1\n0\n");
    EXPECT_EQ(r.status, kCommandFailed);
    const std::string designed =
        "85,265,12,5,0.86,65,0.4,0.5,0.2,1.19,93.5,371,7.54032258064516,69.7674418604651,"
        "1.53846153846154E-5,59.9547511312217,0.488055309698817,7.95121833184117,"
        "1.26337840728738,0.233136305376967,2,0.65,";
    EXPECT_EQ(r.out, std::string(kOutputHeader) + designed + "1,0.919238815542512,ok\n" + designed +
                         "0,,count2 stopped at step 1 (D2): Floating point division by zero\n");
}

TEST(CsvBatch, BothCommandsFailingAreJoinedInTheStatus) {
    const CliRun r = runBatchOn("Dmax,X1\n1,abc\n");
    EXPECT_EQ(r.status, kCommandFailed);
    const auto table = tableOf(r.out);
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[1].back(),
              "count stopped at step 3 (n): Floating point division by zero; count2 stopped at "
              "step 1 (D2): 'abc' is not a valid floating point value");
}

TEST(CsvBatch, CommaSeparatorRoundTripsThroughQuotedCells) {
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
    EXPECT_EQ(r.err,
              "quenvar-cli: row 2 (line 3): malformed record: it has 1 cell where the header has "
              "2\n"
              "quenvar-cli: row 3 (line 4): malformed record: it has 3 cells where the header "
              "has 2\n"
              "quenvar-cli: row 4 (line 6): malformed record: text after the closing quote of "
              "cell 1\n"
              "quenvar-cli: row 5 (line 7): malformed record: it has 1 cell where the header has "
              "2\n");
    const auto table = tableOf(r.out);
    ASSERT_EQ(table.size(), 7u);
    const std::vector<std::string> empty(kFields.size(), "");
    const std::pair<std::size_t, std::string> malformedRows[] = {
        {2, "malformed record at line 3: it has 1 cell where the header has 2"},
        {3, "malformed record at line 4: it has 3 cells where the header has 2"},
        {4, "malformed record at line 6: text after the closing quote of cell 1"},
        {5, "malformed record at line 7: it has 1 cell where the header has 2"},
    };
    for (const auto& [row, status] : malformedRows) {
        EXPECT_EQ(std::vector<std::string>(table[row].begin(), table[row].end() - 1), empty);
        EXPECT_EQ(table[row].back(), status);
    }
    EXPECT_EQ(table[1][5], "20");
    EXPECT_EQ(table[1][23], "0.707106781186548");
    EXPECT_EQ(table[1].back(), "ok");
    EXPECT_EQ(table[6][21], "0.65");  // the last record, without a line break
    EXPECT_EQ(table[6].back(), "ok");
}

TEST(CsvBatch, InputDetails) {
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
          "count stopped at step 3 (n): '' is not a valid floating point value"}},
    };
    for (const auto& c : cases) {
        const CliRun r = runBatchOn(c.input);
        std::string expected(kOutputHeader);
        for (const std::string& row : c.rows)
            expected += row + "\n";
        EXPECT_EQ(r.out, expected) << c.what;
        EXPECT_EQ(r.err, "") << c.what;
        EXPECT_EQ(r.status,
                  c.rows.empty() || c.rows.back().ends_with(",ok") ? kSuccess : kCommandFailed)
            << c.what;
    }
}

TEST(CsvBatch, DomainErrorsNameTheirRow) {
    const CliRun r = runBatchOn("Io,X1\n5,2\n-5,2\n5,-2\n");
    EXPECT_EQ(r.status, kSuccess);
    EXPECT_EQ(r.err,
              "quenvar-cli: row 2: sqrt: DOMAIN error\n"
              "quenvar-cli: row 2: sqrt: DOMAIN error\n"
              "quenvar-cli: row 3: sqrt: DOMAIN error\n");
    const auto table = tableOf(r.out);
    ASSERT_EQ(table.size(), 4u);
    EXPECT_EQ(table[2][16], "NAN");  // Dp
    EXPECT_EQ(table[2][18], "NAN");  // Ds
    EXPECT_EQ(table[3][23], "NAN");  // D2
}

TEST(CsvBatch, UsageErrorsWriteNothingOnStandardOutput) {
    const struct {
        std::vector<std::string> arguments;
        std::string input;
        std::string message;
    } cases[] = {
        {{"--csv"}, "Foo,f\n1,2\n", "CSV header, column 1: unknown field 'Foo'"},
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
        {{"--csv"}, "f,\n", "CSV header, column 2: unknown field ''"},
        {{"--csv"}, "f, Bm\n", "CSV header, column 2: unknown field ' Bm'"},
        {{"--csv"}, "F\n", "CSV header, column 1: unknown field 'F'"},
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
        {{"--csv", "-", "Foo=1"}, "f\n1\n", "unknown field 'Foo'"},
    };
    for (const auto& c : cases) {
        const CliRun r = runBatchOn(c.input, c.arguments);
        EXPECT_EQ(r.status, kUsageError) << c.message;
        EXPECT_EQ(r.out, "") << c.message;
        EXPECT_TRUE(r.err.starts_with("quenvar-cli: " + c.message)) << r.err;
        EXPECT_TRUE(r.err.ends_with("\nTry 'quenvar-cli --help' for more information.\n")) << r.err;
    }
}

class TemporaryFile {
  public:
    explicit TemporaryFile(const std::string& contents)
        : path_(::testing::TempDir() + "quenvar_csv_test_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".csv") {
        std::ofstream(path_, std::ios::binary) << contents;
    }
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
        const CliRun fromFile = runBatchOn("not read", arguments);
        EXPECT_EQ(fromFile.status, kSuccess);
        EXPECT_EQ(fromFile.out, fromStdin.out);
        EXPECT_EQ(fromFile.err, "");
    }
    EXPECT_EQ(runBatchOn(table, {"--csv", "-"}).out, fromStdin.out);
}

TEST(CsvBatch, AFileThatCannotBeReadIsReportedAndNothingIsWritten) {
    const std::string missing = ::testing::TempDir() + "quenvar_no_such_table.csv";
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
    std::vector<std::vector<std::string>> argumentLists;
    for (const auto& change : changes) {
        std::vector<std::string> arguments = {"--decimal-separator", "."};
        for (std::size_t i = 0; i < editable.size(); ++i) {
            const FieldInfo& field = *findField(editable[i]);
            const auto changed = change.find(editable[i]);
            const std::string text =
                changed != change.end() ? changed->second : std::string(field.initialText);
            if (i > 0) input += ',';
            appendCsvCell(input, text);
            arguments.push_back(editable[i] + "=" + text);
        }
        input += '\n';
        argumentLists.push_back(std::move(arguments));
    }
    const CliRun batch = runBatchOn(input);
    const auto table = tableOf(batch.out);
    ASSERT_EQ(table.size(), changes.size() + 1);

    const std::vector<std::string> designResults = {"DCVmin", "DCVmax", "n",  "Pin", "T",
                                                    "Np",     "Dp",     "Ns", "Ds",  "Lp"};
    std::string domainErrors;
    for (std::size_t row = 1; row < table.size(); ++row) {
        std::ostringstream out, err;
        run(argumentLists[row - 1], out, err);
        setDecimalSeparator('.');
        std::map<std::string, std::string> printed;
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);) {
            const std::size_t equals = line.find('=');
            printed[line.substr(0, equals)] = line.substr(equals + 1);
        }
        std::vector<std::string> notComputed, status;
        std::istringstream errLines(err.str());
        for (std::string line; std::getline(errLines, line);) {
            if (line == "sqrt: DOMAIN error") {
                domainErrors += "quenvar-cli: row " + std::to_string(row) + ": " + line + "\n";
                continue;
            }
            const std::string prefix = "quenvar-cli: ";
            ASSERT_TRUE(line.starts_with(prefix)) << line;
            status.push_back(line.substr(prefix.size()));
            int step = 0;
            if (std::sscanf(status.back().c_str(), "count stopped at step %d", &step) == 1) {
                notComputed.insert(notComputed.end(), designResults.begin() + step - 1,
                                   designResults.end());
            } else {
                notComputed.push_back("D2");
            }
        }
        std::string expectedStatus;
        for (const std::string& part : status) {
            expectedStatus += (expectedStatus.empty() ? "" : "; ") + part;
        }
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
    EXPECT_EQ(batch.err, domainErrors);
    EXPECT_NE(domainErrors, "");
}

}  // namespace
}  // namespace quenvar::cli
