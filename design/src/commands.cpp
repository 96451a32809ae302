#include "quenvar/commands.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <optional>
#include <string_view>
#include <utility>

#include "quenvar/design_constants.h"
#include "quenvar/errors.h"
#include "quenvar/extended.h"
#include "quenvar/number_text.h"
#include "quenvar/square_root.h"

namespace quenvar {

void StandardErrorSink::domainError(std::string_view message, Field /*result*/) {
    std::fwrite(message.data(), 1, message.size(), stderr);
    std::fputc('\n', stderr);
}

namespace {

// The square root's domain errors, each told to the command's sink with the result it belongs to.
class ResultRootSink final : public RootDomainSink {
  public:
    ResultRootSink(DomainErrorSink& sink, Field result) : sink_(sink), result_(result) {}
    void domainError(std::string_view message) override { sink_.domainError(message, result_); }

  private:
    DomainErrorSink& sink_;
    Field result_;
};

// The root of a result's formula; a domain error is told to the sink with the result.
Extended rootFor(double x, DomainErrorSink& sink, Field result) {
    ResultRootSink rootSink(sink, result);
    return squareRoot(x, rootSink);
}

const Extended kOne{constants::kOne.value};
const Extended kTwo{constants::kTwo.value};
const Extended kHalf{constants::kHalf.value};
const Extended kMinRectifiedPerAc{constants::kMinRectifiedPerAc.value};
const Extended kPeakRectifiedPerAc{constants::kPeakRectifiedPerAc.value};
const Extended kAreaPerAmpere{constants::kAreaPerAmpere.value};
const Extended kDiameterPerRootArea{constants::kDiameterPerRootArea.value};
const Extended kHertzPerKilohertz{constants::kHertzPerKilohertz.value};
const Extended kFourHertzPerKilohertz{constants::kFourHertzPerKilohertz.value};
const Extended kSquareCmPerSquareM{constants::kSquareCmPerSquareM.value};
const Extended kMillihenryPerHenry{constants::kMillihenryPerHenry.value};
const Extended kPiApprox{constants::kPiApprox.value};
const Extended kInversePiApprox{constants::kInversePiApprox.value};

}  // namespace

// One run of a command over the fields. A step reads its operands from the fields' texts. Within
// a run a field's number is worked out once: a given text does not change while the command runs,
// and a text that the run wrote is not read again, as writing it also gave what reading it gives
// (see writeNumber). What the run knows of the numbers goes where the context says, else into
// the press's own.
class Press {
  public:
    Press(FieldStore& fields, const CommandContext& context)
        : fields_(fields),
          context_(context),
          numbers_(context.numbers != nullptr ? *context.numbers : own_.emplace()) {
        numbers_.forget();
    }

    // A field's current value as a number, rounded to a double at once.
    Extended read(Field field) {
        if (const double* known = numbers_.read(field)) return Extended(*known);
        unread_ = field;  // until its text has been read and rounded to a double
        ParseResult result{ParseStatus::malformed, Extended(0.0)};
        if (const ReadBack* written = numbers_.written(field)) result = written->value();
        // A text that reads as no number ("NAN") is read again, so that the failure names it.
        if (result.status != ParseStatus::ok) {
            result.value = StrToFloat(fields_.text(field), context_.separator);
        }
        const double number = toDouble(result.value);
        unread_.reset();
        numbers_.setRead(field, number);
        return Extended(number);
    }

    // Rounds a result to a double and sets its field's text, as the last action of a step.
    void write(Field field, Extended value) {
        char text[kMaxNumberTextSize];
        const WrittenNumber written = writeNumber(value.toDouble(), context_.separator, text);
        fields_.setText(field, std::string_view(text, written.size));
        numbers_.setWritten(field, written.readBack);
    }

    // The root of a result's formula; a domain error is told to the front end with the result.
    Extended squareRoot(double x, Field result) const {
        return rootFor(x, context_.domainErrors, result);
    }
    DomainErrorSink& domainErrors() const { return context_.domainErrors; }

    // Where a step with numbered parts is, so that a failure can name its part; each operation
    // marks its place before it runs, as a fault is raised before a result exists.
    void at(int step, int part = 0) {
        step_ = step;
        part_ = part;
    }
    int step() const { return step_; }
    int part() const { return part_; }
    // The field whose text was being read when an error ended the step, if any.
    std::optional<Field> unread() const { return unread_; }

  private:
    FieldStore& fields_;
    const CommandContext& context_;
    std::optional<FieldNumbers> own_;  // made only where the context brings none
    FieldNumbers& numbers_;
    int step_ = 1;
    int part_ = 0;
    std::optional<Field> unread_;
};

namespace {

// The wire diameter for a current: the root of the copper area, its argument a double.
Extended wireDiameter(const Press& press, Extended current, Field result) {
    return press.squareRoot((current * kAreaPerAmpere).toDouble(), result) * kDiameterPerRootArea;
}

}  // namespace

namespace steps {

Extended minimumDcVoltage(Press& press) {
    return press.read(Field::ACVmin) * kMinRectifiedPerAc;
}

Extended maximumDcVoltage(Press& press) {
    return press.read(Field::ACVmax) * kPeakRectifiedPerAc;
}

Extended turnsRatio(Press& press) {
    const Extended dcvMin = press.read(Field::DCVmin);
    const Extended vo = press.read(Field::Vo);
    const Extended vf = press.read(Field::Vf);
    const Extended dMax = press.read(Field::Dmax);
    const Extended voltageRatio = dcvMin / (vo + vf);  // before the duty ratio, as written
    return voltageRatio * (dMax / (kOne - dMax));
}

Extended inputPower(Press& press) {
    const Extended vo = press.read(Field::Vo);
    const Extended io = press.read(Field::Io);
    const Extended efficiency = press.read(Field::efficiency);
    return (vo * io) / efficiency;
}

Extended period(Press& press) {
    return kOne / (press.read(Field::f) * kHertzPerKilohertz);
}

Extended primaryTurns(Press& press) {
    const Extended dcvMax = press.read(Field::DCVmax);
    const Extended f = press.read(Field::f);
    const Extended bm = press.read(Field::Bm);
    const Extended ae = press.read(Field::Ae);
    return (kSquareCmPerSquareM * dcvMax) / (((f * kFourHertzPerKilohertz) * bm) * ae);
}

Extended primaryWireDiameter(Press& press) {
    const Extended pin = press.read(Field::Pin);
    const Extended dcvMin = press.read(Field::DCVmin);
    return wireDiameter(press, pin / dcvMin, Field::Dp);
}

Extended secondaryTurns(Press& press) {
    const Extended np = press.read(Field::Np);
    const Extended n = press.read(Field::n);
    return np / n;
}

Extended secondaryWireDiameter(Press& press) {
    return wireDiameter(press, press.read(Field::Io), Field::Ds);
}

Extended primaryInductance(Press& press) {
    const Extended dcvMin = press.read(Field::DCVmin);
    const Extended n = press.read(Field::n);
    const Extended vo = press.read(Field::Vo);
    const Extended t = press.read(Field::T);
    const Extended pin = press.read(Field::Pin);
    // Q is the voltage across the primary while it stores energy, kept in the extended format.
    const Extended q = ((dcvMin * n) * vo) / ((n * vo) + dcvMin);
    return (((q * q) * t) * kMillihenryPerHenry) / (kTwo * pin);
}

}  // namespace steps

namespace {

// The strand equivalence's arithmetic after its three reads, each operation marking its part.
double strandDiameter(double x1, double d1, double x2, DomainErrorSink& domainErrors,
                      Press* where) {
    const auto at = [where](int step, int part = 0) {
        if (where != nullptr) where->at(step, part);
    };
    at(4, 1);
    const Extended half = Extended(d1) * kHalf;
    at(4, 2);
    Extended area = half * half;
    at(4, 3);
    area = area * kPiApprox;
    at(4, 4);
    area = area * Extended(x1);
    at(4, 5);
    area = area / Extended(x2);
    at(4, 6);
    area = area * kInversePiApprox;
    at(5);
    const double argument = area.toDouble();
    at(6);
    const Extended root = rootFor(argument, domainErrors, kStrandResult);
    at(7);
    return (root * kTwo).toDouble();
}

}  // namespace

namespace steps {

Extended equivalentStrand(Press& press) {
    const double x1 = press.read(Field::X1).toDouble();
    press.at(2);
    const double d1 = press.read(Field::D1).toDouble();
    press.at(3);
    const double x2 = press.read(Field::X2).toDouble();
    const double diameter = strandDiameter(x1, d1, x2, press.domainErrors(), &press);
    press.at(8);
    return Extended(diameter);
}

}  // namespace steps

namespace {

// Runs one guarded step: the field is set only once its text exists. Any failure is turned into
// a report, and the floating-point unit is put back into its working state.
std::optional<CommandFailure> guarded(Press& press, int step, const Step& row) noexcept {
    std::string message;
    try {
        press.write(row.result, row.compute(press));
        return std::nullopt;
    } catch (const Exception& error) {
        message = error.message();  // whole: a field's text, and so its message, may hold a NUL
    } catch (const std::exception& error) {
        message = error.what();
    } catch (...) {
        message = "Unknown error";
    }
    establishFloatingPointSettings();
    return CommandFailure{step, row.result, std::move(message), 0, press.unread()};
}

}  // namespace

std::string setterName(Command command, Field field) {
    if (command != Command::count) return std::string(nameOf(command));
    return std::string(nameOf(command)) + " step " + std::to_string(designStepOf(field));
}

std::string formulaText(const Step& step) {
    std::string text;
    std::size_t constant = 0;
    std::size_t from = 0;
    // A "{}" without its constant stays as it is, for the test of the formulas to show.
    for (std::size_t at = step.formula.find("{}"); at != std::string_view::npos;
         at = step.formula.find("{}", from)) {
        const bool known = constant < step.constants.size() && step.constants[constant] != nullptr;
        text.append(step.formula.substr(from, at - from));
        text.append(known ? step.constants[constant++]->written : "{}");
        from = at + 2;
    }
    text.append(step.formula.substr(from));
    return text;
}

std::optional<CommandFailure> flybackDesign(FieldStore& fields,
                                            const CommandContext& context) noexcept {
    Press press(fields, context);
    for (std::size_t step = 0; step < kDesignStepCount; ++step) {
        auto failure = guarded(press, static_cast<int>(step + 1), kSteps[step]);
        if (failure) return failure;
    }
    return std::nullopt;
}

double equivalentStrandDiameter(double x1, double d1, double x2, DomainErrorSink& domainErrors) {
    return strandDiameter(x1, d1, x2, domainErrors, nullptr);
}

std::optional<CommandFailure> strandEquivalence(FieldStore& fields,
                                                const CommandContext& context) noexcept {
    Press press(fields, context);
    std::optional<CommandFailure> failure = guarded(press, 1, kSteps[kDesignStepCount]);
    if (failure) {
        failure->step = press.step();
        failure->subStep = press.part();
    }
    return failure;
}

void clearFields(FieldStore& fields) {
    for (const FieldInfo& field : kFields)
        fields.setText(field.id, "0");
}

std::optional<CommandFailure> runCommand(Command command, FieldStore& fields,
                                         const CommandContext& context) {
    switch (command) {
        case Command::zero:
            clearFields(fields);
            return std::nullopt;
        case Command::count:
            return flybackDesign(fields, context);
        case Command::count2:
            return strandEquivalence(fields, context);
    }
    return std::nullopt;
}

}  // namespace quenvar
