// The three commands of the window, free of window code: the flyback design, the strand
// equivalence and the clearing of every field; and the table of their steps.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "quenvar/design_constants.h"
#include "quenvar/extended.h"
#include "quenvar/field_numbers.h"
#include "quenvar/fields.h"
#include "quenvar/named_table.h"
#include "quenvar/number_text.h"
#include "quenvar/square_root.h"

namespace quenvar {

// The commands, named as the window's buttons are.
enum class Command : std::uint8_t { zero, count, count2 };

struct CommandInfo {
    Command id;
    std::string_view name;
};

inline constexpr std::array<CommandInfo, 3> kCommands{{
    {Command::zero, "zero"},
    {Command::count, "count"},
    {Command::count2, "count2"},
}};

constexpr std::string_view nameOf(Command command) noexcept {
    return kCommands[static_cast<std::size_t>(command)].name;
}

// The command of a name, or none.
constexpr std::optional<Command> commandNamed(std::string_view name) noexcept {
    return idNamed(kCommands, name);
}

static_assert(listedInOrderOfIds(kCommands),
              "kCommands lists the commands in the order of their ids");

// Told of each domain error of a command's square roots, on the calculating thread, at the moment
// it happens, with the result whose formula met it; it may block (a message box) and the command
// waits.
class DomainErrorSink {
  public:
    virtual void domainError(std::string_view message, Field result) = 0;

  protected:
    ~DomainErrorSink() = default;
};

// Writes each message as a line on standard error.
class StandardErrorSink final : public DomainErrorSink {
  public:
    void domainError(std::string_view message, Field result) override;
};

// What a command takes from the front end that runs it.
struct CommandContext {
    DomainErrorSink& domainErrors;
    char separator = kDefaultSeparator;  // of every text that the command reads and writes
    // Where given, the run leaves in it what it knew of its fields' numbers when it ended.
    FieldNumbers* numbers = nullptr;
};

// Where a guarded command ended early and why. The window discards it; the command line reports it.
struct CommandFailure {
    int step;             // 1-based step of the command
    Field field;          // the field that the command or its step would have set
    std::string message;  // the message of the error that ended it
    int subStep = 0;      // 1-based part of a step that has numbered parts, else 0
    // The field whose text was being read when the error came (a text that is no number, or a
    // number beyond a double's range); none for an error of the arithmetic.
    std::optional<Field> unreadField;
};

// One run of a command over the fields, which its steps read and write (commands.cpp).
class Press;

// The steps' own computations: each reads its operands from the fields and gives its result in
// the extended format, which the command then rounds and sets.
namespace steps {
Extended minimumDcVoltage(Press& press);
Extended maximumDcVoltage(Press& press);
Extended turnsRatio(Press& press);
Extended inputPower(Press& press);
Extended period(Press& press);
Extended primaryTurns(Press& press);
Extended primaryWireDiameter(Press& press);
Extended secondaryTurns(Press& press);
Extended secondaryWireDiameter(Press& press);
Extended primaryInductance(Press& press);
Extended equivalentStrand(Press& press);
}  // namespace steps

// A step of a computing command: the field that it sets, the function that computes it and its
// formula, bracketed as it is evaluated, with a "{}" for each constant in the order written.
struct Step {
    Command command;
    Field result;
    Extended (*compute)(Press&);
    std::string_view formula;
    std::array<const constants::Constant*, 5> constants;  // the rest null
};

// clang-format off
inline constexpr std::array<Step, 11> kSteps{{
    {Command::count, Field::DCVmin, steps::minimumDcVoltage,
     "DCVmin = ACVmin × {}", {&constants::kMinRectifiedPerAc}},
    {Command::count, Field::DCVmax, steps::maximumDcVoltage,
     "DCVmax = ACVmax × {}", {&constants::kPeakRectifiedPerAc}},
    {Command::count, Field::n, steps::turnsRatio,
     "n = (DCVmin ÷ (Vo + Vf)) × (Dmax ÷ ({} − Dmax))", {&constants::kOne}},
    {Command::count, Field::Pin, steps::inputPower,
     "Pin = (Vo × Io) ÷ efficiency", {}},
    {Command::count, Field::T, steps::period,
     "T = {} ÷ (f × {})", {&constants::kOne, &constants::kHertzPerKilohertz}},
    {Command::count, Field::Np, steps::primaryTurns,
     "Np = ({} × DCVmax) ÷ (((f × {}) × Bm) × Ae)",
     {&constants::kSquareCmPerSquareM, &constants::kFourHertzPerKilohertz}},
    {Command::count, Field::Dp, steps::primaryWireDiameter,
     "Dp = √a × {},  a = (Pin ÷ DCVmin) × {}",
     {&constants::kDiameterPerRootArea, &constants::kAreaPerAmpere}},
    {Command::count, Field::Ns, steps::secondaryTurns,
     "Ns = Np ÷ n", {}},
    {Command::count, Field::Ds, steps::secondaryWireDiameter,
     "Ds = √a × {},  a = Io × {}",
     {&constants::kDiameterPerRootArea, &constants::kAreaPerAmpere}},
    {Command::count, Field::Lp, steps::primaryInductance,
     "Lp = (((Q × Q) × T) × {}) ÷ ({} × Pin),  Q = ((DCVmin × n) × Vo) ÷ ((n × Vo) + DCVmin)",
     {&constants::kMillihenryPerHenry, &constants::kTwo}},
    {Command::count2, Field::D2, steps::equivalentStrand,
     "D2 = {} × √a,  a = (((((D1 × {}) × (D1 × {})) × π) × X1) ÷ X2) × (1/π),  π = {},  1/π = {}",
     {&constants::kTwo, &constants::kHalf, &constants::kHalf, &constants::kPiApprox,
      &constants::kInversePiApprox}},
}};
// clang-format on

// The steps of count come first: design step k is kSteps[k-1].
inline constexpr std::size_t kDesignStepCount = 10;

// The result of each design step, in the order of the steps: step k sets kDesignResults[k-1].
inline constexpr std::array<Field, kDesignStepCount> kDesignResults = [] {
    std::array<Field, kDesignStepCount> results{};
    for (std::size_t step = 0; step < kDesignStepCount; ++step)
        results[step] = kSteps[step].result;
    return results;
}();
// The strand equivalence's only result.
inline constexpr Field kStrandResult = kSteps[kDesignStepCount].result;

static_assert(
    [] {
        for (std::size_t step = 0; step < kSteps.size(); ++step) {
            const Command expected = step < kDesignStepCount ? Command::count : Command::count2;
            if (kSteps[step].command != expected) return false;
        }
        return true;
    }(),
    "kSteps holds the ten steps of count, then the one of count2");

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

// The command, or the step of count, that sets a field, as reports show it: "count step 3",
// "count2", "zero". The report module reads it back to learn which results a run computed.
std::string setterName(Command command, Field field);

// A step's formula with its constants written in, as the help and the reports show it.
std::string formulaText(const Step& step);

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

// Runs a command: the failure of a computing command, or none; clearing passes a failing store's
// error on.
std::optional<CommandFailure> runCommand(Command command, FieldStore& fields,
                                         const CommandContext& context);

}  // namespace quenvar
