#include "cli.h"

#include <ostream>
#include <string_view>
#include <variant>

#include "json.h"
#include "quenvar/commands.h"
#include "quenvar/fields.h"
#include "quenvar/number_text.h"
#include "quenvar/square_root.h"

namespace quenvar::cli {

namespace {

constexpr std::string_view kProgram = "quenvar-cli";
constexpr std::string_view kVersion = "1.0.0";

constexpr std::string_view kHelp = R"(Usage: quenvar-cli [OPTION]... [NAME=TEXT | COMMAND]...
Flyback transformer design on the command line: the calculator window's 24 fields and its three
commands, computed exactly as the window computes them.

The fields start from the window's initial texts. Arguments are taken from left to right:
  NAME=TEXT   set the text of an editable field:
                ACVmin ACVmax Vo Io efficiency f Vf Dmax Bm Ae   (given conditions)
                X1 D1 X2                                         (strand equivalence)
  count       run the design calculation (sets DCVmin DCVmax n Pin T Np Dp Ns Ds Lp)
  count2      run the strand equivalence (sets D2)
  zero        set every field to 0
With no command, count and then count2 are run. Then all 24 fields are printed, one NAME=TEXT
line each, in the window's order.

Options:
  --json                     print the fields as one JSON object instead
  --decimal-separator C      read and write numbers with C as the decimal separator
                             (default: the one of the user's locale, else ".")
  --help                     show this help and exit
  --version                  show the version and exit

A command that stops at a failing step leaves that step's field and the later ones as they were,
says so on standard error and makes the exit status 1; "sqrt: DOMAIN error" on standard error
marks a square root of a negative number, whose result is shown as NAN.

Exit status: 0 when every command ran to its end, 1 when one stopped early, 2 for a usage error.
)";

enum class Command { count, count2, zero };

struct SetField {
    std::string_view name;
    std::string text;
};

using Action = std::variant<SetField, Command>;

struct Options {
    bool json = false;
    bool help = false;
    bool version = false;
    char separator = 0;  // 0: take it from the locale
    std::vector<Action> actions;
};

class UsageError {
  public:
    explicit UsageError(std::string message) : message_(std::move(message)) {}
    const std::string& message() const { return message_; }

  private:
    std::string message_;
};

std::string_view commandName(Command command) {
    switch (command) {
        case Command::count:
            return "count";
        case Command::count2:
            return "count2";
        case Command::zero:
            return "zero";
    }
    return {};
}

char parseSeparator(std::string_view value) {
    if (value.size() != 1 || !isUsableSeparator(value[0])) {
        throw UsageError(
            "--decimal-separator takes one character that is not a digit, a sign, "
            "a blank or an exponent letter, not '" +
            std::string(value) + "'");
    }
    return value[0];
}

Options parseArguments(const std::vector<std::string>& arguments) {
    Options options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        constexpr std::string_view kSeparatorOption = "--decimal-separator";
        if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (argument == "--version") {
            options.version = true;
        } else if (argument == "--json") {
            options.json = true;
        } else if (argument == kSeparatorOption) {
            if (++i == arguments.size()) throw UsageError("--decimal-separator needs a character");
            options.separator = parseSeparator(arguments[i]);
        } else if (argument.starts_with(kSeparatorOption) &&
                   argument[kSeparatorOption.size()] == '=') {
            options.separator = parseSeparator(argument.substr(kSeparatorOption.size() + 1));
        } else if (argument == "count") {
            options.actions.emplace_back(Command::count);
        } else if (argument == "count2") {
            options.actions.emplace_back(Command::count2);
        } else if (argument == "zero") {
            options.actions.emplace_back(Command::zero);
        } else if (const std::size_t equals = argument.find('=');
                   equals != std::string_view::npos && !argument.starts_with('-')) {
            const std::string_view name = argument.substr(0, equals);
            const FieldInfo* field = findField(name);
            if (field == nullptr) throw UsageError("unknown field '" + std::string(name) + "'");
            if (!field->editable) {
                throw UsageError("'" + std::string(name) +
                                 "' is a result field; only the commands set it");
            }
            options.actions.emplace_back(
                SetField{field->name, std::string(argument.substr(equals + 1))});
        } else if (argument.starts_with('-')) {
            throw UsageError("unknown option '" + std::string(argument) + "'");
        } else {
            throw UsageError("unknown argument '" + std::string(argument) + "'");
        }
    }
    return options;
}

// The stream that domain errors go to while a command line runs.
std::ostream* gDiagnostics = nullptr;

void reportDomainError(std::string_view message) {
    *gDiagnostics << message << '\n';
}

class DomainErrorsTo {
  public:
    explicit DomainErrorsTo(std::ostream& err)
        : previous_(setDomainErrorHandler(reportDomainError)) {
        gDiagnostics = &err;
    }
    ~DomainErrorsTo() { setDomainErrorHandler(previous_); }
    DomainErrorsTo(const DomainErrorsTo&) = delete;
    DomainErrorsTo& operator=(const DomainErrorsTo&) = delete;

  private:
    DomainErrorHandler previous_;
};

// Runs one command; false when it stopped at a failing step, which is reported on err.
bool runCommand(Command command, FieldStore& fields, std::ostream& err) {
    std::optional<CommandFailure> failure;
    switch (command) {
        case Command::count:
            failure = flybackDesign(fields);
            break;
        case Command::count2:
            failure = strandEquivalence(fields);
            break;
        case Command::zero:
            clearFields(fields);
            break;
    }
    if (!failure) return true;
    err << kProgram << ": " << commandName(command) << " stopped at step " << failure->step << " ("
        << failure->field << "): " << failure->message << '\n';
    return false;
}

void printFields(const FieldStore& fields, bool json, std::ostream& out) {
    if (json) {
        out << "{\n";
        for (std::size_t i = 0; i < kFields.size(); ++i) {
            out << "  " << jsonString(kFields[i].name) << ": "
                << jsonString(fields.text(kFields[i].name))
                << (i + 1 < kFields.size() ? ",\n" : "\n");
        }
        out << "}\n";
        return;
    }
    for (const FieldInfo& field : kFields)
        out << field.name << '=' << fields.text(field.name) << '\n';
}

}  // namespace

int run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    Options options;
    try {
        options = parseArguments(arguments);
    } catch (const UsageError& error) {
        err << kProgram << ": " << error.message() << "\nTry '" << kProgram
            << " --help' for more information.\n";
        return kUsageError;
    }
    if (options.help) {
        out << kHelp;
        return kSuccess;
    }
    if (options.version) {
        out << kProgram << ' ' << kVersion << '\n';
        return kSuccess;
    }

    setDecimalSeparator(options.separator != 0 ? options.separator : separatorFromEnvironment());
    const DomainErrorsTo domainErrors(err);

    MemoryFieldStore fields;
    bool anyCommand = false;
    bool allCompleted = true;
    for (const Action& action : options.actions) {
        if (const auto* set = std::get_if<SetField>(&action)) {
            fields.setText(set->name, set->text);
        } else {
            anyCommand = true;
            allCompleted &= runCommand(std::get<Command>(action), fields, err);
        }
    }
    if (!anyCommand) {
        allCompleted &= runCommand(Command::count, fields, err);
        allCompleted &= runCommand(Command::count2, fields, err);
    }
    printFields(fields, options.json, out);
    return allCompleted ? kSuccess : kCommandFailed;
}

}  // namespace quenvar::cli
