#include "cli.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <locale>
#include <optional>
#include <string_view>
#include <variant>

#include "batch.h"
#include "catalogue.h"
#include "csv.h"
#include "messages.h"
#include "options.h"
#include "output.h"
#include "quenvar/check_parameters.h"
#include "quenvar/checks.h"
#include "quenvar/commands.h"
#include "quenvar/design_session.h"
#include "quenvar/fields.h"
#include "quenvar/nearest_name.h"
#include "quenvar/number_text.h"
#include "quenvar/shortest_text.h"
#include "quenvar/square_root.h"
#include "shared_files.h"

namespace quenvar::cli {

namespace {

const std::string_view kVersion = programVersion();

constexpr std::string_view kHelp = R"(Usage: quenvar-cli [OPTION]... [NAME=TEXT | COMMAND]...
  or:  quenvar-cli [--decimal-separator C] --csv [FILE] [--jobs N] [--report-dir DIR]
Flyback transformer design on the command line: the calculator window's 24 fields and its three
commands, computed exactly as the window computes them.

The fields start from the window's initial texts. Arguments are taken from left to right.
  NAME=TEXT   set the text of an editable field; the given conditions are
              @GIVEN@, the strand equivalence @STRAND@
  count       run the design calculation (sets @RESULTS@)
  count2      run the strand equivalence (sets @STRAND_RESULT@)
  zero        set every field to 0
With no command, count and then count2 are run. Then all 24 fields are printed, one NAME=TEXT
line each, in the window's order. In these lines a text cannot break its line or drive a
terminal: a backslash is written as \\, a tab, line feed and carriage return as \t, \n and
\r, and any other control character (U+0000 to U+001F, U+007F to U+009F) and any byte that is
not part of valid UTF-8 as \xHH, one escape a byte in hexadecimal; --json escapes as JSON does.
Messages on standard error show texts escaped the same way.

Options:
  --json                     print the fields as one JSON object instead
  --checks                   also compute the design checks (see Design checks below)
  --strict                   as --checks, and end with exit status 4 when a check warns and 5
                             when one fails (in any row of a batch), so that a script or CI
                             can hold a design (see Exit status)
  --input FILE               set the fields that the design file FILE holds, in its place
                             among the arguments (see Design files below)
  --report FILE              also write a report of the design, a PDF, to FILE (see Reports)
  --title TEXT               the title of the report, shown under its caption
  --author TEXT              who made the design, shown under the report's title
  --notes TEXT               notes for the report's reader, their line breaks kept
  --decimal-separator C      read and write numbers with C as the decimal separator
                             (default: the one of the user's locale, else ".")
  --csv [FILE]               batch mode: compute every row of a CSV table (below); FILE absent
                             or "-" reads standard input
  --csv-separator C          with --csv: the character between the cells of the table and of
                             the output: ',' (the default), ';' or '\t' (a tab)
  --jobs N                   with --csv: compute rows on N threads, 1 to 256 (default: one
                             per processor); the output is the same for every N
  --report-dir DIR           with --csv: write a report of each computed row to DIR/row-N.pdf
  --cores [TEXT]             list the cores whose names, aliases or family hold TEXT
                             (every core without it), with --json as JSON, and exit
  --materials [TEXT]         list the materials likewise, and exit
  --help                     show this help and exit
  --version                  show the version and exit

A command that stops at a failing step leaves that step's field and the later ones as they were,
says so on standard error and makes the exit status 1; "sqrt: DOMAIN error" on standard error
marks a square root of a negative number, whose result is shown as NAN. The steps of count are
numbered 1 to 10, in the order of the fields they set; those of count2 are 1 to 3 (reading X1,
D1 and X2), 4.1 to 4.6 (the arithmetic of its formula; 4.5 divides by X2), 5 (rounding
it to a double) and 6 to 8 (the root, doubling it, setting D2).

Fields, in the window's order, with their units:
@FIELDS@
Formulas: each step reads its fields' texts and rounds each value to a double, computes in the
extended format (64-bit significand, each operation rounded to nearest, ties to even) in the
order that the brackets give, and rounds its result to a double; the argument a of a square
root is rounded to a double first.
@FORMULAS@

Design checks (--checks): after the fields, what an engineer verifies once the results are
there (currents, voltage stresses, peak flux, air gap, skin depth, wire sizes), each with its
verdict: ok, warn, fail, info, or n/a when it has no value, with the reason (a text that is no
number, a division by zero, a result that no count of this run computed). --json writes them as
"checks", each with its formula and source. A check is computed in double from the field texts
as they are shown. The parameters are set as NAME=TEXT, as design-file members or as CSV
columns, and read as numbers in the decimal separator; one that is not a number is a usage
error:
@PARAMETERS@
The checks:
@CHECKS@

Design files (--input FILE, or --input=FILE): a design file is what --json writes, one JSON
object whose members are field names and their texts. It holds any of the 13 editable fields,
or all 24: a file with all 24 sets the results too, and any other file that names a result field
is refused. Beside them it may hold the parameters of the design checks and the texts "title",
"author" and "notes", which set what --title, --author and --notes set; --json writes back those
that were given. NAME=TEXT and commands after --input apply on top of the file; with no command,
count and then count2 are run as usual. Texts are JSON strings, or JSON numbers, which stand
for the texts they are written in ({"Io": 1e-3} sets Io=1e-3); --json writes strings, a control
character as \u00HH and a byte that is not part of valid UTF-8 as \udcHH (a lone low surrogate,
U+DC80 to U+DCFF, which stands for no character), and --input reads \udcHH back as that byte,
so every text that --json writes, NUL bytes included, reads back byte for byte. A file that
cannot be read, is larger than 64 MiB, is not JSON in UTF-8, is not one object of texts, or
names an unknown field or a field twice is a usage error, reported as "quenvar-cli: 'FILE'
line N: WHAT IS WRONG" with the line of the fault.

Reports (--report FILE, --report-dir DIR): an A4 PDF of the fields after the commands have run,
for filing or handing on: the given conditions, the results and the strand equivalence with the
window's labels, their meanings and units and the exact field texts; which command set each
result; every failed step and square root of a negative number; the design checks, with or
without --checks: the parameters used, given or default, each check's value, unit, limit and
verdict, a warning or a failure in bold behind a sign, and a drawing of the primary and secondary
currents over one switching period; the formula of each step with the constants exactly as
computed, and the formula and source of each check; the version, the decimal separator and the
time (UTC from SOURCE_DATE_EPOCH where that is set). Under its caption a report shows the title,
author and notes given by --title, --author and --notes, or by a design file; notes keep their
line breaks. Texts are shown as in the NAME=TEXT lines; a character that no installed face can
draw is shown as \u{HHHH}, and a text of over 2000 characters in part. The window's faces are
embedded, Chinese included. A report that cannot be written makes the exit status 3; in a batch
it ends the batch. A row of a batch whose record is malformed gets no report.

Batch mode (--csv [FILE], or --csv=FILE; the argument after --csv is FILE unless it starts
with "-"): the input is a CSV table (RFC 4180; lines end in LF, CRLF or CR). Its first line names
editable fields, in any order and any subset. Each following row starts from the initial texts,
sets the named fields to its cells (spaces kept; a blank line is one empty cell) and runs count
and then count2. With --csv-separator ';' or '\t', that character stands between the cells of
the table and of the output in place of ','. The output goes to standard output as the rows are computed, also as CSV: a
header of the 24 fields and "status", then one row per input row, in order. The editable fields
show the texts used; a result that the row did not compute is left empty; status is "ok" or
tells which command stopped at which step and why, and which results met a square root of a
negative number ("sqrt: DOMAIN error in Dp, Ds"). Cells are quoted where CSV needs it, so a ","
decimal separator is safe. A record with the wrong number of cells, a broken quote, more than
1024 cells or more than 1 MiB is reported on standard error with its lines (rows count from 1
after the header), and its output row has empty cells and a status that says so, so that output
rows stay in line with input rows; a quote that is never closed names the lines it took in. At
the end, one line on standard error counts the rows that failed and names the line of the first.
With --checks, each row's checks follow the status, one column each (empty where a check has
no value), then "verdicts", the checks that warn or fail ("fail Bpk; warn Jp Js"); a header may
name parameters of the checks too, and an empty cell keeps the parameter's default.
NAME=TEXT, --input, commands, --json, --report, --title, --author and --notes do not go with
the batch. An empty input, or a header that names an unknown field, a result field or a field
twice, is a usage error. A table that is also standard output (--csv t.csv >> t.csv) is refused.
A progress line is shown on standard error when the table is a file and standard error, but not
standard output, is a terminal.

Exit status: 0 when every command ran to its end (in every row), 1 when one stopped early or a
row was malformed or met a square root of a negative number, 2 for a usage error or a table that
cannot be read (also when reading fails part way, after some rows were written), 3 when standard
output or a report cannot be written ("quenvar-cli: cannot write standard output: REASON").
With --strict, when the status would be 0: 5 when a check fails (in any row) and 4 when one
warns and none fails, with a line on standard error that names the checks ("quenvar-cli: fail
Bpk; warn Jp Js") or, in a batch, counts the rows; 3, 2 and 1 take precedence, in that order.
)";

struct SetField {
    Field field{};
    std::string text;
};

// A parameter of the design checks, read as a number once the separator is known.
struct SetParameter {
    Parameter parameter{};
    std::string text;
};

// --title, --author or --notes: a text of the report's header.
struct SetHeaderItem {
    HeaderItem item{};
    std::string text;
};

// --input FILE: the file is read once the arguments are known to be sound.
struct LoadDesign {
    explicit LoadDesign(std::string name) : file(std::move(name)) {}
    std::string file;
    DesignParse design;
};

using Action = std::variant<SetField, SetParameter, SetHeaderItem, LoadDesign, Command>;

struct Options {
    bool json = false;
    bool checks = false;     // --checks
    bool strict = false;     // --strict
    char cellSeparator = 0;  // --csv-separator; 0: not given
    bool help = false;
    std::optional<std::string> cores;      // --cores [TEXT]: list the cores and exit
    std::optional<std::string> materials;  // --materials [TEXT]
    bool version = false;
    char separator = 0;  // 0: take it from the locale
    std::vector<Action> actions;
    std::string firstAction;               // the argument of the first action, for messages
    std::optional<std::string> csv;        // the table of the batch mode: a file name or "-"
    std::optional<std::string> report;     // --report FILE
    std::optional<std::string> reportDir;  // --report-dir DIR, with --csv
    unsigned jobs = 0;                     // --jobs N, with --csv; 0: one per processor
};

// The names of the fields of a group, or of those that the steps of a command set, by blanks.
std::string fieldNames(FieldGroup group, bool editable) {
    std::string names;
    for (const FieldInfo& field : kFields) {
        if (field.group != group || field.editable != editable) continue;
        names += (names.empty() ? "" : " ") + std::string(field.name);
    }
    return names;
}

// The characters of a UTF-8 text, for columns: the bytes that start one.
std::size_t characterCount(std::string_view text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char byte) { return (byte & 0xC0) != 0x80; }));
}

// A line of the help's tables: a name, a unit ("-" for none) and what the name stands for.
std::string tableLine(std::string_view name, std::string_view unit, std::string_view meaning) {
    constexpr std::size_t kUnitColumn = 17;
    constexpr std::size_t kMeaningColumn = 33;
    std::string line = "  " + std::string(name);
    line.resize(std::max(kUnitColumn, line.size() + 1), ' ');
    const std::string_view shownUnit = unit.empty() ? std::string_view("-") : unit;
    line += shownUnit;
    line.append(
        kMeaningColumn - std::min(kMeaningColumn - 1, kUnitColumn + characterCount(shownUnit)),
        ' ');
    return line + std::string(meaning);
}

// Each field on a line of its own: its name, its unit and its meaning.
std::string fieldLines() {
    std::string lines;
    for (const FieldInfo& field : kFields)
        lines += tableLine(field.name, field.unit, field.meaning) + '\n';
    return lines;
}

// Each parameter with its unit, meaning and default.
std::string parameterLines() {
    std::string lines;
    for (const ParameterInfo& parameter : kParameters) {
        std::string meaning(parameter.meaning);
        if (parameter.defaultValue) {
            meaning += " (default " + shortestText(*parameter.defaultValue) + ")";
        } else if (!parameter.defaultCheck.empty()) {
            meaning += " (default: the check " + std::string(parameter.defaultCheck) + ")";
        }
        lines += (lines.empty() ? "" : "\n") + tableLine(parameter.name, parameter.unit, meaning);
    }
    return lines;
}

// Each check with its unit and meaning.
std::string checkLines() {
    std::string lines;
    for (const CheckInfo& check : kChecks)
        lines += (lines.empty() ? "" : "\n") + tableLine(check.name, check.unit, check.meaning);
    return lines;
}

// Each step with the formula of its field; a formula's definitions after ",  " go on lines of
// their own, so that the lines stay within a terminal's width.
std::string formulaLines() {
    constexpr std::size_t kFormulaColumn = 17;
    constexpr std::string_view kDefinitionBreak = ",  ";
    std::string lines;
    int designStep = 0;
    for (const Step& step : kSteps) {
        std::string line = "  " + std::string(nameOf(step.command));
        if (step.command == Command::count) line += " step " + std::to_string(++designStep);
        line.resize(kFormulaColumn, ' ');
        std::string formula = formulaText(step);
        for (std::size_t at = formula.find(kDefinitionBreak); at != std::string::npos;
             at = formula.find(kDefinitionBreak, at)) {
            formula.replace(at, kDefinitionBreak.size(),
                            ",\n" + std::string(kFormulaColumn + 2, ' '));
        }
        lines += (lines.empty() ? "" : "\n") + line + formula;
    }
    return lines;
}

std::string replaced(std::string text, std::string_view placeholder, std::string_view with) {
    const std::size_t at = text.find(placeholder);
    if (at != std::string::npos) text.replace(at, placeholder.size(), with);
    return text;
}

// The help text with the facts of the field and step tables written in.
std::string helpText() {
    std::string text(kHelp);
    text = replaced(std::move(text), "@GIVEN@", fieldNames(FieldGroup::given, true));
    text = replaced(std::move(text), "@STRAND@", fieldNames(FieldGroup::strand, true));
    text = replaced(std::move(text), "@RESULTS@", fieldNames(FieldGroup::result, false));
    text = replaced(std::move(text), "@STRAND_RESULT@", fieldNames(FieldGroup::strand, false));
    text = replaced(std::move(text), "@FIELDS@", fieldLines());
    text = replaced(std::move(text), "@PARAMETERS@", parameterLines());
    text = replaced(std::move(text), "@CHECKS@", checkLines());
    return replaced(std::move(text), "@FORMULAS@", formulaLines());
}

constexpr unsigned kMaxJobs = 256;

unsigned parseJobs(std::string_view value) {
    unsigned jobs = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), jobs);
    if (error != std::errc() || end != value.data() + value.size() || jobs < 1 || jobs > kMaxJobs) {
        throw UsageError("--jobs takes a whole number from 1 to " + std::to_string(kMaxJobs) +
                         ", not " + quotedText(value));
    }
    return jobs;
}

// --csv-separator: one of the cell separators, a tab also as "\t".
char parseCellSeparator(std::string_view value) {
    if (value == "\\t") return '\t';
    if (value.size() != 1 || !isCellSeparator(value[0])) {
        throw UsageError(std::string(option::kCsvSeparator) +
                         " takes ',', ';' or '\\t' (a tab), not " + quotedText(value));
    }
    return value[0];
}

char parseSeparator(std::string_view value) {
    if (value.size() != 1 || !isUsableSeparator(value[0])) {
        throw UsageError(
            "--decimal-separator takes one character that is not a digit, a sign, "
            "a blank or an exponent letter, not " +
            quotedText(value));
    }
    return value[0];
}

// The batch mode takes its texts from the table and runs both commands on every row, so the
// arguments that set texts, choose commands or shape the argument mode's output do not go with it.
void checkBatchArguments(const Options& options) {
    if (!options.csv) {
        if (options.reportDir) {
            throw UsageError(
                "--report-dir goes with --csv; --report FILE writes the report of "
                "one design");
        }
        if (options.jobs != 0) throw UsageError("--jobs goes with --csv");
        if (options.cellSeparator != 0) throw UsageError("--csv-separator goes with --csv");
        return;
    }
    if (options.json) throw UsageError("--json does not go with --csv: the batch writes CSV");
    if (options.report) {
        throw UsageError(
            "--report does not go with --csv; --report-dir DIR writes a report of "
            "each row");
    }
    if (options.actions.empty()) return;
    if (std::holds_alternative<SetField>(options.actions.front()) ||
        std::holds_alternative<SetParameter>(options.actions.front())) {
        throw UsageError(quotedText(options.firstAction) +
                         " does not go with --csv: the table's header names the fields to set");
    }
    if (std::holds_alternative<LoadDesign>(options.actions.front())) {
        throw UsageError("--input does not go with --csv: each row starts from the initial texts");
    }
    if (const auto* header = std::get_if<SetHeaderItem>(&options.actions.front())) {
        throw UsageError("--" + std::string(nameOf(header->item)) +
                         " does not go with --csv: it heads the report of one design");
    }
    throw UsageError(quotedText(options.firstAction) +
                     " does not go with --csv: every row runs count and then count2");
}

// The texts of a design file; a file that cannot be read or is no design is a usage error.
DesignParse readDesign(const std::string& file) {
    try {
        return readDesignFile(file);
    } catch (const DesignFileError& error) {
        throw UsageError(error.what());
    }
}

// The value of an option that takes one: "--option VALUE" or "--option=VALUE". Nothing when the
// argument is not that option.
std::optional<std::string> optionValue(const std::vector<std::string>& arguments, std::size_t& i,
                                       std::string_view option, std::string_view needs) {
    const std::string_view argument = arguments[i];
    if (!argument.starts_with(option)) return std::nullopt;
    if (argument.size() == option.size()) {
        if (++i == arguments.size())
            throw UsageError(std::string(option) + " needs " + std::string(needs));
        return arguments[i];
    }
    if (argument[option.size()] != '=') return std::nullopt;
    return std::string(argument.substr(option.size() + 1));
}

// The file of --report or the folder of --report-dir.
std::string reportPath(std::string_view option, std::string path, bool given) {
    if (given) throw UsageError(std::string(option) + " is given twice");
    if (path.empty()) throw UsageError(std::string(option) + " needs a name");
    // "-" names standard output elsewhere; here it would silently become a file of that name.
    if (path == "-") {
        throw UsageError(std::string(option) +
                         " writes files; standard output ('-') holds the fields");
    }
    return path;
}

// --cores [TEXT] or --materials [TEXT] (or --cores=TEXT): the next argument is the text unless it
// starts with "-", as the text is optional.
bool takeListOption(const std::vector<std::string>& arguments, std::size_t& i,
                    std::string_view option, std::optional<std::string>& text) {
    const std::string_view argument = arguments[i];
    if (argument != option && !(argument.starts_with(option) && argument.size() > option.size() &&
                                argument[option.size()] == '='))
        return false;
    if (text) throw UsageError(std::string(option) + " is given twice");
    if (argument != option) {
        text = std::string(argument.substr(option.size() + 1));
    } else if (i + 1 < arguments.size() && !arguments[i + 1].starts_with('-')) {
        text = arguments[++i];
    } else {
        text = std::string();
    }
    return true;
}

// --csv [FILE]: the next argument is the table unless it starts with "-" ("-" itself is standard
// input), as the table is optional.
bool takeCsvOption(const std::vector<std::string>& arguments, std::size_t& i, Options& options) {
    const std::string_view argument = arguments[i];
    if (argument != option::kCsv &&
        !(argument.starts_with(option::kCsv) && argument.substr(option::kCsv.size(), 1) == "="))
        return false;
    if (options.csv) throw UsageError("--csv is given twice");
    if (argument != option::kCsv) {
        options.csv = std::string(argument.substr(option::kCsv.size() + 1));
    } else if (i + 1 < arguments.size() &&
               (arguments[i + 1] == "-" || !arguments[i + 1].starts_with('-'))) {
        options.csv = arguments[++i];
    } else {
        options.csv = "-";
    }
    return true;
}

static_assert(option::kTitle.substr(2) == nameOf(HeaderItem::title) &&
                  option::kAuthor.substr(2) == nameOf(HeaderItem::author) &&
                  option::kNotes.substr(2) == nameOf(HeaderItem::notes),
              "the options of the report's header are named after its items");

// --title TEXT, --author TEXT or --notes TEXT (or --title=TEXT, ...): a text of the report's
// header, set in its place among the arguments, as NAME=TEXT is.
std::optional<SetHeaderItem> headerItemOption(const std::vector<std::string>& arguments,
                                              std::size_t& i) {
    for (const std::string_view name : kHeaderItemNames) {
        if (auto text = optionValue(arguments, i, "--" + std::string(name), "a text"))
            return SetHeaderItem{*headerItemNamed(name), std::move(*text)};
    }
    return std::nullopt;
}

// "unknown option '--jsn' (did you mean '--json'?)": an option is compared by its name, without
// the value after "=".
// The dashes are left out of the comparison: they match in every option, and would make a name
// look nearer than it is.
std::string unknownOption(std::string_view argument) {
    static const std::vector<std::string_view> kNames = [] {
        std::vector<std::string_view> names;
        for (const std::string_view name : option::kAll)
            names.push_back(name.substr(name.find_first_not_of('-')));
        return names;
    }();
    std::string text = "unknown option " + quotedText(argument);
    std::string_view name = argument.substr(0, argument.find('='));
    name.remove_prefix(std::min(name.find_first_not_of('-'), name.size()));
    if (const std::optional<std::string_view> nearest = nearestName(name, kNames))
        text += " (did you mean " + quotedText("--" + std::string(*nearest)) + "?)";
    return text;
}

// An argument that starts with "-"; the options that take a value move i past it.
void takeOption(const std::vector<std::string>& arguments, std::size_t& i, Options& options,
                std::vector<Action>& actions) {
    const std::string_view argument = arguments[i];
    if (argument == option::kHelp || argument == "-h") {
        options.help = true;
    } else if (argument == option::kVersion) {
        options.version = true;
    } else if (takeListOption(arguments, i, option::kCores, options.cores) ||
               takeListOption(arguments, i, option::kMaterials, options.materials)) {
    } else if (argument == option::kJson) {
        options.json = true;
    } else if (argument == option::kChecks) {
        options.checks = true;
    } else if (argument == option::kStrict) {
        options.strict = true;
    } else if (auto cells = optionValue(arguments, i, option::kCsvSeparator, "a character")) {
        options.cellSeparator = parseCellSeparator(*cells);
    } else if (takeCsvOption(arguments, i, options)) {
    } else if (auto separator =
                   optionValue(arguments, i, option::kDecimalSeparator, "a character")) {
        options.separator = parseSeparator(*separator);
    } else if (auto jobs = optionValue(arguments, i, option::kJobs, "a number")) {
        if (options.jobs != 0) throw UsageError("--jobs is given twice");
        options.jobs = parseJobs(*jobs);
    } else if (auto file = optionValue(arguments, i, option::kInput, "a file name")) {
        actions.emplace_back(std::in_place_type<LoadDesign>, std::move(*file));
    } else if (auto header = headerItemOption(arguments, i)) {
        actions.emplace_back(std::move(*header));
    } else if (auto dir = optionValue(arguments, i, option::kReportDir, "a name")) {
        options.reportDir =
            reportPath(option::kReportDir, std::move(*dir), options.reportDir.has_value());
    } else if (auto report = optionValue(arguments, i, option::kReport, "a name")) {
        options.report =
            reportPath(option::kReport, std::move(*report), options.report.has_value());
    } else {
        throw UsageError(unknownOption(argument));
    }
}

// An argument that does not start with "-": a command or NAME=TEXT.
Action wordAction(std::string_view argument) {
    if (const std::optional<Command> command = commandNamed(argument)) return *command;
    const std::size_t equals = argument.find('=');
    if (equals == std::string_view::npos)
        throw UsageError("unknown argument " + quotedText(argument));
    const std::string_view name = argument.substr(0, equals);
    if (const std::optional<Parameter> parameter = parameterNamed(name)) {
        return SetParameter{*parameter, std::string(argument.substr(equals + 1))};
    }
    if (std::string problem = whyNotEditable(name); !problem.empty()) {
        throw UsageError(std::move(problem));
    }
    return SetField{*fieldNamed(name), std::string(argument.substr(equals + 1))};
}

Options parseArguments(const std::vector<std::string>& arguments) {
    Options options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (options.actions.empty()) options.firstAction = argument;
        if (argument.starts_with('-')) {
            takeOption(arguments, i, options, options.actions);
        } else {
            options.actions.push_back(wordAction(argument));
        }
    }
    if (options.actions.empty()) options.firstAction.clear();
    checkBatchArguments(options);
    for (Action& action : options.actions) {
        if (auto* load = std::get_if<LoadDesign>(&action)) {
            load->design = readDesign(load->file);
        }
    }
    return options;
}

// The square root's domain errors of an argument-mode run, each a line on err as it happens.
class ErrorStreamSink final : public DomainErrorSink {
  public:
    explicit ErrorStreamSink(std::ostream& err) : err_(err) {}
    void domainError(std::string_view message, Field /*result*/) override {
        err_ << message << '\n';
    }

  private:
    std::ostream& err_;
};

// The separator of the user's locale as the environment names it (LC_ALL, LC_NUMERIC, LANG), by
// the standard library's locales, so that it builds everywhere; "." where those know no locales.
char separatorFromEnvironment() noexcept {
    // The numeric category's locale name as POSIX resolves it; the other categories' names do
    // not matter, and a broken one must not take the separator with it.
    const char* name = nullptr;
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        name = std::getenv(variable);
        if (name != nullptr && *name != '\0') break;
        name = nullptr;
    }
    if (name == nullptr) return kDefaultSeparator;
    try {
        const std::locale locale(std::locale::classic(), name, std::locale::numeric);
        const char point = std::use_facet<std::numpunct<char>>(locale).decimal_point();
        return separatorFromSymbol(std::string_view(&point, 1));
    } catch (const std::exception&) {
        return kDefaultSeparator;  // a locale the library does not know
    }
}

// The texts of the parameters given, the last of each; none for one not given.
ParameterTexts parameterTextsOf(const std::vector<Action>& actions) {
    ParameterTexts texts;
    for (const Action& action : actions) {
        if (const auto* set = std::get_if<SetParameter>(&action)) {
            texts[indexOf(set->parameter)] = set->text;
        } else if (const auto* load = std::get_if<LoadDesign>(&action)) {
            for (const DesignParameter& given : load->design.parameters)
                texts[indexOf(given.parameter)] = given.text;
        }
    }
    return texts;
}

// Writes the report of --report; false, with the reason on err, when it cannot.
bool writeRunReport(const std::string& file, const DesignSession& session, std::ostream& err) {
    try {
        writeReport(session.reportDocument(reportMaker()), file);
        return true;
    } catch (const ReportError& error) {
        err << kProgram << ": " << error.what() << '\n';
        return false;
    }
}

// The checks as a table for people: verdict, name, value and unit, then the limit and the
// reason where there are any.
void printCheckTable(const CheckResults& checks, char separator, std::ostream& out) {
    constexpr std::size_t kNameColumn = 8;
    constexpr std::size_t kValueColumn = 24;
    constexpr std::size_t kUnitColumn = 46;
    constexpr std::size_t kNotesColumn = 62;
    out << "\nDesign checks:\n";
    for (const CheckResult& result : checks) {
        std::string line = "  " + std::string(nameOf(result.verdict));
        const auto column = [&line](std::size_t at) {
            line.append(at > characterCount(line) ? at - characterCount(line) : 1, ' ');
        };
        column(kNameColumn);
        line += result.info().name;
        column(kValueColumn);
        const std::string value = valueText(result, separator);
        line += value.empty() ? std::string("-") : value;
        column(kUnitColumn);
        line += result.info().unit;
        std::string notes = limitText(result, separator);
        if (const std::string reason = reasonText(result); !reason.empty())
            notes += (notes.empty() ? "" : "; ") + reason;
        if (!notes.empty()) {
            column(kNotesColumn);
            line += notes;
        }
        out << line << '\n';
    }
}

// The fields as NAME=TEXT lines, then the parameters given, then the checks.
void printText(const FieldStore& fields, const ParameterTexts& parameters,
               const std::optional<CheckResults>& checks, char separator, std::ostream& out) {
    // Escaped, so that a text cannot end its line and pass a line of its own for a field.
    for (const FieldInfo& field : kFields)
        out << field.name << '=' << escapeText(fields.text(field.id)) << '\n';
    for (const ParameterInfo& parameter : kParameters) {
        if (const auto& text = parameters[indexOf(parameter.id)])
            out << parameter.name << '=' << escapeText(*text) << '\n';
    }
    if (checks) printCheckTable(*checks, separator, out);
}

// The status of --strict for a design whose commands ran to their end: 5 when a check fails, 4
// when one warns, with the checks named on err.
int strictStatus(const CheckResults& checks, std::ostream& err) {
    const std::string verdicts = verdictsText(checks);
    if (verdicts.empty()) return kSuccess;
    err << kProgram << ": " << verdicts << '\n';
    const bool anyFails = std::any_of(checks.begin(), checks.end(), [](const CheckResult& result) {
        return result.verdict == Verdict::fail;
    });
    return anyFails ? kChecksFailed : kChecksWarned;
}

int runArguments(const std::vector<std::string>& arguments, const Streams& streams);

}  // namespace

int run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    return run(arguments, Streams{std::cin, out, err});
}

int run(const std::vector<std::string>& arguments, const Streams& streams) {
    const int status = runArguments(arguments, streams);
    if (streams.out.flush()) return status;
    const auto* output = dynamic_cast<const DescriptorOutput*>(streams.out.rdbuf());
    const int reason = output != nullptr && output->error() != 0 ? output->error() : EIO;
    streams.err << kProgram << ": cannot write standard output: " << std::strerror(reason) << '\n';
    return kWriteError;
}

namespace {

int runArguments(const std::vector<std::string>& arguments, const Streams& streams) {
    std::ostream& out = streams.out;
    std::ostream& err = streams.err;
    Options options;
    try {
        options = parseArguments(arguments);
    } catch (const UsageError& error) {
        reportUsageError(err, error.what());
        return kUsageError;
    }
    if (options.help) {
        out << helpText();
        return kSuccess;
    }
    if (options.version) {
        out << kProgram << ' ' << kVersion << '\n';
        return kSuccess;
    }
    if (options.cores) {
        printCores(*options.cores, options.json, out);
        return kSuccess;
    }
    if (options.materials) {
        printMaterials(*options.materials, options.json, out);
        return kSuccess;
    }

    const char separator = options.separator != 0 ? options.separator : separatorFromEnvironment();
    if (options.csv) {
        return runBatch(
            {*options.csv, streams.outIsTerminal, streams.errIsTerminal, streams.inDescriptor,
             streams.outDescriptor, options.reportDir.value_or(std::string()), separator,
             options.jobs, options.checks, options.strict,
             options.cellSeparator != 0 ? options.cellSeparator : kDefaultCellSeparator},
            streams.in, out, err);
    }
    // Every parameter's text is read before anything runs: one that is no number is a usage
    // error, and nothing is printed.
    try {
        parameterValuesOf(parameterTextsOf(options.actions), separator);
    } catch (const ParameterError& error) {
        reportUsageError(err, error.what());
        return kUsageError;
    }
    DesignSession session;
    session.setSeparator(separator);
    ErrorStreamSink domainErrors(err);
    bool anyCommand = false;
    bool allCompleted = true;
    const auto run = [&](Command command) {
        anyCommand = true;
        if (session.press(command, domainErrors)) {
            err << kProgram << ": " << describeFailure(session.presses().back()) << '\n';
            allCompleted = false;
        }
    };
    for (const Action& action : options.actions) {
        if (const auto* set = std::get_if<SetField>(&action)) {
            session.setText(set->field, set->text);
        } else if (const auto* parameter = std::get_if<SetParameter>(&action)) {
            session.setParameter(parameter->parameter, parameter->text);
        } else if (const auto* header = std::get_if<SetHeaderItem>(&action)) {
            session.setHeaderItem(header->item, header->text);
        } else if (const auto* load = std::get_if<LoadDesign>(&action)) {
            session.open(load->design);
        } else if (const auto* command = std::get_if<Command>(&action)) {
            run(*command);
        }
    }
    if (!anyCommand) {
        run(Command::count);
        run(Command::count2);
    }
    std::optional<CheckResults> checks;
    if (options.checks || options.strict) checks = session.checks();
    if (options.json) {
        out << session.designDocument(checks);
    } else {
        printText(session.fields(), session.parameterTexts(), checks, separator, out);
    }
    if (options.report && !writeRunReport(*options.report, session, err)) return kWriteError;
    if (!allCompleted) return kCommandFailed;
    return options.strict ? strictStatus(*checks, err) : kSuccess;
}

}  // namespace

}  // namespace quenvar::cli
