// Design files: --json output read back by --input, and every way a file can be refused.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cli.h"
#include "cli_runner.h"
#include "messages.h"
#include "quenvar/design_file.h"
#include "quenvar/fields.h"
#include "quenvar/json.h"
#include "quenvar/number_text.h"
#include "quenvar/report_header.h"

namespace quenvar::cli {
namespace {

using testing::CliRun;
using testing::runCli;

constexpr const char* kHint = "\nTry 'quenvar-cli --help' for more information.\n";

// A folder of its own for each test's files, removed afterwards.
class DesignFile : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = std::filesystem::temp_directory_path() / "design-file-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::string write(const std::string& name, const std::string& contents) const {
        const std::string path = folder_ / name;
        std::ofstream(path, std::ios::binary) << contents;
        return path;
    }

    std::filesystem::path folder_;
};

// The 24 fields as --json lays them out, each with its text.
std::string designJson(const std::vector<std::string>& texts) {
    std::string json = "{\n";
    for (std::size_t i = 0; i < kFields.size(); ++i) {
        json += "  " + jsonString(kFields[i].name) + ": " + jsonString(texts[i]) +
                (i + 1 < kFields.size() ? ",\n" : "\n");
    }
    return json + "}\n";
}

std::string everyByte(std::size_t size) {
    std::string text(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        text[i] = static_cast<char>(i * 7 % 256);
    return text;
}

// Texts that none of the commands can read as a number, so that a command stops at its first
// step and every field keeps the file's text.
const std::vector<std::string>& hostileTexts() {
    static const std::vector<std::string> texts = {
        "",
        "\"quoted\", \\back\\slash\\, /slash/ and \\udcff, \\u0041",
        std::string("\0NUL\0 in\0the middle\0", 20),
        "\x01\x02\x03\x04\x05\x06\x07\b\t\n\x0B\f\r\x0E\x0F\x10\x11\x12\x13\x14\x15\x16\x17\x18"
        "\x19\x1A\x1B[2J\x1C\x1D\x1E\x1F\x7F",
        "\xFF\xFE x \x80 \xC3 \xC0\xAF \xED\xA0\x80 \xF4\x90\x80\x80 \xF0\x9F\x98",  // not UTF-8
        "已知条件 \xC2\x80\xC2\x9F µ \xF0\x9F\x98\x80 \xEF\xBF\xBD \xEF\xBB\xBF",    // UTF-8
        "\xEF\xBB\xBF{\"ACVmin\": \"1\"}",
        everyByte(128 * 1024),  // as long as one argument can be
    };
    return texts;
}

// A design saved with --json from hostile arguments reads back as the same 24 texts: once more
// through --json, byte for byte, and field by field through the reader.
TEST_F(DesignFile, JsonOfArgumentsReadsBackByteForByte) {
    for (const std::string& text : hostileTexts()) {
        std::vector<std::string> arguments{"--json"};
        for (const FieldInfo& field : kFields) {
            if (field.editable) arguments.push_back(std::string(field.name) + "=" + text);
        }
        const CliRun saved = runCli(arguments);
        ASSERT_EQ(saved.status, kCommandFailed);
        const std::string path = write("saved.json", saved.out);
        const CliRun loaded = runCli({"--input", path, "--json"});
        EXPECT_EQ(loaded.status, kCommandFailed);
        EXPECT_EQ(loaded.err, saved.err);
        EXPECT_TRUE(loaded.out == saved.out) << ::testing::PrintToString(text.substr(0, 80));

        const DesignParse design = parseDesign(saved.out);
        ASSERT_EQ(design.error, "");
        ASSERT_EQ(design.texts.size(), kFields.size());
        for (std::size_t i = 0; i < kFields.size(); ++i) {
            EXPECT_EQ(design.texts[i].field, kFields[i].id);
            const std::string expected =
                kFields[i].editable ? text : std::string(kFields[i].initialText);
            EXPECT_TRUE(design.texts[i].text == expected)
                << kFields[i].name << ": " << ::testing::PrintToString(text.substr(0, 80));
        }
    }
}

// What --json --checks writes reads back as the same design, parameters included, and a file
// with all 24 fields counts as computed: its checks read its results.
TEST_F(DesignFile, JsonWithChecksReadsBackWithItsParameters) {
    const CliRun saved = runCli({"--decimal-separator", ".", "--json", "--checks", "Vo=24",
                                 "Bsat=0.3", "MLT=6.5", "count", "count2"});
    ASSERT_EQ(saved.status, kSuccess);
    const std::string path = write("saved.json", saved.out);
    const CliRun loaded =
        runCli({"--decimal-separator", ".", "--input", path, "--json", "--checks", "count2"});
    EXPECT_EQ(loaded.status, kSuccess);
    EXPECT_TRUE(loaded.out == saved.out);
    const std::size_t pcu = loaded.out.find("{\"name\": \"Pcu\", ");
    ASSERT_NE(pcu, std::string::npos);
    const std::string line = loaded.out.substr(pcu, loaded.out.find('\n', pcu) - pcu);
    EXPECT_EQ(line.find("\"value\": null"), std::string::npos) << line;
    EXPECT_NE(line.find("\"verdict\": \"info\""), std::string::npos) << line;
}

// A file that holds all 24 fields sets the results too. With texts that stop both commands at
// their first step, nothing is computed, so the program writes the file back as it read it;
// NUL bytes, which no argument can hold, come in through the file.
TEST_F(DesignFile, AFullDesignWithHostileResultsReadsBackByteForByte) {
    for (const std::string& text : hostileTexts()) {
        const std::string json = designJson(std::vector<std::string>(kFields.size(), text));
        const CliRun loaded = runCli({"--input=" + write("full.json", json), "--json"});
        EXPECT_EQ(loaded.status, kCommandFailed);
        EXPECT_TRUE(loaded.out == json) << ::testing::PrintToString(text.substr(0, 80));
    }
}

TEST_F(DesignFile, ArgumentsApplyLeftToRight) {
    const std::string path = write("part.json", "{\"Vo\": \"24\", \"Io\": \"2\", \"X1\": \"4\"}");
    const CliRun r = runCli({"Vo=5", "X2=2", "--input", path, "Io=3", "count2"});
    EXPECT_EQ(r.status, kSuccess);
    EXPECT_EQ(r.err, "");
    // Vo from the file over the earlier argument, Io from the later one; the results of count
    // untouched, as only count2 ran; D2 as with the initial X1 = 2 and X2 = 1, as only their
    // ratio counts.
    EXPECT_EQ(r.out,
              "ACVmin=85\nACVmax=265\nVo=24\nIo=3\nefficiency=0.86\nf=65\nVf=0.4\nDmax=0.5\n"
              "Bm=0.2\nAe=1.19\nDCVmin=93.5\nDCVmax=371\nn=7.540322580\nPin=70.58829\n"
              "T=0.00001538461538461\nNp=371.59455128\nDp=0.4909178\nNs=49.280988\n"
              "Ds=1.263378\nLp=1.19\nX1=4\nD1=0.65\nX2=2\nD2=0.919238815542512\n");

    // With no command, both run on the file's texts, as they do on the initial ones.
    const CliRun initial = runCli({"--json"});
    const CliRun again = runCli({"--input", write("initial.json", initial.out), "--json"});
    EXPECT_EQ(again.status, kSuccess);
    EXPECT_EQ(again.out, initial.out);
    const CliRun zero = runCli({"--input", path, "zero", "--input", path});
    EXPECT_NE(zero.out.find("\nVo=24\nIo=2\nefficiency=0\n"), std::string::npos) << zero.out;
}

// A design file opened after a command starts a new design: the checks describe its texts, with no
// result computed, until a command runs on them.
TEST_F(DesignFile, OpenedAfterACommandStartsANewDesign) {
    const std::string path = write("part.json", "{\"Vo\": \"12\"}");
    const CliRun opened = runCli({"Vo=24", "count", "--input", path, "--checks"});
    EXPECT_EQ(opened.status, kSuccess);
    EXPECT_NE(opened.out.find("\nVo=12\n"), std::string::npos) << opened.out;
    EXPECT_NE(opened.out.find("\n  n/a   Ipk             -                     A"
                              "               not computed\n"),
              std::string::npos)
        << opened.out;
    const CliRun pressed = runCli({"Vo=24", "count", "--input", path, "count", "--checks"});
    EXPECT_NE(pressed.out.find("\n  info  Ipk             3.034448451685113     A\n"),
              std::string::npos)
        << pressed.out;
}

// What the reader takes in beyond the exact shape that --json writes: any JSON string syntax.
TEST(DesignParse, ReadsJsonStrings) {
    const struct {
        std::string json;
        std::string text;  // of Vo, the only field named
    } cases[] = {
        {"{\"Vo\":\"12\"}", "12"},
        {"\xEF\xBB\xBF \r\n\t{ \"Vo\" \r\n : \"12\" \n}\r\n", "12"},
        {"{\"\\u0056o\": \"a\\/b\\b\\f\\n\\r\\t\\\"\\\\\"}", "a/b\b\f\n\r\t\"\\"},
        {"{\"Vo\": \"\\u00e9\\u00E9\\u20AC\\uFFFF\"}", "\xC3\xA9\xC3\xA9\xE2\x82\xAC\xEF\xBF\xBF"},
        {"{\"Vo\": \"\\ud83d\\ude00 \\uDBFF\\uDFFF\"}", "\xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF"},
        {"{\"Vo\": \"\\udc80\\udcFF\\u0000\"}", std::string("\x80\xFF\0", 3)},
        {"{\"Vo\": \"\\ud800\\udc80\"}", "\xF0\x90\x82\x80"},  // a pair, not a byte
        {"{\"Vo\": \"已知 \xC2\x80\"}", "已知 \xC2\x80"},
    };
    for (const auto& c : cases) {
        const DesignParse design = parseDesign(c.json);
        EXPECT_EQ(design.error, "") << c.json;
        ASSERT_EQ(design.texts.size(), 1u) << c.json;
        EXPECT_EQ(design.texts[0].field, Field::Vo);
        EXPECT_EQ(design.texts[0].text, c.text) << c.json;
    }
    EXPECT_TRUE(parseDesign("{}").texts.empty());
    EXPECT_EQ(parseDesign(" {\n}\n").error, "");
}

// A JSON number stands for the text it is written in, for a field, a parameter or the report's
// header alike; a text that starts as a number but is none is refused with the member's name.
TEST(DesignParse, ReadsJsonNumbersAsTheirText) {
    const struct {
        std::string number;
        std::string text;  // the text it sets, "" when it is refused
    } cases[] = {
        {"5", "5"},         {"0.86", "0.86"},     {"1e-3", "1e-3"}, {"-0", "-0"},
        {"12.50", "12.50"}, {"1E+300", "1E+300"}, {"0", "0"},       {"-0.0e0", "-0.0e0"},
        {"012", ""},        {"1.", ""},           {"-", ""},        {"1e", ""},
        {"0x10", ""},       {"1.5.2", ""},        {"--1", ""},      {"1e+", ""},
    };
    for (const auto& c : cases) {
        for (const std::string name : {"Io", "Bsat", "title"}) {
            const DesignParse design = parseDesign("{\"" + name + "\": " + c.number + " }");
            if (c.text.empty()) {
                EXPECT_EQ(design.error, "the text of '" + name + "', '" + c.number +
                                            "', is no JSON number; write a text in double quotes");
                continue;
            }
            EXPECT_EQ(design.error, "") << c.number;
            const std::optional<std::string> read =
                name == "Io"     ? std::optional(design.texts.at(0).text)
                : name == "Bsat" ? std::optional(design.parameters.at(0).text)
                                 : design.header[indexOf(HeaderItem::title)];
            EXPECT_EQ(read, c.text) << name << ": " << c.number;
        }
    }
}

// A hand-written file with numbers designs as the same texts typed as arguments do.
TEST_F(DesignFile, NumbersReadAsTheTextsTyped) {
    const std::string path =
        write("numbers.json", "{\"Io\": 5, \"efficiency\": 0.8, \"Jmax\": 4e0}");
    const CliRun fromFile = runCli({"--input", path, "--checks"});
    const CliRun typed = runCli({"Io=5", "efficiency=0.8", "Jmax=4e0", "--checks"});
    EXPECT_EQ(fromFile.status, kSuccess);
    EXPECT_EQ(fromFile.err, "");
    EXPECT_EQ(fromFile.out, typed.out);
    EXPECT_NE(fromFile.out.find("\nIo=5\n"), std::string::npos) << fromFile.out;
    // What the program writes back holds strings.
    const CliRun written = runCli({"--input", path, "--json"});
    EXPECT_NE(written.out.find("\"Io\": \"5\",\n"), std::string::npos) << written.out;
    EXPECT_NE(written.out.find("\"Jmax\": \"4e0\""), std::string::npos) << written.out;
}

// Beside the fields: the parameters of the design checks, and the "checks" that --json --checks
// writes, whatever its value holds, which is skipped.
TEST(DesignParse, ReadsParametersAndSkipsChecks) {
    const struct {
        std::string json;
        std::vector<std::pair<Parameter, std::string>> parameters;
    } cases[] = {
        {"{\"Bsat\": \"0.3\", \"Vo\": \"12\", \"MLT\": \"\"}",
         {{Parameter::Bsat, "0.3"}, {Parameter::MLT, ""}}},
        {"{\"checks\": [{\"name\": \"D\", \"value\": -1.5e-3, \"limit\": null}, [[], {}], true], "
         "\"Vo\": \"12\"}",
         {}},
        {"{\"Vo\": \"12\", \"checks\": {\"a\": \"]}\\\"\"}, \"Aw\": \"1\"}",
         {{Parameter::Aw, "1"}}},
        {"{\"Vo\": \"12\", \"checks\": 5}", {}},
    };
    for (const auto& c : cases) {
        const DesignParse design = parseDesign(c.json);
        EXPECT_EQ(design.error, "") << c.json;
        ASSERT_EQ(design.texts.size(), 1u) << c.json;
        EXPECT_EQ(design.texts[0].text, "12");
        ASSERT_EQ(design.parameters.size(), c.parameters.size()) << c.json;
        for (std::size_t i = 0; i < c.parameters.size(); ++i) {
            EXPECT_EQ(design.parameters[i].parameter, c.parameters[i].first);
            EXPECT_EQ(design.parameters[i].text, c.parameters[i].second);
        }
    }
    const struct {
        std::string json;
        std::string error;
    } refused[] = {
        {"{\"Bsat\": \"1\",\n\"Bsat\": \"2\"}", "'Bsat' is named twice, first on line 1"},
        {"{\"checks\": [1}", "'}' closes no bracket of the value"},
        {"{\"checks\": [1, 2}", "'}' closes no bracket of the value"},
        {"{\"checks\": ]}", "']' closes no bracket of the value"},
        {"{\"checks\": }", "expected a value after ':'"},
        {"{\"checks\": [\"a]", "the file ends inside a string"},
        {"{\"checks\": [[[", "the file ends before the object's closing '}'"},
        {"{\"checks\": [#]}", "unexpected '#' in a value"},
        {"{\"check\": []}", "unknown field 'check'"},
    };
    for (const auto& c : refused)
        EXPECT_EQ(parseDesign(c.json).error, c.error) << c.json;
    // Deep nesting takes no stack.
    const std::string deep =
        "{\"checks\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
    EXPECT_EQ(parseDesign(deep).error, "");
}

// The report's title, author and notes: texts beside the fields, each named once.
TEST(DesignParse, ReadsTheReportHeader) {
    const DesignParse design = parseDesign(
        "{\"notes\": \"a\\nb\\r\\n\", \"Vo\": \"12\", \"title\": \"\\udcff \\u00e9\", "
        "\"Bsat\": \"0.3\"}");
    EXPECT_EQ(design.error, "");
    EXPECT_EQ(design.texts.size(), 1u);
    EXPECT_EQ(design.parameters.size(), 1u);
    EXPECT_EQ(design.header[indexOf(HeaderItem::title)],
              std::optional<std::string>("\xFF \xC3\xA9"));
    EXPECT_EQ(design.header[indexOf(HeaderItem::author)], std::nullopt);
    EXPECT_EQ(design.header[indexOf(HeaderItem::notes)], std::optional<std::string>("a\nb\r\n"));
    EXPECT_EQ(parseDesign("{\"author\": \"\"}").header[indexOf(HeaderItem::author)],
              std::optional<std::string>(""));
    const struct {
        std::string json;
        std::string error;
    } refused[] = {
        {"{\"notes\": [\"a\", \"b\"]}",
         "the text of 'notes' is an array, not a string in double quotes or a number"},
        {"{\"author\": \"a\",\n\"author\": \"b\"}", "'author' is named twice, first on line 1"},
        {"{\"Title\": \"a\"}", "unknown field 'Title'"},
    };
    for (const auto& c : refused)
        EXPECT_EQ(parseDesign(c.json).error, c.error) << c.json;
}

// A saved design keeps its report's header; an option after --input wins over the file, one
// before it does not, as NAME=TEXT does.
TEST_F(DesignFile, ReportHeaderReadsBackAndOptionsAfterTheFileWin) {
    const CliRun saved =
        runCli({"--json", "--title", "Charger", "--notes", "line 1\nline 2\t\x01", "Vo=24"});
    ASSERT_EQ(saved.status, kSuccess);
    const std::string path = write("saved.json", saved.out);
    const CliRun loaded = runCli({"--input", path, "--json"});
    EXPECT_EQ(loaded.status, kSuccess);
    EXPECT_TRUE(loaded.out == saved.out) << loaded.out;
    const CliRun after = runCli({"--input", path, "--title", "After", "--author", "Me", "--json"});
    EXPECT_TRUE(
        after.out.starts_with("{\n  \"title\": \"After\",\n  \"author\": \"Me\",\n"
                              "  \"notes\": \"line 1\\u000aline 2\\u0009\\u0001\",\n"))
        << after.out;
    const CliRun before = runCli({"--title", "Before", "--input", path, "--json"});
    EXPECT_TRUE(before.out.starts_with("{\n  \"title\": \"Charger\",\n")) << before.out;
}

// The 24 fields as --json lays them out, but for one.
std::string designWithout(std::string_view name) {
    std::string json = designJson(std::vector<std::string>(kFields.size(), "1"));
    const std::size_t at = json.find("  \"" + std::string(name) + "\"");
    return json.erase(at, json.find('\n', at) + 1 - at);
}

TEST_F(DesignFile, RefusedFilesAreUsageErrorsThatNameFileAndLine) {
    const std::string partResult =
        " is a result field; a design file holds results only with all 24 fields, as --json "
        "writes them";
    const struct {
        std::string contents;
        std::string message;  // after "quenvar-cli: 'FILE' "
    } cases[] = {
        {"", "line 1: the file is empty; a design file holds one JSON object"},
        {"\xEF\xBB\xBF\n \n", "line 3: the file is empty; a design file holds one JSON object"},
        {"[\"Vo\", \"12\"]", "line 1: a design file holds one JSON object, which starts with '{'"},
        {"Vo=12\n", "line 1: a design file holds one JSON object, which starts with '{'"},
        {"{\n\"Vo\": \"12\",\n", "line 3: the file ends before the object's closing '}'"},
        {"{\"Vo\": \"12\"", "line 1: the file ends before the object's closing '}'"},
        {"{\"Vo\"", "line 1: the file ends before the object's closing '}'"},
        {"{\"Vo\": \"12", "line 1: the file ends inside a string"},
        {"{\"Vo\": \"12\\", "line 1: the file ends inside a string"},
        {"{\"Vo\": \"12\",\n}", "line 2: expected a field name in double quotes"},
        {"{Vo: \"12\"}", "line 1: expected a field name in double quotes"},
        {"{'Vo': '12'}", "line 1: expected a field name in double quotes"},
        {"{\"Vo\" \"12\"}", "line 1: expected ':' after the field name 'Vo'"},
        {"{\"Vo\": \"12\" \"Io\": \"5\"}", "line 1: expected ',' or '}' after the text of 'Vo'"},
        {"{\"Vo\": null}",
         "line 1: the text of 'Vo' is null, not a string in double quotes or a number"},
        {"{\"Vo\":\ntrue}",
         "line 2: the text of 'Vo' is true or false, not a string in double quotes or a number"},
        {"{\"Vo\": [\"12\"]}",
         "line 1: the text of 'Vo' is an array, not a string in double quotes or a number"},
        {"{\"Vo\": {}}",
         "line 1: the text of 'Vo' is an object, not a string in double quotes or a number"},
        {"{\"Vo\": +1}",
         "line 1: the text of 'Vo' is no JSON value, not a string in double quotes or a number"},
        {"{\"Vo\": 012}",
         "line 1: the text of 'Vo', '012', is no JSON number; write a text in double quotes"},
        {"{\"Vo\": \"12\"}\n{}", "line 2: more text after the object's closing '}'"},
        {"{\"Vo\": \"12\"},", "line 1: more text after the object's closing '}'"},
        {"{\n\n\"Foo\": \"1\"}", "line 3: unknown field 'Foo'"},
        {"{\"vo\": \"1\"}", "line 1: unknown field 'vo'"},
        {"{\"Vo \": \"1\"}", "line 1: unknown field 'Vo '"},
        {"{\"Vo\\u0000\": \"1\"}", "line 1: unknown field 'Vo\\x00'"},
        {"{\"\\u001b[2J\": \"1\"}", "line 1: unknown field '\\x1B[2J'"},
        {"{\"Vo\": \"1\",\n\"Io\": \"1\",\n\"Vo\": \"2\"}",
         "line 3: 'Vo' is named twice, first on line 1"},
        {"{\"Vo\": \"1\",\n\n\"Np\": \"2\"}", "line 3: 'Np'" + partResult},
        {"{\"D2\": \"1\"}", "line 1: 'D2'" + partResult},
        {designWithout("X2"), "line 12: 'DCVmin'" + partResult},
        {designWithout("Ae"), "line 11: 'DCVmin'" + partResult},
        {designJson(std::vector<std::string>(kFields.size(), "1")) + "x",
         "line 27: more text after the object's closing '}'"},
        {"{\"Vo\": \"1\", " + designJson(std::vector<std::string>(kFields.size(), "1")).substr(1),
         "line 4: 'Vo' is named twice, first on line 1"},
        {"{\"Vo\": \"a\nb\"}",
         "line 1: control character U+000a inside a string; write it as \\u000a"},
        {"{\"Vo\": \"a\tb\"}",
         "line 1: control character U+0009 inside a string; write it as \\u0009"},
        {std::string("{\"Vo\": \"\0\"}", 11),
         "line 1: control character U+0000 inside a string; write it as \\u0000"},
        {"{\n\"Vo\": \"\xFF\"}",
         "line 2: byte 0xff is not part of valid UTF-8; write it as \\udcff"},
        {"{\"Vo\": \"\xC3\"}", "line 1: byte 0xc3 is not part of valid UTF-8; write it as \\udcc3"},
        {"{\"Vo\": \"\xED\xA0\x80\"}",
         "line 1: byte 0xed is not part of valid UTF-8; write it as \\udced"},
        {"{\"Vo\": \"\\q\"}", "line 1: unknown escape '\\\\q'"},
        {"{\"Vo\": \"\\\n\"}", "line 1: unknown escape '\\\\\\n'"},
        {"{\"Vo\": \"\\u12\"}", "line 1: \\u needs four hexadecimal digits"},
        {"{\"Vo\": \"\\u12G4\"}", "line 1: \\u needs four hexadecimal digits"},
        {"{\"Vo\": \"\\u12", "line 1: \\u needs four hexadecimal digits"},
        {"{\"Vo\": \"\\ud800\"}",
         "line 1: \\ud800 is not followed by the second half of its surrogate pair"},
        {"{\"Vo\": \"\\uDBFF\\u0041\"}",
         "line 1: \\udbff is not followed by the second half of its surrogate pair"},
        {"{\"Vo\": \"\\ud800\\ud800\"}",
         "line 1: \\ud800 is not followed by the second half of its surrogate pair"},
        {"{\"Vo\": \"\\udc7f\"}", "line 1: \\udc7f stands for no character and no byte"},
        {"{\"Vo\": \"\\udfff\"}", "line 1: \\udfff stands for no character and no byte"},
    };
    for (const auto& c : cases) {
        const std::string path = write("design.json", c.contents);
        const CliRun r = runCli({"--input", path, "count"});
        EXPECT_EQ(r.status, kUsageError) << c.message;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "quenvar-cli: '" + path + "' " + c.message + kHint);
    }
}

TEST_F(DesignFile, FilesThatCannotBeReadAndMisusedOptions) {
    const std::string big = write("big.json", "");
    std::filesystem::resize_file(big, kMaxDesignFileBytes + 1);
    const std::string folder = folder_;
    const struct {
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        {{"--input", folder + "/missing.json"},
         "cannot open '" + folder + "/missing.json': No such file or directory"},
        {{"--input", folder + "/a\nb\x1B.json"},
         "cannot open '" + folder + "/a\\nb\\x1B.json': No such file or directory"},
        {{"--input=" + folder}, "cannot read '" + folder + "': Is a directory"},
        {{"--input", big}, "'" + big + "' is larger than 64 MiB, which no design file needs"},
        {{"--input"}, "--input needs a file name"},
        {{"--input", big, "--csv"},
         "--input does not go with --csv: each row starts from the initial texts"},
        {{"--csv", "-", "--input=" + folder + "/missing.json"},
         "--input does not go with --csv: each row starts from the initial texts"},
        {{"--csv", "-", "--notes", "n"},
         "--notes does not go with --csv: it heads the report of one design"},
    };
    for (const auto& c : cases) {
        const CliRun r = runCli(c.arguments);
        EXPECT_EQ(r.status, kUsageError) << c.message;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "quenvar-cli: " + c.message + kHint);
    }
}

}  // namespace
}  // namespace quenvar::cli
