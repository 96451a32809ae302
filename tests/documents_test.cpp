// The JSON that the documents are written in, and the report document: what its one writer writes,
// its one reader reads back as it was, and a document that is not one is refused with the reason.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "quenvar/json.h"
#include "quenvar/report_document.h"

namespace quenvar {
namespace {

// One text holds all the kinds of value, with whitespace before, between and after them, so a
// single parse covers the whole grammar. The ASSERT lines stop the test at a wrong kind or size,
// before the code below indexes into items.
TEST(Json, ReadsEveryKindOfValue) {
    const JsonValue value = parseJson(
        " {\"a\": [1, -0.5e+3, true, false, null], \"b\": {\"c\": \"x\\u00e9\\ud83d\\ude00\"},"
        " \"d\": \"\\udcff\\t\\\"\\\\\\/\", \"e\": {}, \"f\": []}\n");
    ASSERT_EQ(value.kind, JsonValue::Kind::object);
    ASSERT_EQ(value.members.size(), 5u);
    const JsonValue& a = *value.member("a");
    ASSERT_EQ(a.items.size(), 5u);
    EXPECT_EQ(a.items[0].text, "1");
    // A number keeps its spelling: the text stays "-0.5e+3" and does not become -500. Turning it
    // into a double, with the range check that needs, is left to whoever uses the value.
    EXPECT_EQ(a.items[1].text, "-0.5e+3");
    EXPECT_EQ(a.items[1].kind, JsonValue::Kind::number);
    EXPECT_TRUE(a.items[2].boolean);
    // The flag alone would not tell false from a value that is no boolean, so the kind is checked
    // too.
    EXPECT_EQ(a.items[3].kind, JsonValue::Kind::boolean);
    EXPECT_FALSE(a.items[3].boolean);
    EXPECT_EQ(a.items[4].kind, JsonValue::Kind::null);
    EXPECT_EQ(value.member("b")->member("c")->text, "x\xC3\xA9\xF0\x9F\x98\x80");
    // A lone low surrogate from U+DC80 to U+DCFF is the byte that jsonString wrote so.
    EXPECT_EQ(value.member("d")->text, "\xFF\t\"\\/");
    EXPECT_EQ(value.member("e")->kind, JsonValue::Kind::object);
    EXPECT_EQ(value.member("f")->kind, JsonValue::Kind::array);
    // A missing member gives a null pointer, so a caller must test the result unless, as above,
    // the member is known to be there.
    EXPECT_EQ(value.member("g"), nullptr);
}

TEST(Json, ReadsBackEveryTextThatItWrites) {
    // The texts are arbitrary bytes, not just valid UTF-8. The one with a nul is given its length
    // of 8, since a plain literal would end at the nul. The bytes ED A0 80 would encode U+D800,
    // which UTF-8 does not allow, so they too must survive as single bytes.
    const std::string texts[] = {"",
                                 "plain",
                                 "\"quoted\" \\",
                                 std::string("nul\0byte", 8),
                                 "\x01\x1F\x7F",
                                 "\xFF\xFE bytes that are no UTF-8 \xC3",
                                 "\xE4\xB8\xAD\xE6\x96\x87",
                                 "\xED\xA0\x80 a surrogate's bytes"};
    for (const std::string& text : texts)
        EXPECT_EQ(parseJson(jsonString(text)).text, text) << jsonString(text);
}

TEST(Json, RefusesWhatIsNoJson) {
    struct Refused {
        std::string_view json;
        std::string_view what;
    };
    const Refused kRefused[] = {
        {"", "the text ends before a value at byte 0"},
        {"{\"a\" 1}", "expected ':' at byte 5"},
        {"[1 2]", "expected ',' or ']' at byte 3"},
        {"[1,]", "expected a value at byte 3"},
        {"01", "more text after the value at byte 1"},
        {"1.", "expected a digit after '.' at byte 2"},
        {"\"\\x\"", "an unknown escape at byte 3"},
        {"\"\\ud800\"", "a lone high surrogate at byte 7"},
        {"\"\\udc00\"", "a lone low surrogate that stands for no byte at byte 7"},
        {"\"\xFF\"", "a byte that is not part of valid UTF-8 at byte 1"},
        {"\"a\nb\"", "a control character inside a string at byte 2"},
        {"{} x", "more text after the value at byte 3"},
    };
    for (const Refused& refused : kRefused) {
        try {
            parseJson(refused.json);
            // Reached only if nothing was thrown; without it, wrongly accepted text would pass
            // unnoticed.
            ADD_FAILURE() << refused.json << " was read";
        } catch (const JsonError& error) {
            EXPECT_EQ(std::string(error.what()), refused.what) << refused.json;
        }
    }
    // Nesting is bounded, so that no document can exhaust the stack.
    EXPECT_NO_THROW(parseJson(std::string(64, '[') + std::string(64, ']')));
    // Unclosed brackets are an error at any depth; what matters here is that it arrives as a
    // JsonError and not as a crash. The line above fixes the other side: 64 levels must still be
    // read.
    EXPECT_THROW(parseJson(std::string(100000, '[')), JsonError);
}

// A document with something in every member, texts that JSON must escape among them.
ReportDocument richDocument() {
    ReportDocument document;
    document.maker = "the Quenvar window";
    document.version = "1.0.0";
    document.time = "2026-12-14 09:30:00 +0100";
    document.language = Language::chinese;
    document.separator = ',';
    document.commands = {"zero", "count", "count2"};
    // Every field gets its initial text first, and the lines after the loop then overwrite single
    // ones. In the other order the loop would wipe out those special cases.
    for (const FieldInfo& field : kFields)
        document.fields[indexOf(field.id)] = {std::string(field.initialText), ""};
    // A backslash, a tab, a control character and a byte that is no UTF-8 each need a different
    // escape.
    document.fields[indexOf(Field::Vo)].text = "1\\2\t\x01\xFF";
    document.fields[indexOf(Field::DCVmin)].setBy = "count step 1";
    document.failures = {"count stopped at step 3 (n): Vf: '' is not a valid floating point value"};
    // The same message stands twice with different fields, so entries must be neither merged nor
    // reordered.
    document.domainErrors = {{"sqrt: DOMAIN error", Field::Dp}, {"sqrt: DOMAIN error", Field::D2}};
    document.computedSteps = 7;
    // The three parameters differ in what they carry: a given text equal to its value, no text at
    // all, and a given text, "etd 29", that differs from the value beside it.
    document.parameters[indexOf(Parameter::Bsat)] = {"0,3", ParameterOrigin::given, "0,3"};
    document.parameters[indexOf(Parameter::Ilim)] = {std::nullopt, ParameterOrigin::defaultCheck,
                                                     "3,03"};
    document.parameters[indexOf(Parameter::core)] = {"etd 29", ParameterOrigin::given,
                                                     "ETD29/16/10"};
    // As with the fields, the loop fills in all checks before two of them are overwritten. Jp is
    // left as the only check with the verdict warn, which the refusal test below searches for.
    for (const CheckInfo& check : kChecks)
        document.checks[indexOf(check.id)] = {"1,5", Verdict::ok, "warn > 2", ""};
    document.checks[indexOf(Check::Bpk)] = {"", Verdict::notAvailable, "", "not computed"};
    document.checks[indexOf(Check::Jp)] = {"6,5", Verdict::warn, "warn > 6 (Jmax)", "above Jmax"};
    document.period = SwitchingPeriod{PeriodMode::discontinuous,
                                      1.033333333333331,
                                      0.4918032786885245,
                                      0.49180327868852474,
                                      0,
                                      3.034448451685113,
                                      22.880720180045003,
                                      0,
                                      1.53846153846154e-05};
    // The absent middle text must come back as absent, not as an empty text, and the line break
    // must keep both its characters.
    document.header = {"Charger \"12 V\"", std::nullopt, "line 1\r\nline 2"};
    return document;
}

TEST(ReportDocument, ReadsBackAsItWasWritten) {
    ReportDocument document = richDocument();
    EXPECT_EQ(readReportDocument(writeReportDocument(document)), document);
    // The period holds either the numbers or a text saying why there are none; this covers the
    // text.
    document.period = std::string("T is not above 0");
    document.header = {};
    document.domainErrors.clear();
    document.language = Language::english;
    EXPECT_EQ(readReportDocument(writeReportDocument(document)), document);
    // Each mode, and the numbers of the period bit for bit.
    document.period = SwitchingPeriod{PeriodMode::continuous,
                                      0.6504218405001918,
                                      0.49999999999999994,
                                      0.5,
                                      5e-324,
                                      1.7976931348623157e308,
                                      0.1,
                                      0.25,
                                      2.2250738585072014e-308};
    // The comparison is exact. 0.49999999999999994 is the double next below 0.5, so a writer that
    // rounded to 16 digits would make the two equal; 5e-324 and 1.7976931348623157e308 are the
    // smallest and largest positive doubles.
    EXPECT_EQ(readReportDocument(writeReportDocument(document)), document);
    document.period = SwitchingPeriod{PeriodMode::boundary, 1, 0.25, 0.75, 0, 1, 2, 0, 1e-5};
    EXPECT_EQ(readReportDocument(writeReportDocument(document)), document);
}

// Each fault in an otherwise sound document, and what the reader says of it.
TEST(ReportDocument, RefusesWhatIsNoReportDocument) {
    const std::string sound = writeReportDocument(richDocument());
    // Swaps the first occurrence only, so each case has one fault. The patterns rely on the writer
    // putting no space after a colon. If one is not found, the failure names it and the sound
    // document is returned. EXPECT is used because gtest's ASSERT cannot stand in a function that
    // returns a value.
    const auto replaced = [&sound](std::string_view from, std::string_view to) {
        std::string json = sound;
        const std::size_t at = json.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? json : json.replace(at, from.size(), to);
    };
    struct Refused {
        // Owned strings, unlike the views in the JSON test, because the entries are built at run
        // time and a view of them would dangle.
        std::string json;
        std::string what;
    };
    // Syntax errors carry the JSON parser's own message behind a prefix. The rest is valid JSON
    // with wrong content: 1e999 parses and fails only as a double, and the order error names the
    // field that was expected, not the one found. The last case cuts off the closing brace, so the
    // error position equals the length of the shortened text.
    const Refused kRefused[] = {
        {"[]", "the report document gives \"document\" no object"},
        {"{", "the report document is no JSON: expected a member's name at byte 1"},
        {replaced("\"version\":", "\"versions\":"), "the report document lacks \"version\""},
        {replaced("\"language\":", "\"languages\":"), "the report document lacks \"language\""},
        {replaced("\"language\":\"zh-CN\"", "\"language\":\"zh\""),
         "the report document names no language \"zh\""},
        {replaced("\"separator\":\",\"", "\"separator\":\",,\""),
         "the report document gives no one-character separator"},
        {replaced("\"commands\":[", "\"commands\":[1,"),
         "the report document gives \"commands\" no list of texts"},
        {replaced("{\"name\":\"ACVmin\"", "{\"name\":\"ACVmax\""),
         "the report document lists \"fields\" out of order at \"ACVmin\""},
        {replaced("\"field\":\"Dp\"", "\"field\":\"Dq\""),
         "the report document names no field \"Dq\""},
        {replaced("\"computedSteps\":7", "\"computedSteps\":11"),
         "the report document gives no number of computed steps from 0 to 10"},
        {replaced("\"computedSteps\":7", "\"computedSteps\":2.5"),
         "the report document gives no number of computed steps from 0 to 10"},
        {replaced("\"verdict\":\"warn\"", "\"verdict\":\"bad\""),
         "the report document names no verdict \"bad\""},
        {replaced("\"duty\":0.4918032786885245", "\"duty\":1e999"),
         "the report document gives \"duty\" a number beyond a double's range"},
        {replaced("\"mode\":\"discontinuous\"", "\"mode\":\"DCM\""),
         "the report document names no conduction mode \"DCM\""},
        {replaced("\"isValley\":0,", ""), "the report document lacks \"isValley\""},
        {replaced("\"title\":", "\"titles\":"), "the report document lacks \"title\""},
        {sound.substr(0, sound.size() - 1),
         "the report document is no JSON: the text ends before '}' at byte " +
             std::to_string(sound.size() - 1)},
    };
    for (const Refused& refused : kRefused) {
        try {
            readReportDocument(refused.json);
            // Prints the expected message instead of the document, which is long and nearly the
            // same in most cases.
            ADD_FAILURE() << refused.what << " was read";
        } catch (const ReportDocumentError& error) {
            EXPECT_EQ(std::string(error.what()), refused.what);
        }
    }
}

}  // namespace
}  // namespace quenvar
