#include "quenvar/commands.h"

#include <array>
#include <cstdint>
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

namespace {

const Extended kOne{1.0};
const Extended kTwo{2.0};
const Extended kHalf{0.5};
const Extended kMinRectifiedPerAc{constants::kMinRectifiedPerAc};
const Extended kPeakRectifiedPerAc{constants::kPeakRectifiedPerAc};
const Extended kAreaPerAmpere{constants::kAreaPerAmpere};
const Extended kDiameterPerRootArea{constants::kDiameterPerRootArea};
const Extended kHertzPerKilohertz{constants::kHertzPerKilohertz};
const Extended kFourHertzPerKilohertz{constants::kFourHertzPerKilohertz};
const Extended kSquareCmPerSquareM{constants::kSquareCmPerSquareM};
const Extended kMillihenryPerHenry{constants::kMillihenryPerHenry};
const Extended kPiApprox{constants::kPiApprox};
const Extended kInversePiApprox{constants::kInversePiApprox};

// One run of a command over the fields. A step reads its operands from the fields' texts. Within
// a run a field's number is worked out once: a given text does not change while the command runs,
// and a text that the run wrote is not read again, as writing it also gave what reading it gives
// (see writeNumber).
class Press {
  public:
    Press(FieldStore& fields, const CommandContext& context) : fields_(fields), context_(context) {}

    // A field's current value as a number, rounded to a double at once.
    Extended read(Field field) {
        const std::size_t index = indexOf(field);
        const std::uint32_t bit = std::uint32_t{1} << index;
        if ((numberKnown_ & bit) != 0) return Extended(number_[index]);
        ParseResult result{ParseStatus::malformed, Extended(0.0)};
        if ((written_ & bit) != 0) result = readBack_[index].value();
        // A text that reads as no number ("NAN") is read again, so that the failure names it.
        if (result.status != ParseStatus::ok) {
            result.value = StrToFloat(fields_.text(field), context_.separator);
        }
        number_[index] = toDouble(result.value);
        numberKnown_ |= bit;
        return Extended(number_[index]);
    }

    // Rounds a result to a double and sets its field's text, as the last action of a step.
    void write(Field field, Extended value) {
        char text[kMaxNumberTextSize];
        const WrittenNumber written = writeNumber(value.toDouble(), context_.separator, text);
        fields_.setText(field, std::string_view(text, written.size));
        const std::size_t index = indexOf(field);
        readBack_[index] = written.readBack;
        written_ |= std::uint32_t{1} << index;
        numberKnown_ &= ~(std::uint32_t{1} << index);
    }

    // The root of a result's formula; a domain error is told to the front end with the result.
    Extended squareRoot(double x, Field result) const {
        return quenvar::squareRoot(x, context_.domainErrors, result);
    }

  private:
    FieldStore& fields_;
    const CommandContext& context_;
    // What the run knows of each field besides its text, by the field's bit: that it wrote the
    // text, with what reading it back gives, or the field's number. The arrays are read only
    // where a bit says so and are not cleared: clearing them would cost as much as a step.
    static_assert(kFieldCount <= 32, "a bit for each field");
    std::uint32_t written_ = 0;
    std::uint32_t numberKnown_ = 0;
    std::array<ReadBack, kFieldCount> readBack_;
    std::array<double, kFieldCount> number_;
};

// The wire diameter for a current: the root of the copper area, its argument a double.
Extended wireDiameter(const Press& press, Extended current, Field result) {
    return press.squareRoot((current * kAreaPerAmpere).toDouble(), result) * kDiameterPerRootArea;
}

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

using DesignStep = Extended (*)(Press&);

// In the order of kDesignResults.
constexpr std::array<DesignStep, kDesignResults.size()> kDesignSteps{
    minimumDcVoltage,    maximumDcVoltage, turnsRatio,
    inputPower,          period,           primaryTurns,
    primaryWireDiameter, secondaryTurns,   secondaryWireDiameter,
    primaryInductance,
};

// Runs one guarded step: the field is set only once its text exists. Any failure is turned into
// a report, and the floating-point unit is put back into its working state.
template <typename Compute>
std::optional<CommandFailure> guarded(Press& press, int step, Field field,
                                      Compute compute) noexcept {
    std::string message;
    try {
        press.write(field, compute());
        return std::nullopt;
    } catch (const Exception& error) {
        message = error.message();  // whole: a field's text, and so its message, may hold a NUL
    } catch (const std::exception& error) {
        message = error.what();
    } catch (...) {
        message = "Unknown error";
    }
    establishFloatingPointSettings();
    return CommandFailure{step, field, std::move(message)};
}

}  // namespace

std::optional<CommandFailure> flybackDesign(FieldStore& fields,
                                            const CommandContext& context) noexcept {
    Press press(fields, context);
    for (std::size_t step = 0; step < kDesignSteps.size(); ++step) {
        auto failure = guarded(press, static_cast<int>(step + 1), kDesignResults[step],
                               [&press, step] { return kDesignSteps[step](press); });
        if (failure) return failure;
    }
    return std::nullopt;
}

namespace {

// Where the strand equivalence is, so that a failure can name its step; each operation marks
// its place before it runs, as a fault is raised before a result exists.
struct StrandStep {
    int step = 1;
    int subStep = 0;
    void at(int number, int part = 0) {
        step = number;
        subStep = part;
    }
};

double strandDiameter(double x1, double d1, double x2, DomainErrorSink& domainErrors,
                      StrandStep& where) {
    where.at(4, 1);
    const Extended half = Extended(d1) * kHalf;
    where.at(4, 2);
    Extended area = half * half;
    where.at(4, 3);
    area = area * kPiApprox;
    where.at(4, 4);
    area = area * Extended(x1);
    where.at(4, 5);
    area = area / Extended(x2);
    where.at(4, 6);
    area = area * kInversePiApprox;
    where.at(5);
    const double argument = area.toDouble();
    where.at(6);
    const Extended root = squareRoot(argument, domainErrors, kStrandResult);
    where.at(7);
    return (root * kTwo).toDouble();
}

}  // namespace

double equivalentStrandDiameter(double x1, double d1, double x2, DomainErrorSink& domainErrors) {
    StrandStep where;
    return strandDiameter(x1, d1, x2, domainErrors, where);
}

std::optional<CommandFailure> strandEquivalence(FieldStore& fields,
                                                const CommandContext& context) noexcept {
    Press press(fields, context);
    StrandStep where;
    std::optional<CommandFailure> failure = guarded(press, 1, kStrandResult, [&] {
        const double x1 = press.read(Field::X1).toDouble();
        where.at(2);
        const double d1 = press.read(Field::D1).toDouble();
        where.at(3);
        const double x2 = press.read(Field::X2).toDouble();
        const double r = strandDiameter(x1, d1, x2, context.domainErrors, where);
        where.at(8);
        return Extended(r);
    });
    if (failure) {
        failure->step = where.step;
        failure->subStep = where.subStep;
    }
    return failure;
}

void clearFields(FieldStore& fields) {
    for (const FieldInfo& field : kFields)
        fields.setText(field.id, "0");
}

}  // namespace quenvar
