// The argument mode on arbitrary arguments: the input is the arguments, each ended by a NUL byte
// (a command line cannot hold one). Arguments that would make the program read or write a file
// (--csv, --input, --report) are left out.
//
// - The exit status is 0, 1 or 2; a usage error prints nothing on standard output and names the
//   fault in one line with the hint to --help.
// - The 24 NAME=TEXT lines come in the window's order, hold no control character, and each text
//   reads back, once unescaped, as the text that the arguments left in its field; the lines of
//   the parameters given and of the design checks follow.
// - Standard error holds whole lines without control characters: the program's messages, and the
//   domain errors of the square root; status 1 comes with a command that stopped.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli.h"
#include "fuzz_support.h"
#include "quenvar/check_parameters.h"
#include "quenvar/checks.h"
#include "quenvar/fields.h"
#include "quenvar/number_text.h"

using namespace quenvar;
using namespace quenvar::cli;

namespace {

bool hasControlCharacter(std::string_view text) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) return true;
    }
    return false;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The text that an escaped one stands for, or nothing when an escape is broken.
std::optional<std::string> unescape(std::string_view text) {
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            plain += text[i];
            continue;
        }
        if (++i == text.size()) return std::nullopt;
        switch (text[i]) {
            case '\\':
                plain += '\\';
                break;
            case 't':
                plain += '\t';
                break;
            case 'n':
                plain += '\n';
                break;
            case 'r':
                plain += '\r';
                break;
            case 'x': {
                if (i + 2 >= text.size()) return std::nullopt;
                const int high = hexDigit(text[i + 1]);
                const int low = hexDigit(text[i + 2]);
                if (high < 0 || low < 0) return std::nullopt;
                plain += static_cast<char>(high * 16 + low);
                i += 2;
                break;
            }
            default:
                return std::nullopt;
        }
    }
    return plain;
}

// The texts of the editable fields after the arguments, as the program's rules set them.
std::vector<std::string> expectedTexts(const std::vector<std::string>& arguments) {
    std::vector<std::string> texts;
    for (const FieldInfo& field : kFields)
        texts.emplace_back(field.initialText);
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // The options that take the next argument as their value.
        if (argument == "--decimal-separator" || argument == "--title" || argument == "--author" ||
            argument == "--notes") {
            ++i;
        } else if (argument == "zero") {
            for (std::string& text : texts)
                text = "0";
        } else if (const std::size_t equals = argument.find('=');
                   equals != std::string::npos && !argument.starts_with('-') &&
                   argument != "count" && argument != "count2") {
            // A parameter of the design checks sets no field.
            if (const std::optional<Field> field = fieldNamed(argument.substr(0, equals)))
                texts[indexOf(*field)] = argument.substr(equals + 1);
        }
    }
    return texts;
}

// After the fields: the parameters given, as NAME=TEXT lines, then with --checks a blank line,
// "Design checks:" and a line for each check that starts with its verdict.
void checkLinesAfterTheFields(std::string line, std::istream& rest) {
    std::size_t checks = 0;
    bool inTable = false;
    do {
        if (hasControlCharacter(line)) fuzz::disagree("a control character after the fields");
        if (inTable) {
            ++checks;
            const std::string verdict = line.substr(2, line.find(' ', 2) - 2);
            if (!line.starts_with("  ") ||
                (verdict != "ok" && verdict != "warn" && verdict != "fail" && verdict != "info" &&
                 verdict != "n/a"))
                fuzz::disagree("a line of the checks without its verdict");
        } else if (line.empty()) {
            if (!std::getline(rest, line) || line != "Design checks:")
                fuzz::disagree("a blank line that does not head the checks");
            inTable = true;
        } else if (!parameterNamed(line.substr(0, line.find('=')))) {
            fuzz::disagree("a line after the fields that names no parameter");
        }
    } while (std::getline(rest, line));
    if (inTable && checks != kCheckCount) fuzz::disagree("a check left out of the table");
}

void check(const std::vector<std::string>& arguments) {
    std::istringstream in("");
    std::ostringstream out, err;
    const int status = run(arguments, Streams{in, out, err});
    const std::string output = out.str();
    const std::string errors = err.str();

    if (!errors.empty() && !errors.ends_with('\n')) fuzz::disagree("an unfinished error line");
    std::istringstream errorLines(errors);
    bool commandStopped = false;
    for (std::string line; std::getline(errorLines, line);) {
        if (hasControlCharacter(line)) fuzz::disagree("a control character on standard error");
        if (line == "sqrt: DOMAIN error") continue;
        if (!line.starts_with("quenvar-cli: ") && !line.starts_with("Try 'quenvar-cli --help'"))
            fuzz::disagree("a line on standard error that is not the program's");
        commandStopped |= line.starts_with("quenvar-cli: count stopped at step ") ||
                          line.starts_with("quenvar-cli: count2 stopped at step ");
    }
    if (status == kUsageError) {
        if (!output.empty()) fuzz::disagree("output after a usage error");
        constexpr std::string_view kHint = "Try 'quenvar-cli --help' for more information.\n";
        if (!errors.ends_with(kHint) || errors.find('\n') + 1 + kHint.size() != errors.size())
            fuzz::disagree("a usage error is not one line and the hint");
        return;
    }
    if (status != kSuccess && status != kCommandFailed)
        fuzz::disagree("exit status " + std::to_string(status));
    if ((status == kCommandFailed) != commandStopped)
        fuzz::disagree("the exit status disagrees with the commands");

    bool plainFields = true;
    for (const std::string& argument : arguments) {
        if (argument == "--help" || argument == "-h" || argument == "--version" ||
            argument == "--json")
            plainFields = false;
    }
    if (!plainFields) return;

    const std::vector<std::string> expected = expectedTexts(arguments);
    std::istringstream lines(output);
    std::size_t index = 0;
    for (std::string line; std::getline(lines, line); ++index) {
        if (index == kFields.size()) {
            checkLinesAfterTheFields(line, lines);
            break;
        }
        const std::string prefix = std::string(kFields[index].name) + "=";
        if (!line.starts_with(prefix)) fuzz::disagree("line " + std::to_string(index + 1));
        const std::string_view text = std::string_view(line).substr(prefix.size());
        if (hasControlCharacter(text)) fuzz::disagree("a control character in a field's line");
        const std::optional<std::string> plain = unescape(text);
        if (!plain) fuzz::disagree("a broken escape in " + prefix);
        if (kFields[index].editable && *plain != expected[index])
            fuzz::disagree(prefix + " does not read back as its text");
    }
    if (index < kFields.size() || !output.ends_with('\n')) fuzz::disagree("fewer than 24 lines");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> arguments;
    for (std::size_t start = 0; start < input.size() && arguments.size() < 64;) {
        std::size_t end = input.find('\0', start);
        if (end == std::string_view::npos) end = input.size();
        arguments.emplace_back(input.substr(start, end - start));
        start = end + 1;
    }
    for (const std::string& argument : arguments) {
        if (argument.starts_with("--csv")) return 0;  // the batch has a target of its own
        // Nor may it read files: /dev/stdin would wait for ever. The reader of design files has
        // a target of its own.
        if (argument.starts_with("--input")) return 0;
        if (argument.starts_with("--report")) return 0;  // nor write them
    }
    check(arguments);
    return 0;
}
