/*
 * Tests the command line by running it in-process and comparing its exit status, standard output
 * and standard error with exact texts. Most tests go through runCli, which fixes '.' as the
 * decimal separator unless a test chooses one, so expected numbers do not vary with the locale.
 * The two line finders cut a single field or check out of the output, where a test cares about
 * that line alone. Tests of failing or real descriptors bypass runCli and call run with a
 * DescriptorOutput, because string streams cannot produce such errors. The escaping functions are
 * also tested directly, byte by byte.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "cli.h"
#include "cli_runner.h"
#include "messages.h"
#include "options.h"
#include "output.h"
#include "quenvar/checks.h"
#include "quenvar/commands.h"
#include "quenvar/fields.h"
#include "quenvar/json.h"
#include "quenvar/number_text.h"
#include "worked_example.h"

namespace quenvar::cli {
namespace {

using testing::CliRun;
using testing::runCli;

// The names that take a text, as a usage error for an unknown name lists them.
const std::string kEditableNames = "ACVmin ACVmax Vo Io efficiency f Vf Dmax Bm Ae X1 D1 X2";
// Order and single blanks count here, because usage errors are compared with this text as it
// stands. A new parameter has to be added at the place where the message lists it.
const std::string kParameterNames =
    "core material Bsat Tcore Ilim Jmax Tcu kspike BVdss VRRM AL0 Aw MLT le Ve bw G Rth KRP Vds_on "
    "kVRRM Tmax Tambient margin S1";
// Built from the two strings above when the program starts. Objects of one source file are
// initialised in the order of their definitions, so this has to stay below both.
const std::string kSettableNames =
    kEditableNames + ", and the parameters of the design checks " + kParameterNames;

// Returns the text after "name=" up to the end of its line. The line break put in front of both
// the output and the key lets the first line match and ties the name to the start of a line;
// without it, "n=" would be found inside "ACVmin=".
std::string lineOf(const std::string& out, const std::string& name) {
    const std::string key = "\n" + name + "=";
    const std::size_t at = ("\n" + out).find(key);
    if (at == std::string::npos) return "<missing>";
    // The position found counts the added line break, so one is taken off to index the original
    // output. For "X1=2" the key has 4 characters and is found at 0, which gives 0 + 4 - 1 = 3,
    // the position of the "2".
    const std::size_t begin = at + key.size() - 1;
    // If the last line has no line break, find gives npos; the difference is still larger than
    // what remains, and substr then stops at the end of the text.
    return out.substr(begin, out.find('\n', begin) - begin);
}

TEST(Cli, NoArgumentsRunsBothCommandsOnTheInitialTexts) {
    const CliRun r = runCli({"--decimal-separator", "."});
    EXPECT_EQ(r.status, kSuccess);
    EXPECT_EQ(r.err, "");
    // The whole output is compared, not single lines, so an added, missing or reordered field
    // fails here.
    std::string expected =
        "ACVmin=85\nACVmax=265\nVo=12\nIo=5\nefficiency=0.86\nf=65\nVf=0.4\nDmax=0.5\n"
        "Bm=0.2\nAe=1.19\n";
    // The two arrays are paired by index: the i-th expected text belongs to the i-th design
    // result. Both have to keep the order in which the fields are printed.
    for (std::size_t i = 0; i < quenvar::testing::kWorkedExampleResults.size(); ++i) {
        expected += std::string(nameOf(kDesignResults[i])) + '=' +
                    std::string(quenvar::testing::kWorkedExampleResults[i]) + '\n';
    }
    // D2 is a result too, but it is printed after the three strand inputs, so it is added here and
    // not in the loop.
    expected += "X1=2\nD1=0.65\nX2=1\nD2=" + std::string(quenvar::testing::kWorkedExampleD2) + '\n';
    EXPECT_EQ(r.out, expected);
}

TEST(Cli, FailingStepIsReportedAndExitsOne) {
    const CliRun r = runCli({"Ae=abc"});
    EXPECT_EQ(r.status, kCommandFailed);
    EXPECT_EQ(r.err,
              "quenvar-cli: count stopped at step 6 (Np): Ae: 'abc' is not a valid floating point "
              "value\n");
    // T comes from a step before the failing one and holds its computed value, 1/65000 for f=65.
    // Np and Lp keep the texts they started with: a stopped command neither clears nor undoes
    // fields.
    EXPECT_EQ(lineOf(r.out, "T"), "1.53846153846154E-5");
    EXPECT_EQ(lineOf(r.out, "Np"), "371.59455128");
    EXPECT_EQ(lineOf(r.out, "Lp"), "1.19");
    EXPECT_EQ(lineOf(r.out, "D2"), "0.919238815542512");  // count2 still ran
}

TEST(Cli, ArgumentsRunLeftToRight) {
    // Each argument acts on the state that those before it left. "X1=1" is wiped by the "zero"
    // after it, while "X2=3" comes later and survives. If all texts were set before the commands
    // ran, X2 would end as 0 as well.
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
    // A negative Io puts a negative number under two square roots. Unlike a text that is no
    // number, this does not stop the command: each call writes a line, the result becomes NAN, and
    // steps that do not use it go on, as the finite Lp shows.
    const CliRun r = runCli({"Io=-5", "count"});
    EXPECT_EQ(r.status, kSuccess);
    EXPECT_EQ(r.err, "sqrt: DOMAIN error\nsqrt: DOMAIN error\n");
    EXPECT_EQ(lineOf(r.out, "Dp"), "NAN");
    EXPECT_EQ(lineOf(r.out, "Lp"), "-0.233136305376967");
}

// The line of a check in the text output's table, or "<missing>".
std::string checkLineOf(const std::string& out, const std::string& name) {
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        // A table row starts with two blanks, a verdict padded to four and two more blanks, so the
        // name begins at column 8. The blank after the name keeps "D" from matching "Dp_AWG". The
        // size test comes first because compare throws when its start lies beyond the end of the
        // line.
        if (line.size() > 8 && line.compare(8, name.size() + 1, name + " ") == 0) return line;
    }
    // No row equals this text, so a missing check fails the comparison and shows up readably in
    // the failure message.
    return "<missing>";
}

// The worked example's checks, whose texts tests/checks_expected.py works out apart from the
// core: the secondary's current density and skin depths and the primary's current density warn.
TEST(CliChecks, WorkedExampleWarnsOfCurrentDensityAndSkinDepth) {
    const CliRun r = runCli({"--decimal-separator", ".", "--checks"});
    EXPECT_EQ(r.status, kSuccess);
    EXPECT_EQ(checkLineOf(r.out, "Ds_delta"),
              "  warn  Ds_delta        4.251331743544156     1               warn > 2; use litz or "
              "thinner strands");
    // Columns are padded by characters, not bytes. "A/mm²" has 5 characters but 6 bytes in UTF-8,
    // and gets 11 blanks to fill 16 columns, just as "1" gets 15.
    EXPECT_EQ(checkLineOf(r.out, "Jp"),
              "  warn  Jp              6.56730038942576      A/mm²           warn > 6 (Jmax); "
              "above Jmax");
    EXPECT_EQ(checkLineOf(r.out, "Js"),
              "  warn  Js              7.512218488499015     A/mm²           warn > 6 (Jmax); "
              "above Jmax");
    // A check whose parameter was not given is still listed, with "-" as its value and the missing
    // name as its reason. It counts neither as a warning nor as a failure.
    EXPECT_EQ(checkLineOf(r.out, "Ku"),
              "  n/a   Ku              -                     1               needs Aw");
    // With no limit or reason to show, the row ends right after the unit, without trailing blanks.
    EXPECT_EQ(checkLineOf(r.out, "Dp_AWG"), "  info  Dp_AWG          24                    AWG");
    // Counting the rows proves that the three warnings compared above are the only ones. Each
    // search starts one past the last match, so that the same row is not found again.
    std::size_t warnings = 0;
    for (std::size_t at = r.out.find("\n  warn "); at != std::string::npos;
         at = r.out.find("\n  warn ", at + 1))
        ++warnings;
    EXPECT_EQ(warnings, 3u);
    EXPECT_EQ(r.out.find("\n  fail "), std::string::npos);
    // Without --checks, nothing of them.
    EXPECT_EQ(runCli({"--decimal-separator", "."}).out.find("Design checks"), std::string::npos);
}

TEST(CliChecks, JsonGivesEveryCheckBesideTheFieldsAndParameters) {
    const CliRun r = runCli({"--decimal-separator", ".", "--json", "--checks", "Bsat=0.3"});
    EXPECT_EQ(r.status, kSuccess);
    // A parameter that was given follows the last field, D2, and the checks come after it.
    // Searching for the joined text tests the order and the commas between the parts at once.
    EXPECT_NE(r.out.find("  \"D2\": \"0.919238815542512\",\n  \"Bsat\": \"0.3\",\n  \"checks\": [\n"
                         "    {\"name\": \"in_efficiency\", "),
              std::string::npos)
        << r.out;
    // A measured value is written as a bare number, so that a reader of the JSON need not convert
    // it.
    EXPECT_NE(
        r.out.find("\n    {\"name\": \"Jp\", \"meaning\": \"primary current density\", \"value\": "
                   "6.56730038942576, \"unit\": \"A/mm²\", \"verdict\": \"warn\", \"limit\": "
                   "\"warn > 6 (Jmax)\", \"reason\": \"above Jmax\", \"formula\": "
                   "\"Iprms / (π·Dp²/4)\", \"source\": \""),
        std::string::npos);
    // A wire gauge is written as a string, unlike the measured values.
    EXPECT_NE(
        r.out.find("{\"name\": \"Ds_AWG\", \"meaning\": \"thinnest AWG gauge at or above Ds\", "
                   "\"value\": \"16\", "),
        std::string::npos);
    // Where there is no value, both value and limit are null instead of "-" or an empty string, so
    // the type tells the cases apart.
    EXPECT_NE(
        r.out.find("{\"name\": \"Ku\", \"meaning\": \"window fill of bare copper (needs Aw)\", "
                   "\"value\": null, \"unit\": \"1\", \"verdict\": \"n/a\", \"limit\": null, "
                   "\"reason\": \"needs Aw\", "),
        std::string::npos);
    // Counts the objects by their indentation and opening key. Comparing with kCheckCount means
    // that a check left out of the JSON fails here even if no text above mentions it.
    std::size_t checks = 0;
    for (std::size_t at = r.out.find("\n    {\"name\": "); at != std::string::npos;
         at = r.out.find("\n    {\"name\": ", at + 1))
        ++checks;
    EXPECT_EQ(checks, kCheckCount);
    EXPECT_TRUE(r.out.ends_with("\"}\n  ]\n}\n"));
}

// A check reads only results that a count of the run computed; the initial texts are samples.
TEST(CliChecks, ChecksReadOnlyResultsThatACountComputed) {
    const std::string computed = "  info  D               0.4918032786885245    1";
    const std::string notComputed =
        "  n/a   D               -                     1               not computed";
    // The cases differ in how far count got before the checks were made. With no command named,
    // both commands run, so D is computed; "zero" after count takes the computed state back; and
    // count2 on its own never reaches the step that D needs.
    const struct {
        std::vector<std::string> arguments;
        std::string dLine;
    } cases[] = {
        {{}, computed},
        {{"count"}, computed},
        {{"X1=3", "count2"}, notComputed},  // the results are the initial texts
        {{"Vf=", "count"}, notComputed},    // stopped at the step that sets n
        {{"Bm=0", "count"}, computed},      // stopped at step 6; D reads steps 1 and 3
        {{"count", "zero"}, notComputed},
        {{"count2", "count"}, computed},
    };
    for (const auto& c : cases) {
        std::vector<std::string> arguments = {"--decimal-separator", ".", "--checks"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const CliRun r = runCli(arguments);
        EXPECT_EQ(checkLineOf(r.out, "D"), c.dLine) << ::testing::PrintToString(c.arguments);
        // The given conditions are checked whatever ran.
        EXPECT_NE(checkLineOf(r.out, "in_f").find("in_f            "), std::string::npos);
    }
}

// The catalogue, filtered by any part of a name or family, for people and as JSON.
// --strict: the exit status tells a design whose checks warn or fail, and a line on standard error
// names those checks; a command that stopped, a usage error and a write error take precedence.
TEST(CliChecks, StrictExitStatusHoldsADesign) {
    // Jmax=8 lies above both current densities, about 6.57 and 7.51, so Jp and Js pass and only
    // Ds_delta is left; Io=1 removes that one too. On standard error failures come before
    // warnings. With "Ae=x" the command's own failure decides the status and no line of checks
    // follows, although Bsat=0.05 is given as in the failing cases.
    const struct {
        std::vector<std::string> arguments;
        int status;
        std::string err;
    } cases[] = {
        {{"Jmax=8", "Io=1"}, kSuccess, ""},
        {{"Jmax=8"}, kChecksWarned, "quenvar-cli: warn Ds_delta\n"},
        {{}, kChecksWarned, "quenvar-cli: warn Ds_delta Jp Js\n"},
        {{"Bsat=0.05", "Jmax=8"},
         kChecksFailed,
         "quenvar-cli: fail Bpk Bpk_whole Bpk_prop; warn Ds_delta\n"},
        {{"Bsat=0.05", "--json"},
         kChecksFailed,
         "quenvar-cli: fail Bpk Bpk_whole Bpk_prop; warn Ds_delta Jp Js\n"},
        {{"Bsat=0.05", "Ae=x"},
         kCommandFailed,
         "quenvar-cli: count stopped at step 6 (Np): Ae: 'x' is not a valid floating point "
         "value\n"},
        {{"Bsat=x"},
         kUsageError,
         "quenvar-cli: parameter Bsat: 'x' is not a number\nTry 'quenvar-cli --help' for more "
         "information.\n"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> arguments = c.arguments;
        // Inserted as an argument of its own, so that the same list can be run again below with
        // just this element exchanged.
        arguments.insert(arguments.begin(), "--strict");
        const CliRun r = runCli(arguments);
        EXPECT_EQ(r.status, c.status) << ::testing::PrintToString(arguments);
        EXPECT_EQ(r.err, c.err) << ::testing::PrintToString(arguments);
        // --strict shows the checks as --checks does; without it, the same design ends with 0.
        std::replace(arguments.begin(), arguments.end(), std::string("--strict"),
                     std::string("--checks"));
        const CliRun checks = runCli(arguments);
        // Holds for the usage error as well, where both outputs are empty.
        EXPECT_EQ(r.out, checks.out);
        // Only the two statuses that come from the verdicts turn into success without --strict. A
        // stopped command or a usage error has a status of its own, so those cases are left out.
        if (c.status == kChecksWarned || c.status == kChecksFailed) {
            EXPECT_EQ(checks.status, kSuccess);
        }
    }
}

TEST(CliCores, ListTheCatalogue) {
    // The filter ignores case and finds cores whose names are written without the blank; their
    // aliases have it.
    const CliRun etd = runCli({"--cores", "etd 3"});
    EXPECT_EQ(etd.status, kSuccess);
    // Each column as wide as its widest cell, two blanks apart.
    EXPECT_EQ(etd.out,
              "core         family  Ae mm²              le mm              Ve mm³              "
              "Aw mm²              bw mm  MLT mm             aliases\n"
              "ETD34/17/11  ETD     97.21455381585314   79.25988457605801  7705.2143145575     "
              "121.21999999999998  20.9   60.94689747964198  ETD 34/17/11,ETD 34,ETD34\n"
              "ETD39/20/13  ETD     124.96538379151382  92.91784997472432  11611.514783173727  "
              "173.475             25.7   69.27211801165494  ETD 39/20/13,ETD 39,ETD39\n");
    // Covers the form with '=' and the JSON list. A property for which there is no value is null.
    const CliRun json = runCli({"--json", "--materials=3C96"});
    EXPECT_EQ(json.status, kSuccess);
    EXPECT_TRUE(
        json.out.starts_with("[\n  {\"name\": \"3C96\", \"aliases\": \"\", \"maker\": "
                             "\"Ferroxcube\", \"mu_i\": null,"))
        << json.out;
    // A filter that matches nothing still prints the header, and the columns shrink to the width
    // of their headings because no cell is wider.
    EXPECT_EQ(runCli({"--cores", "no such core"}).out,
              "core  family  Ae mm²  le mm  Ve mm³  "
              "Aw mm²  bw mm  MLT mm  aliases\n");
    EXPECT_EQ(runCli({"--cores", "a", "--cores"}).status, kUsageError);
}

// A core or material that the catalogue lacks is a usage error that names the nearest ones, and
// a design file may name them as it names any parameter.
TEST(CliCores, AreParametersByName) {
    // The empty output shows that the name is looked up before anything is printed, so a mistyped
    // core does not yield a design computed with other data.
    const CliRun unknown = runCli({"--checks", "core=ETD92"});
    EXPECT_EQ(unknown.status, kUsageError);
    EXPECT_EQ(unknown.out, "");
    EXPECT_EQ(unknown.err,
              "quenvar-cli: no core ETD92; did you mean ETD29/16/10 or ETD19/14/8?\n"
              "Try 'quenvar-cli --help' for more information.\n");
    const CliRun json = runCli({"--json", "core=etd 29", "material=3C95", "count"});
    EXPECT_EQ(json.status, kSuccess);
    // Choosing a core sets Ae from the catalogue in place of the initial 1.19. The core itself is
    // written back below as it was typed, "etd 29", not under its catalogue name.
    EXPECT_NE(json.out.find("  \"Ae\": \"0.7646746197140061\",\n"), std::string::npos);
    EXPECT_NE(json.out.find("  \"core\": \"etd 29\",\n  \"material\": \"3C95\"\n"),
              std::string::npos)
        << json.out;
}

TEST(CliChecks, ParametersAreNumbersInTheRunsSeparator) {
    // The text has to be a finite number in the separator of the run. 1E400 is well formed but
    // beyond the range of a double, about 1.8E308, and NAN is refused although results may print
    // it. A misspelt name gets the full list of names after the suggestion.
    const struct {
        std::vector<std::string> arguments;
        std::string message;
    } refused[] = {
        {{"--decimal-separator", ".", "Bsat=abc"}, "parameter Bsat: 'abc' is not a number"},
        {{"--decimal-separator", ",", "Aw=0.5"}, "parameter Aw: '0.5' is not a number"},
        {{"--decimal-separator", ".", "MLT=1E400"}, "parameter MLT: '1E400' is not a number"},
        {{"--decimal-separator", ".", "Jmax=NAN"}, "parameter Jmax: 'NAN' is not a number"},
        {{"Bsatt=1"},
         "unknown field 'Bsatt' (did you mean 'Bsat'?); the fields that take a text are " +
             kSettableNames},
    };
    for (const auto& c : refused) {
        const CliRun r = runCli(c.arguments);
        EXPECT_EQ(r.status, kUsageError);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "quenvar-cli: " + c.message +
                             "\nTry 'quenvar-cli --help' for more information.\n");
    }
    // The same window area reads the same in either separator; the later of two texts counts.
    const CliRun dot = runCli({"--decimal-separator", ".", "--checks", "Aw=0.5", "Aw=4.5"});
    // The initial texts are written with '.', which is no number when the separator is ','. Each
    // one with a fraction therefore has to be given again here, or the commands would stop and Ku
    // would not be computed.
    const CliRun comma = runCli({"--decimal-separator", ",", "--checks", "Aw=4,5", "Vf=0,4",
                                 "efficiency=0,86", "Dmax=0,5", "Bm=0,2", "Ae=1,19", "D1=0,65"});
    EXPECT_EQ(lineOf(dot.out, "Aw"), "4.5");
    std::string kuComma = checkLineOf(comma.out, "Ku");
    std::replace(kuComma.begin(), kuComma.end(), ',', '.');
    EXPECT_EQ(kuComma, checkLineOf(dot.out, "Ku"));
    // About 0.047 of the window: (59.95·0.488² + 7.95·1.263²)·(π/4) / 450.
    EXPECT_EQ(checkLineOf(dot.out, "Ku").substr(0, 30), "  ok    Ku              0.0470");
}

TEST(Cli, CommaSeparator) {
    // The form with '=' also starts with "--decimal-separator", so runCli sees that a separator
    // was chosen and adds none.
    const CliRun r = runCli({"--decimal-separator=,", "D1=0,65", "count2"});
    EXPECT_EQ(r.status, kSuccess);
    EXPECT_EQ(lineOf(r.out, "D2"), "0,919238815542512");
    const CliRun initial = runCli({"--decimal-separator", ",", "count"});
    EXPECT_EQ(initial.status, kCommandFailed);  // "0.4" in Vf is no number with ","
    // DCVmin comes from a step before the failing one and is written with ','. The field n, whose
    // step failed, still shows its initial text with '.'.
    EXPECT_EQ(lineOf(initial.out, "DCVmin"), "93,5");
    EXPECT_EQ(lineOf(initial.out, "n"), "7.540322580");
    // The failure names the field, and the likely cause.
    EXPECT_EQ(initial.err,
              "quenvar-cli: count stopped at step 3 (n): Vf: '0.4' is not a valid floating point "
              "value; the initial texts are written with '.', so set them or use "
              "--decimal-separator .\n");
}

TEST(Cli, UsageErrorsNameTheArgumentAndPrintNothing) {
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    // The element type is spelled out because a list of nested braces has none that the loop could
    // deduce. Result fields such as DCVmin get a message of their own: the name is known, but it
    // may not be set.
    for (const Case& c : {
             Case{{"Foo=1"},
                  "unknown field 'Foo'; the fields that take a text are " + kSettableNames},
             Case{{"Vout=5"},
                  "unknown field 'Vout' (did you mean 'Vo'?); the fields that take a "
                  "text are " +
                      kSettableNames},
             Case{{"acvmin=90"},
                  "unknown field 'acvmin' (did you mean 'ACVmin'?); the fields that "
                  "take a text are " +
                      kSettableNames},
             Case{{"DCVmin=1"}, "'DCVmin' is a result field; only the commands set it"},
             Case{{"D2=1"}, "'D2' is a result field; only the commands set it"},
             Case{{"count", "frobnicate"}, "unknown argument 'frobnicate'"},
             Case{{"--frob"}, "unknown option '--frob'"},
             Case{{"--decimal-separator"}, "--decimal-separator needs a character"},
             Case{{"--decimal-separator", "ab"}, "--decimal-separator takes one character"},
             Case{{"--decimal-separator", "5"}, "--decimal-separator takes one character"},
             Case{{"--report"}, "--report needs a name"},
             Case{{"--report="}, "--report needs a name"},
             Case{{"--report", "a.pdf", "--report=b.pdf"}, "--report is given twice"},
             Case{{"--report", "-"}, "--report writes files; standard output ('-') holds"},
             Case{{"--reports", "a.pdf"}, "unknown option '--reports' (did you mean '--report'?)"},
             Case{{"--jsno"}, "unknown option '--jsno' (did you mean '--json'?)"},
             Case{{"--Strict"}, "unknown option '--Strict' (did you mean '--strict'?)"},
             Case{{"--csv-seperator=;"},
                  "unknown option '--csv-seperator=;' (did you mean '--csv-separator'?)"},
             Case{{"-help"}, "unknown option '-help' (did you mean '--help'?)"},
             Case{{"--verbose"}, "unknown option '--verbose'\n"},
             Case{{"--report-dir", "out"}, "--report-dir goes with --csv"},
             Case{{"--csv", "t.csv", "--report", "a.pdf"}, "--report does not go with --csv"},
             Case{{"--csv", "t.csv", "--report-dir"}, "--report-dir needs a name"},
             Case{{"--title"}, "--title needs a text"},
             Case{{"count", "--notes"}, "--notes needs a text"},
             Case{{"--titles", "x"}, "unknown option '--titles'"},
             Case{{"--csv", "t.csv", "--title", "x"},
                  "--title does not go with --csv: it heads the report of one design"},
             Case{{"--csv", "t.csv", "--author=x"}, "--author does not go with --csv"},
         }) {
        const CliRun r = runCli(c.arguments);
        EXPECT_EQ(r.status, kUsageError) << c.message;
        EXPECT_EQ(r.out, "");
        // Just the start of the message is compared, so a case may leave the rest open. The line
        // break in the "--verbose" case uses this to require that no suggestion follows.
        EXPECT_TRUE(r.err.starts_with(std::string("quenvar-cli: ") + c.message)) << r.err;
    }
}

TEST(Cli, HelpAndVersion) {
    const CliRun help = runCli({"--help"});
    EXPECT_EQ(help.status, kSuccess);
    EXPECT_TRUE(help.out.starts_with("Usage: quenvar-cli")) << help.out;
    // Every option that the reader takes is in the help, and the reader takes it.
    for (const std::string_view name : option::kAll) {
        // The blank after the name keeps "--report" from being satisfied by the line for
        // "--report-dir".
        EXPECT_NE(help.out.find("\n  " + std::string(name) + " "), std::string::npos) << name;
        // Given alone, an option may still be refused for lack of a value, so the status is not
        // tested, just that its name is known. Standard input is an empty stream, so an option
        // that reads it does not wait.
        EXPECT_EQ(runCli({std::string(name)}).err.find("unknown option"), std::string::npos)
            << name;
    }
    const CliRun version = runCli({"--version"});
    EXPECT_EQ(version.status, kSuccess);
    EXPECT_EQ(version.out, "quenvar-cli " QUENVAR_VERSION "\n");
}

// The report's title, author and notes are set like texts, the later of two counting, and --json
// writes those given first, as a report shows them first, so that a design file keeps them.
TEST(Cli, ReportHeaderIsWrittenBackByJson) {
    const CliRun r = runCli({"--json", "--notes", "one\ntwo", "--title", "first", "--author=A. B.",
                             "--title=Charger 12 V"});
    EXPECT_EQ(r.status, kSuccess);
    // The order is title, author, notes, whatever the order of the arguments, and the line break
    // in the notes is escaped to keep the string valid JSON.
    EXPECT_TRUE(
        r.out.starts_with("{\n  \"title\": \"Charger 12 V\",\n  \"author\": \"A. B.\",\n"
                          "  \"notes\": \"one\\u000atwo\",\n  \"ACVmin\": \"85\",\n"))
        << r.out;
    EXPECT_EQ(r.out.find("first"), std::string::npos);
    // What counts is whether the option was given, not whether its text is empty: an empty author
    // is written back as an empty string.
    const CliRun empty = runCli({"--json", "--author", ""});
    EXPECT_TRUE(empty.out.starts_with("{\n  \"author\": \"\",\n  \"ACVmin\": ")) << empty.out;
    // Not given, not written; the NAME=TEXT lines are the fields' and parameters' alone.
    EXPECT_EQ(runCli({"--json"}).out.find("title"), std::string::npos);
    EXPECT_EQ(runCli({"--title", "T", "--notes", "N"}).out, runCli({}).out);
}

TEST(Cli, JsonHasTheTwentyFourFieldsInOrder) {
    // A text with quotes and a line break is no number, so count fails, but the JSON is still
    // complete. D2 at its end holds the value from count2, which runs after the failure.
    const CliRun r = runCli({"--json", "Vo=\"12\"\n"});
    EXPECT_EQ(r.status, kCommandFailed);
    EXPECT_TRUE(
        r.out.starts_with("{\n  \"ACVmin\": \"85\",\n  \"ACVmax\": \"265\",\n  \"Vo\": "
                          "\"\\\"12\\\"\\u000a\",\n"))
        << r.out;
    EXPECT_TRUE(r.out.ends_with("  \"D2\": \"0.919238815542512\"\n}\n")) << r.out;
}

// Bytes that are not UTF-8 were written as U+FFFD, so a design saved with --json lost them.
TEST(Json, EscapesEveryByteSoThatItReadsBack) {
    const struct {
        // A text with a zero byte is built with its length, or it would end there. The literal
        // "\xff" is kept apart from the "a" after it, because a hexadecimal escape takes in all
        // hexadecimal digits that follow.
        std::string text;
        const char* json;
    } cases[] = {
        {"", "\"\""},
        {"a\"b\\c/", "\"a\\\"b\\\\c/\""},
        {std::string("\t\x01\0\x1F", 4), "\"\\u0009\\u0001\\u0000\\u001f\""},
        {"已知条件 \xC2\x80\x7F", "\"已知条件 \xC2\x80\x7F\""},  // valid UTF-8 stays as it is
        {"\xEF\xBF\xBD", "\"\xEF\xBF\xBD\""},
        {"\xff"
         "a\xc3",
         "\"\\udcff"
         "a\\udcc3\""},
        {"\xed\xa0\x80", "\"\\udced\\udca0\\udc80\""},  // an encoded surrogate is no UTF-8
        {"\xC0\xAF\xF4\x90\x80\x80", "\"\\udcc0\\udcaf\\udcf4\\udc90\\udc80\\udc80\""},
        {"\\udcff", "\"\\\\udcff\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(jsonString(c.text), c.json) << ::testing::PrintToString(c.text);
}

TEST(Cli, StrandFailuresNameTheStepOfTheAlgorithm) {
    // D2 is D1·√(X1/X2), for the initial texts 0.65·√2 = 0.9192. X2=0 makes this a division by
    // zero, and with X1=0 as well it is 0/0, which is reported differently. In the last case the
    // result would be 1e10·√(1e600) = 1e310, beyond the range of a double.
    const struct {
        std::vector<std::string> arguments;
        const char* err;
    } cases[] = {
        {{"X2=0", "count2"},
         "quenvar-cli: count2 stopped at step 4.5 (D2): Floating point division by zero\n"},
        {{"X1=0", "X2=0", "count2"},
         "quenvar-cli: count2 stopped at step 4.5 (D2): Invalid floating point operation\n"},
        {{"D1=x", "count2"},
         "quenvar-cli: count2 stopped at step 2 (D2): D1: 'x' is not a valid floating point "
         "value\n"},
        {{"X1=1e300", "D1=1e10", "X2=1e-300", "count2"},
         "quenvar-cli: count2 stopped at step 5 (D2): Floating point overflow\n"},
    };
    for (const auto& c : cases) {
        const CliRun r = runCli(c.arguments);
        EXPECT_EQ(r.status, kCommandFailed);
        EXPECT_EQ(r.err, c.err);
    }
}

TEST(Cli, EscapeText) {
    // Control characters and bytes that are not UTF-8 become visible escapes. The backslash itself
    // is doubled, so the typed text "\x41" cannot be confused with an escaped byte. The control
    // characters U+0080 to U+009F are escaped although they are valid UTF-8, while U+00A0 just
    // after them stays.
    const struct {
        std::string text;
        const char* escaped;
    } cases[] = {
        {"", ""},
        {"0.65", "0.65"},
        {"已知条件 µ", "已知条件 µ"},
        {"a\\b", "a\\\\b"},
        {"\t\n\r", "\\t\\n\\r"},
        {std::string("\0\x01\x1B[2J\x7F", 7), "\\x00\\x01\\x1B[2J\\x7F"},
        {"\xC2\x80\xC2\x9B\xC2\x9F\xC2\xA0", "\\xC2\\x80\\xC2\\x9B\\xC2\\x9F\xC2\xA0"},  // C1, NBSP
        {"\x9B\xFF\xC3", "\\x9B\\xFF\\xC3"},
        {"\xED\xA0\x80", "\\xED\\xA0\\x80"},  // a surrogate is no UTF-8
        {"\\x41", "\\\\x41"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(escapeText(c.text), c.escaped) << ::testing::PrintToString(c.text);
}

// quenvar-cli $'X1=2\nD2=999999' count2 printed a line "D2=999999" of its own, with status 0.
TEST(Cli, FieldLinesCannotBeForged) {
    const struct {
        std::string argument;
        const char* line;
    } cases[] = {
        {"X1=2\nD2=999999", "X1=2\\nD2=999999"},
        {"D1=0.65\r", "D1=0.65\\r"},
        {"X2=\x1B]0;title\x07", "X2=\\x1B]0;title\\x07"},
        {"Vo=C:\\n", "Vo=C:\\\\n"},
        {"Ae=\xFF", "Ae=\\xFF"},
        {"Bm=0,2", "Bm=0,2"},
    };
    for (const auto& c : cases) {
        // Some of these texts are no numbers and make count2 fail. The status is not compared,
        // since the fields are printed either way.
        const CliRun r = runCli({c.argument, "count2"});
        const std::string name = c.argument.substr(0, c.argument.find('='));
        EXPECT_EQ(lineOf(r.out, name), std::string(c.line).substr(name.size() + 1));
        // The leading line break asks for a whole line, which works for fields after the first; a
        // case for ACVmin would have no line break before it.
        EXPECT_NE(r.out.find(std::string("\n") + c.line + "\n"), std::string::npos) << r.out;
        std::istringstream lines(r.out);
        std::vector<std::string> names;
        // Takes the part before '=' of each line and compares the list with the field names in
        // order. An unescaped "X1=2\nD2=999999" would add a second D2 here, even if the line for
        // X1 looked right.
        for (std::string line; std::getline(lines, line);)
            names.push_back(line.substr(0, line.find('=')));
        std::vector<std::string> expected;
        for (const FieldInfo& field : kFields)
            expected.emplace_back(field.name);
        EXPECT_EQ(names, expected) << c.argument;
    }
    const CliRun json = runCli({"--json", "X1=2\nD2=999999"});
    EXPECT_NE(json.out.find("\"X1\": \"2\\u000aD2=999999\","), std::string::npos) << json.out;
}

TEST(Cli, UsageErrorsEscapeTheArgument) {
    // These messages are compared to their end, unlike those of the usage test above. In the last
    // case the assignment stands before --csv and is refused all the same, so the order of the two
    // does not matter.
    const struct {
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        {{"Foo\x1B[31m=1"},
         "unknown field 'Foo\\x1B[31m'; the fields that take a text are " + kSettableNames},
        {{"--frob\n"}, "unknown option '--frob\\n'"},
        {{"x\ty"}, "unknown argument 'x\\ty'"},
        {{"--decimal-separator", "\x07"},
         "--decimal-separator takes one character that is not a digit, a sign, a blank or an "
         "exponent letter, not '\\x07'"},
        {{"X1=\n", "--csv"},
         "'X1=\\n' does not go with --csv: the table's header names the fields to set"},
    };
    for (const auto& c : cases) {
        const CliRun r = runCli(c.arguments);
        EXPECT_EQ(r.status, kUsageError);
        EXPECT_EQ(r.err, std::string("quenvar-cli: ") + c.message +
                             "\nTry 'quenvar-cli --help' for more information.\n");
    }
    // A command's failure quotes the field's text too, and the escape keeps the report on one
    // line.
    const CliRun failure = runCli({"Ae=1\n2", "count"});
    EXPECT_EQ(failure.err,
              "quenvar-cli: count stopped at step 6 (Np): Ae: '1\\n2' is not a valid floating "
              "point value\n");
}

// Standard output that cannot take the output: status 3 and the reason, in both modes.
TEST(Cli, WriteErrorsAreReportedWithAStatusOfTheirOwn) {
    struct sigaction ignore {};
    struct sigaction previous {};
    // Writing to a pipe without a reader raises SIGPIPE, which by default ends the process and
    // with it the test program. Ignored, it lets the write fail with "Broken pipe" instead. The
    // previous action is put back at the end.
    ignore.sa_handler = SIG_IGN;
    ASSERT_EQ(::sigaction(SIGPIPE, &ignore, &previous), 0);
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    ::close(pipeEnds[0]);
    // A Linux device on which each write fails as if the disk were full.
    const int full = ::open("/dev/full", O_WRONLY);
    ASSERT_GE(full, 0);
    // Duplicating and closing gives a number that is surely not open. This comes after the other
    // descriptors are opened, because the system hands out the lowest free number and would
    // otherwise reuse this one.
    const int closed = ::dup(1);
    ::close(closed);
    const struct {
        const char* what;
        int descriptor;
        const char* reason;
    } outputs[] = {
        {"/dev/full", full, "No space left on device"},
        {"a closed descriptor", closed, "Bad file descriptor"},
        {"a pipe without reader", pipeEnds[1], "Broken pipe"},
    };
    for (const auto& output : outputs) {
        // The arguments cover the different kinds of output. "Ae=x" and the strict run would end
        // with statuses of their own, so they also show that a write error takes precedence over a
        // stopped command and over failed checks.
        for (const std::vector<std::string>& arguments : {std::vector<std::string>{},
                                                          {"--help"},
                                                          {"--json"},
                                                          {"Ae=x"},
                                                          {"--csv"},
                                                          {"--strict", "Bsat=0.05"}}) {
            // A new buffer for each run keeps one run's error out of the next. It is declared
            // before the stream that uses it, so it is destroyed after it.
            DescriptorOutput buffer(output.descriptor);
            std::ostream out(&buffer);
            // A small table for the --csv run: the header names the field f and two rows give its
            // values.
            std::istringstream in("f\n20\n30\n");
            std::ostringstream err;
            // Calls run directly, so the separator has to be pinned by hand. The status can be
            // right only if the output has reached the descriptor by the time run returns.
            const int status = run(testing::withPinnedSeparator(arguments), Streams{in, out, err});
            EXPECT_EQ(status, kWriteError) << output.what;
            // Compares the end alone, because a failed command may have written its own message
            // first.
            EXPECT_TRUE(err.str().ends_with(
                std::string("quenvar-cli: cannot write standard output: ") + output.reason + "\n"))
                << output.what << ": " << err.str();
        }
    }
    ::close(full);
    ::close(pipeEnds[1]);
    ::sigaction(SIGPIPE, &previous, nullptr);
}

TEST(Cli, OutputThroughADescriptor) {
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    {
        // The inner scope destroys the stream and its buffer before the descriptor is closed
        // below, so nothing can still be written to it. The short text fits into the pipe, so
        // writing does not wait for a reader.
        DescriptorOutput buffer(pipeEnds[1]);
        std::ostream out(&buffer);
        std::ostringstream err;
        EXPECT_EQ(run({"--version"}, Streams{std::cin, out, err}), kSuccess);
        EXPECT_EQ(buffer.error(), 0);
    }
    ::close(pipeEnds[1]);
    char text[64] = {};
    // One byte is left out so that the array still ends in a zero.
    const ssize_t count = ::read(pipeEnds[0], text, sizeof text - 1);
    ::close(pipeEnds[0]);
    // A failed read returns -1, which would turn into a huge length. Raised to 0 it gives an empty
    // string, and the comparison fails in an orderly way.
    EXPECT_EQ(std::string(text, static_cast<std::size_t>(std::max<ssize_t>(count, 0))),
              "quenvar-cli " QUENVAR_VERSION "\n");
}

}  // namespace
}  // namespace quenvar::cli
