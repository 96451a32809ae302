#include "quenvar/commands.h"

#include <array>
#include <exception>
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

// A field's current text as a number, rounded to a double at once.
Extended read(const FieldStore& fields, std::string_view name) {
    return Extended(toDouble(StrToFloat(fields.text(name))));
}

// The wire diameter for a current: the root of the copper area, its argument a double.
Extended wireDiameter(Extended current) {
    return squareRoot((current * kAreaPerAmpere).toDouble()) * kDiameterPerRootArea;
}

Extended minimumDcVoltage(const FieldStore& fields) {
    return read(fields, "ACVmin") * kMinRectifiedPerAc;
}

Extended maximumDcVoltage(const FieldStore& fields) {
    return read(fields, "ACVmax") * kPeakRectifiedPerAc;
}

Extended turnsRatio(const FieldStore& fields) {
    const Extended dcvMin = read(fields, "DCVmin");
    const Extended vo = read(fields, "Vo");
    const Extended vf = read(fields, "Vf");
    const Extended dMax = read(fields, "Dmax");
    const Extended voltageRatio = dcvMin / (vo + vf);  // before the duty ratio, as written
    return voltageRatio * (dMax / (kOne - dMax));
}

Extended inputPower(const FieldStore& fields) {
    const Extended vo = read(fields, "Vo");
    const Extended io = read(fields, "Io");
    const Extended efficiency = read(fields, "efficiency");
    return (vo * io) / efficiency;
}

Extended period(const FieldStore& fields) {
    return kOne / (read(fields, "f") * kHertzPerKilohertz);
}

Extended primaryTurns(const FieldStore& fields) {
    const Extended dcvMax = read(fields, "DCVmax");
    const Extended f = read(fields, "f");
    const Extended bm = read(fields, "Bm");
    const Extended ae = read(fields, "Ae");
    return (kSquareCmPerSquareM * dcvMax) / (((f * kFourHertzPerKilohertz) * bm) * ae);
}

Extended primaryWireDiameter(const FieldStore& fields) {
    const Extended pin = read(fields, "Pin");
    const Extended dcvMin = read(fields, "DCVmin");
    return wireDiameter(pin / dcvMin);
}

Extended secondaryTurns(const FieldStore& fields) {
    const Extended np = read(fields, "Np");
    const Extended n = read(fields, "n");
    return np / n;
}

Extended secondaryWireDiameter(const FieldStore& fields) {
    return wireDiameter(read(fields, "Io"));
}

Extended primaryInductance(const FieldStore& fields) {
    const Extended dcvMin = read(fields, "DCVmin");
    const Extended n = read(fields, "n");
    const Extended vo = read(fields, "Vo");
    const Extended t = read(fields, "T");
    const Extended pin = read(fields, "Pin");
    // Q is the voltage across the primary while it stores energy, kept in the extended format.
    const Extended q = ((dcvMin * n) * vo) / ((n * vo) + dcvMin);
    return (((q * q) * t) * kMillihenryPerHenry) / (kTwo * pin);
}

struct DesignStep {
    std::string_view field;
    Extended (*compute)(const FieldStore&);
};

constexpr std::array<DesignStep, 10> kDesignSteps{{
    {"DCVmin", minimumDcVoltage},
    {"DCVmax", maximumDcVoltage},
    {"n", turnsRatio},
    {"Pin", inputPower},
    {"T", period},
    {"Np", primaryTurns},
    {"Dp", primaryWireDiameter},
    {"Ns", secondaryTurns},
    {"Ds", secondaryWireDiameter},
    {"Lp", primaryInductance},
}};

// Runs one guarded step: the field is set only once its text exists. Any failure is turned into
// a report, and the floating-point unit is put back into its working state.
template <typename Compute>
std::optional<CommandFailure> guarded(FieldStore& fields, int step, std::string_view field,
                                      Compute compute) noexcept {
    std::string message;
    try {
        const std::string text = FloatToStr(compute().toDouble());
        fields.setText(field, text);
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

std::optional<CommandFailure> flybackDesign(FieldStore& fields) noexcept {
    int number = 1;
    for (const DesignStep& step : kDesignSteps) {
        auto failure = guarded(fields, number++, step.field,
                               [&fields, &step] { return step.compute(fields); });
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

double strandDiameter(double x1, double d1, double x2, StrandStep& where) {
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
    const Extended root = squareRoot(argument);
    where.at(7);
    return (root * kTwo).toDouble();
}

}  // namespace

double equivalentStrandDiameter(double x1, double d1, double x2) {
    StrandStep where;
    return strandDiameter(x1, d1, x2, where);
}

std::optional<CommandFailure> strandEquivalence(FieldStore& fields) noexcept {
    StrandStep where;
    std::optional<CommandFailure> failure = guarded(fields, 1, "D2", [&fields, &where] {
        const double x1 = read(fields, "X1").toDouble();
        where.at(2);
        const double d1 = read(fields, "D1").toDouble();
        where.at(3);
        const double x2 = read(fields, "X2").toDouble();
        const double r = strandDiameter(x1, d1, x2, where);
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
        fields.setText(field.name, "0");
}

}  // namespace quenvar
