// A design press, and a strand press, on arbitrary field texts. The input is lines: the first
// holds the separator ("," for a comma, anything else a point), each further line the text of
// one field in window order (ACVmin ... Lp, X1, D1, X2, D2); missing lines keep initial texts.
//
// No exception escapes; a press changes only its result fields; a failing step leaves its field
// and every later one as they were; and every text, the failing step (with its numbered part),
// its message and the count of domain errors are those of the oracle.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "oracle.h"
#include "quenvar/commands.h"
#include "quenvar/fields.h"
#include "quenvar/number_text.h"
#include "quenvar/square_root.h"

using namespace quenvar;

namespace {

int gDomainErrors = 0;
void countDomainError(std::string_view) {
    ++gDomainErrors;
}

bool isDesignResult(std::size_t k) {
    return k >= 10 && k < 20;
}

// The design's failing step leaves its result and the later ones; the strand press's any step
// leaves D2.
std::size_t firstDesignResultKept(const CommandFailure& failure) {
    return 10 + static_cast<std::size_t>(failure.step) - 1;
}

std::size_t strandResultKept(const CommandFailure&) {
    return 23;
}

template <typename Press, typename OraclePress>
void check(const char* name, const oracle::FieldTexts& given, char separator, Press press,
           OraclePress oraclePress, bool (*isResult)(std::size_t),
           std::size_t (*firstResultKept)(const CommandFailure&)) {
    MemoryFieldStore fields;
    for (std::size_t k = 0; k < given.size(); ++k)
        fields.setText(oracle::kFieldNames[k], given[k]);
    gDomainErrors = 0;
    const std::optional<CommandFailure> failure = press(fields);
    const oracle::PressOutcome expected = oraclePress(given, separator);

    for (std::size_t k = 0; k < given.size(); ++k) {
        const std::string text = fields.text(oracle::kFieldNames[k]);
        const std::string field(oracle::kFieldNames[k]);
        if (!isResult(k) && text != given[k])
            fuzz::disagree(std::string(name) + " changed " + field);
        if (failure && isResult(k) && k >= firstResultKept(*failure) && text != given[k]) {
            fuzz::disagree(std::string(name) + " failed at step " + std::to_string(failure->step) +
                           " but changed " + field);
        }
        if (text != expected.fields[k]) {
            fuzz::disagree(std::string(name) + ": " + field + " core \"" + text + "\", oracle \"" +
                           expected.fields[k] + "\"");
        }
    }
    const int step = failure ? failure->step : 0;
    const int subStep = failure ? failure->subStep : 0;
    const std::string message = failure ? failure->message : "";
    if (step != expected.failedStep || subStep != expected.failedSubStep ||
        message != expected.message) {
        fuzz::disagree(std::string(name) + ": core ended at step " + std::to_string(step) + "." +
                       std::to_string(subStep) + " (" + message + "), oracle at " +
                       std::to_string(expected.failedStep) + "." +
                       std::to_string(expected.failedSubStep) + " (" + expected.message + ")");
    }
    if (gDomainErrors != expected.domainErrors)
        fuzz::disagree(std::string(name) + ": domain errors");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    oracle::FieldTexts given;
    for (const FieldInfo& field : kFields)
        given[oracle::fieldIndex(field.name)] = field.initialText;

    std::size_t start = 0;
    char separator = '.';
    for (std::size_t line = 0; start <= input.size() && line <= given.size(); ++line) {
        std::size_t end = input.find('\n', start);
        if (end == std::string_view::npos) end = input.size();
        const std::string_view text = input.substr(start, end - start);
        if (line == 0) {
            separator = text == "," ? ',' : '.';
        } else {
            given[line - 1] = std::string(text);
        }
        start = end + 1;
    }

    setDecimalSeparator(separator);
    const DomainErrorHandler previous = setDomainErrorHandler(countDomainError);
    check("design press", given, separator, flybackDesign, oracle::designPress, isDesignResult,
          firstDesignResultKept);
    check(
        "strand press", given, separator, strandEquivalence, oracle::strandPress,
        [](std::size_t k) { return k == 23; }, strandResultKept);
    setDomainErrorHandler(previous);
    setDecimalSeparator('.');
    return 0;
}
