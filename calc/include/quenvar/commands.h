// The three commands of the window, free of window code: the flyback design, the strand
// equivalence and the clearing of every field.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "quenvar/fields.h"
#include "quenvar/number_text.h"
#include "quenvar/square_root.h"

namespace quenvar {

// What a command takes from the front end that runs it.
struct CommandContext {
    DomainErrorSink& domainErrors;
    char separator = kDefaultSeparator;  // of every text that the command reads and writes
};

// The results of the ten design steps, in the order of the steps: step k sets kDesignResults[k-1].
inline constexpr std::array<Field, 10> kDesignResults{
    Field::DCVmin, Field::DCVmax, Field::n,  Field::Pin, Field::T,
    Field::Np,     Field::Dp,     Field::Ns, Field::Ds,  Field::Lp,
};
// The strand equivalence's only result.
inline constexpr Field kStrandResult = Field::D2;

// The 1-based design step that sets a field, or 0 for a field that no design step sets.
constexpr int designStepOf(Field field) noexcept {
    constexpr auto kStepOfField = [] {
        std::array<int, kFieldCount> steps{};
        for (std::size_t step = 0; step < kDesignResults.size(); ++step)
            steps[indexOf(kDesignResults[step])] = static_cast<int>(step + 1);
        return steps;
    }();
    return kStepOfField[indexOf(field)];
}

// Where a guarded command ended early and why. The window discards it; the command line reports it.
struct CommandFailure {
    int step;             // 1-based step of the command
    Field field;          // the field that the command or its step would have set
    std::string message;  // the message of the error that ended it
    int subStep = 0;      // 1-based part of a step that has numbered parts, else 0
};

// The ten design steps, each under its own guard. A step reads its operands from field texts
// (earlier results as they were written), computes in the extended format and sets one result
// field as its last action. The first failing step ends the command; nothing escapes.
std::optional<CommandFailure> flybackDesign(FieldStore& fields,
                                            const CommandContext& context) noexcept;

// Diameter of the strands of a bundle of x2 strands with the copper cross-section of x1 strands
// of diameter d1. Raises the arithmetic faults; a domain error goes to the sink.
double equivalentStrandDiameter(double x1, double d1, double x2, DomainErrorSink& domainErrors);

// Reads X1, D1, X2 and sets D2, under one guard; nothing escapes. A failure names the step of
// the strand equivalence that met it: 1 to 3 read X1, D1 and X2; 4.1 to 4.6 are the operations
// on the extended format (4.5 the division by x2); 5 rounds the argument of the square root to a
// double; 6 takes the root; 7 doubles it and rounds it to a double; 8 sets D2.
std::optional<CommandFailure> strandEquivalence(FieldStore& fields,
                                                const CommandContext& context) noexcept;

// Sets every field to "0", in clearing order. Unguarded: a failing store passes its error on.
void clearFields(FieldStore& fields);

}  // namespace quenvar
