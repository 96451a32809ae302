#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli.h"
#include "json.h"
#include "quenvar/number_text.h"

namespace quenvar::cli {
namespace {

struct CliRun {
    int status;
    std::string out;
    std::string err;
};

CliRun runCli(const std::vector<std::string>& arguments) {
    std::ostringstream out, err;
    const int status = run(arguments, out, err);
    setDecimalSeparator('.');
    return {status, out.str(), err.str()};
}

std::string lineOf(const std::string& out, const std::string& name) {
    const std::string key = "\n" + name + "=";
    const std::size_t at = ("\n" + out).find(key);
    if (at == std::string::npos) return "<missing>";
    const std::size_t begin = at + key.size() - 1;
    return out.substr(begin, out.find('\n', begin) - begin);
}

TEST(Cli, NoArgumentsRunsBothCommandsOnTheInitialTexts) {
    const CliRun r = runCli({"--decimal-separator", "."});
    EXPECT_EQ(r.status, kSuccess);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out,
              "ACVmin=85\nACVmax=265\nVo=12\nIo=5\nefficiency=0.86\nf=65\nVf=0.4\nDmax=0.5\n"
              "Bm=0.2\nAe=1.19\nDCVmin=93.5\nDCVmax=371\nn=7.54032258064516\n"
              "Pin=69.7674418604651\nT=1.53846153846154E-5\nNp=59.9547511312217\n"
              "Dp=0.488055309698817\nNs=7.95121833184117\nDs=1.26337840728738\n"
              "Lp=0.233136305376967\nX1=2\nD1=0.65\nX2=1\nD2=0.919238815542512\n");
}

TEST(Cli, FailingStepIsReportedAndExitsOne) {
    const CliRun r = runCli({"Ae=abc"});
    EXPECT_EQ(r.status, kCommandFailed);
    EXPECT_EQ(r.err,
              "quenvar-cli: count stopped at step 6 (Np): 'abc' is not a valid floating point "
              "value\n");
    EXPECT_EQ(lineOf(r.out, "T"), "1.53846153846154E-5");
    EXPECT_EQ(lineOf(r.out, "Np"), "371.59455128");
    EXPECT_EQ(lineOf(r.out, "Lp"), "1.19");
    EXPECT_EQ(lineOf(r.out, "D2"), "0.919238815542512");  // count2 still ran
}

TEST(Cli, ArgumentsRunLeftToRight) {
    const CliRun r = runCli({"X1=4", "D1=0.5", "count2", "X1=1", "zero", "X2=3"});
    EXPECT_EQ(r.status, kSuccess);
    EXPECT_EQ(lineOf(r.out, "X1"), "0");
    EXPECT_EQ(lineOf(r.out, "X2"), "3");
    EXPECT_EQ(lineOf(r.out, "D2"), "0");
    EXPECT_EQ(lineOf(r.out, "Lp"), "0");
    const CliRun once = runCli({"count2"});
    EXPECT_EQ(lineOf(once.out, "Lp"), "1.19");  // only the named command ran
    EXPECT_EQ(lineOf(once.out, "D2"), "0.919238815542512");
}

TEST(Cli, DomainErrorsGoToStandardErrorAndTheCommandGoesOn) {
    const CliRun r = runCli({"Io=-5", "count"});
    EXPECT_EQ(r.status, kSuccess);
    EXPECT_EQ(r.err, "sqrt: DOMAIN error\nsqrt: DOMAIN error\n");
    EXPECT_EQ(lineOf(r.out, "Dp"), "NAN");
    EXPECT_EQ(lineOf(r.out, "Lp"), "-0.233136305376967");
}

TEST(Cli, CommaSeparator) {
    const CliRun r = runCli({"--decimal-separator=,", "D1=0,65", "count2"});
    EXPECT_EQ(r.status, kSuccess);
    EXPECT_EQ(lineOf(r.out, "D2"), "0,919238815542512");
    const CliRun initial = runCli({"--decimal-separator", ",", "count"});
    EXPECT_EQ(initial.status, kCommandFailed);  // "0.4" in Vf is no number with ","
    EXPECT_EQ(lineOf(initial.out, "DCVmin"), "93,5");
    EXPECT_EQ(lineOf(initial.out, "n"), "7.540322580");
    EXPECT_EQ(initial.err,
              "quenvar-cli: count stopped at step 3 (n): '0.4' is not a valid "
              "floating point value\n");
}

TEST(Cli, UsageErrorsNameTheArgumentAndPrintNothing) {
    struct Case {
        std::vector<std::string> arguments;
        const char* message;
    };
    for (const Case& c : {
             Case{{"Foo=1"}, "unknown field 'Foo'"},
             Case{{"DCVmin=1"}, "'DCVmin' is a result field; only the commands set it"},
             Case{{"D2=1"}, "'D2' is a result field; only the commands set it"},
             Case{{"count", "frobnicate"}, "unknown argument 'frobnicate'"},
             Case{{"--frob"}, "unknown option '--frob'"},
             Case{{"--decimal-separator"}, "--decimal-separator needs a character"},
             Case{{"--decimal-separator", "ab"}, "--decimal-separator takes one character"},
             Case{{"--decimal-separator", "5"}, "--decimal-separator takes one character"},
         }) {
        const CliRun r = runCli(c.arguments);
        EXPECT_EQ(r.status, kUsageError) << c.message;
        EXPECT_EQ(r.out, "");
        EXPECT_TRUE(r.err.starts_with(std::string("quenvar-cli: ") + c.message)) << r.err;
    }
}

TEST(Cli, HelpAndVersion) {
    const CliRun help = runCli({"--help"});
    EXPECT_EQ(help.status, kSuccess);
    EXPECT_TRUE(help.out.starts_with("Usage: quenvar-cli")) << help.out;
    const CliRun version = runCli({"--version"});
    EXPECT_EQ(version.status, kSuccess);
    EXPECT_EQ(version.out, "quenvar-cli " QUENVAR_VERSION "\n");
}

TEST(Cli, JsonHasTheTwentyFourFieldsInOrder) {
    const CliRun r = runCli({"--json", "Vo=\"12\"\n"});
    EXPECT_EQ(r.status, kCommandFailed);
    EXPECT_TRUE(
        r.out.starts_with("{\n  \"ACVmin\": \"85\",\n  \"ACVmax\": \"265\",\n  \"Vo\": "
                          "\"\\\"12\\\"\\u000a\",\n"))
        << r.out;
    EXPECT_TRUE(r.out.ends_with("  \"D2\": \"0.919238815542512\"\n}\n")) << r.out;
}

TEST(Json, EscapesAndRepairsText) {
    EXPECT_EQ(jsonString(""), "\"\"");
    EXPECT_EQ(jsonString("a\"b\\c"), "\"a\\\"b\\\\c\"");
    EXPECT_EQ(jsonString(std::string("\t\x01\0", 3)), "\"\\u0009\\u0001\\u0000\"");
    EXPECT_EQ(jsonString("已知条件"), "\"已知条件\"");
    EXPECT_EQ(jsonString("\xff"
                         "a\xc3"),
              "\"\xEF\xBF\xBD"
              "a\xEF\xBF\xBD\"");
    EXPECT_EQ(jsonString("\xed\xa0\x80"), "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\"");  // surrogate
}

}  // namespace
}  // namespace quenvar::cli
