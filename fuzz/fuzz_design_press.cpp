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
#include "test_support.h"

using namespace quenvar;

namespace {

// The fields that a press sets, and those that its failure leaves as they were: the design's
// failing step leaves its result and the later ones, any failure of the strand press leaves D2.
bool designSets(Field field) {
    return designStepOf(field) != 0;
}
bool designLeaves(Field field, const CommandFailure& failure) {
    return designStepOf(field) >= failure.step;
}
bool strandSets(Field field) {
    return field == kStrandResult;
}
bool strandLeaves(Field, const CommandFailure&) {
    return true;
}

template <typename Press, typename OraclePress>
void check(const char* name, const oracle::FieldTexts& given, char separator, Press press,
           OraclePress oraclePress, bool (*sets)(Field),
           bool (*leaves)(Field, const CommandFailure&)) {
    MemoryFieldStore fields;
    for (const FieldInfo& info : kFields)
        fields.setText(info.id, given[oracle::fieldIndex(info.name)]);
    testing::DomainErrorLog domainErrors;
    const std::optional<CommandFailure> failure = press(fields, {domainErrors, separator});
    const oracle::PressOutcome expected = oraclePress(given, separator);

    for (const FieldInfo& info : kFields) {
        const std::size_t k = oracle::fieldIndex(info.name);
        const std::string text(fields.text(info.id));
        const std::string field(info.name);
        if (!sets(info.id) && text != given[k])
            fuzz::disagree(std::string(name) + " changed " + field);
        if (failure && sets(info.id) && leaves(info.id, *failure) && text != given[k]) {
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
    if (domainErrors.count() != expected.domainErrors)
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

    check("design press", given, separator, flybackDesign, oracle::designPress, designSets,
          designLeaves);
    check("strand press", given, separator, strandEquivalence, oracle::strandPress, strandSets,
          strandLeaves);
    return 0;
}
