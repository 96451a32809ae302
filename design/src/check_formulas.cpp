// The formulas of the design checks, in the order and notation of their rows in kChecks. Each reads
// its inputs first, in the order the formula names them, so that the first input that is not a
// number is the one reported; then evaluates the formula as it is written. Built with
// -ffp-contract=off: no multiply-add may fuse, so every platform gets the same doubles.
#include "check_formulas.h"

#include <array>
#include <optional>

#include "check_inputs.h"
#include "quenvar/check_constants.h"
#include "quenvar/checks.h"
#include "quenvar/core_loss.h"
#include "quenvar/cores.h"
#include "quenvar/winding_loss.h"
#include "quenvar/wire_tables.h"

namespace quenvar {

namespace {

// The constants of the notation (check_constants.h), and the powers of ten of the formulas.
constexpr double kPi = constants::kPi.value;
constexpr double kHertzPerKilohertz = constants::kHertzPerKilohertz.value;
constexpr double kHenryPerMillihenry = constants::kHenryPerMillihenry.value;
constexpr double kSquareMetrePerSquareCentimetre = constants::kSquareMetrePerSquareCentimetre.value;
constexpr double kMagneticConstant = constants::kMagneticConstant.value;
constexpr double kCopperResistivityAt20 = constants::kCopperResistivityAt20.value;
constexpr double kCopperTemperatureCoefficient = constants::kCopperTemperatureCoefficient.value;
constexpr double kCopperReferenceTemperature = constants::kCopperReferenceTemperature.value;
// AL is lp in mH times this over turns squared, in nH per turn squared: 0.5 mH on 50 turns gives
// 0.5·1e6/2500 = 200.
constexpr double kNanohenryPerMillihenry = 1e6;
constexpr double kHenryPerNanohenry = 1e-9;
constexpr double kSquareMillimetrePerSquareCentimetre = 100;
constexpr double kMetrePerCentimetre = 1e-2;
constexpr double kMetrePerMillimetre = 1e-3;
// Also serves as henry to millihenry in proposedInductance, so its value carries more than
// lengths.
constexpr double kMillimetrePerMetre = 1000;
constexpr double kMicrosecondPerSecond = 1e6;
constexpr double kMillimetrePerCentimetre = 10;
constexpr double kSquareMillimetrePerSquareMetre = 1e6;
constexpr double kCubicMetrePerCubicCentimetre = 1e-6;
// Maniktala, Switching Power Supplies A–Z, p. 155: Rth = 53·Ve^−0.54 K/W with Ve in cm³.
constexpr double kManiktalaFactor = 53;
// The negative exponent makes a larger core cooler: 10 cm³ gives 53·0.288, about 15.3 K/W.
constexpr double kManiktalaExponent = -0.54;
// Newton's steps for the fringed gap: it converges in four or five; the rest is a bound.
constexpr int kMostGapSteps = 50;

// The names of the notation, each read where a formula uses it.
Real switchingFrequency(CheckInputs& in) {  // fs
    // The field is in kHz and the formulas work in Hz: 65 becomes 65000.
    return in.field(Field::f) * kHertzPerKilohertz;
}
Real primaryInductanceInHenry(CheckInputs& in) {  // Lh
    return in.field(Field::Lp) * kHenryPerMillihenry;
}
Real coreAreaInSquareMetres(CheckInputs& in) {  // Aem
    return in.field(Field::Ae) * kSquareMetrePerSquareCentimetre;
}
// Linear in temperature: at the reference temperature the bracket is 1 and the result is the
// tabled resistivity. The result is in Ω·m, so lengths and areas combined with it must be in
// metres.
Real copperResistivity(CheckInputs& in) {  // ρ(Tcu)
    const Real tcu = in.parameter(Parameter::Tcu);
    return kCopperResistivityAt20 *
           (1 + kCopperTemperatureCoefficient * (tcu - kCopperReferenceTemperature));
}

// π·d²/4, the copper area of a round wire.
Real wireArea(Real diameter) {
    // The area comes in the square of the diameter's unit. The current densities pass mm and get
    // mm²; the loss formulas convert to metres before the call, because the conversion has to be
    // squared too.
    return kPi * (diameter * diameter) / 4;
}

// Compares the fraction with 0.5 instead of taking floor(x + 0.5), where the addition itself can
// round up: the double just below 0.5 would become 1. Here 52.5 gives 53 and 52.4 gives 52.
Real roundedHalfUp(Real x) {
    const Real whole = floor(x);
    return x.value() - whole.value() >= 0.5 ? whole + 1 : whole;
}

// The wire table takes a plain double, so a diameter that is not ok is handed back before value()
// is used. An empty answer means that no listed diameter is large enough, and becomes its own
// fault.
double iecAtOrAbove(CheckInputs& in, Field diameterField) {
    const Real diameter = in.field(diameterField);
    if (!diameter.ok()) return in.value(diameter);
    const std::optional<double> nominal = wire::iecAtOrAbove(diameter.value());
    return in.value(nominal ? Real(*nominal) : Real::failed(Fault::aboveIecDiameters));
}

// Same shape as iecAtOrAbove, but the result is a gauge number, not a diameter. AWG numbers fall
// as wires get thicker, so the thinnest sufficient wire is the one with the highest number.
double awgAtOrAbove(CheckInputs& in, Field diameterField) {
    const Real diameter = in.field(diameterField);
    if (!diameter.ok()) return in.value(diameter);
    const std::optional<std::size_t> gauge = wire::thinnestAwgAtOrAbove(diameter.value());
    return in.value(gauge ? Real(static_cast<double>(*gauge))
                          : Real::failed(Fault::aboveAwgGauges));
}

// irms/jmax is the copper area needed; divided by the area of one strand and rounded up, it gives
// the count. 2 A at 5 A/mm² needs 0.4 mm²; strands of 0.1 mm have 0.00785 mm², so 50.9 becomes 51.
double litzStrands(CheckInputs& in, Check rmsCurrent) {
    const Real irms = in.check(rmsCurrent);
    const Real jmax = in.parameter(Parameter::Jmax);
    const Real strand = in.check(Check::litz_d);
    return in.value(ceil(irms / jmax / wireArea(strand)));
}

// The given conditions, read as they are typed.
double efficiencyTyped(CheckInputs& in) {
    return in.value(in.field(Field::efficiency));
}
// Returns kHz as typed, whereas the formulas go through switchingFrequency and get Hz.
double frequencyTyped(CheckInputs& in) {
    return in.value(in.field(Field::f));
}
double coreAreaTyped(CheckInputs& in) {
    return in.value(in.field(Field::Ae));
}
// The area comes from the core table by the chosen index, not from the Ae field; with no core
// chosen there is nothing to index, and the check reports a missing input.
double chosenCoreArea(CheckInputs& in) {
    const std::optional<std::size_t> core = in.core();
    if (!core) return in.value(Real::failed(Fault::missingInput));
    return in.value(coreAreaInSquareCentimetres(cores::kCores[*core]));
}
// The value is the typed Ae, not the table's. The chosen core decides merely whether there is a
// value at all.
double coreAreaAsTheChosenCores(CheckInputs& in) {
    if (!in.core()) return in.value(Real::failed(Fault::missingInput));
    return in.value(in.field(Field::Ae));
}
double fluxDensityTyped(CheckInputs& in) {
    return in.value(in.field(Field::Bm));
}
double dutyLimitTyped(CheckInputs& in) {
    return in.value(in.field(Field::Dmax));
}
double lowestAcInputTyped(CheckInputs& in) {
    return in.value(in.field(Field::ACVmin));
}
double highestAcInputTyped(CheckInputs& in) {
    return in.value(in.field(Field::ACVmax));
}
double outputVoltageTyped(CheckInputs& in) {
    return in.value(in.field(Field::Vo));
}
double outputCurrentTyped(CheckInputs& in) {
    return in.value(in.field(Field::Io));
}
double diodeDropTyped(CheckInputs& in) {
    return in.value(in.field(Field::Vf));
}

// Volt-second balance at the lowest input, with n·Vo as the reflected voltage. For n = 10, Vo = 12
// and DCVmin = 120 it is 120/(120 + 120) = 0.5. Vf does not enter here; reflectedVoltage includes
// it.
double dutyCycle(CheckInputs& in) {
    const Real n = in.field(Field::n);
    const Real vo = in.field(Field::Vo);
    const Real dcvMin = in.field(Field::DCVmin);
    return in.value(n * vo / (n * vo + dcvMin));
}

// A triangular current that starts at zero has the mean Ipk·D/2 over a period, and DCVmin times
// that mean is Pin. Solved for the peak, 60 W at 120 V and D = 0.5 gives 2·60/60 = 2 A.
double primaryPeakCurrent(CheckInputs& in) {
    const Real pin = in.field(Field::Pin);
    const Real dcvMin = in.field(Field::DCVmin);
    const Real d = in.check(Check::D);
    return in.value(2 * pin / (dcvMin * d));
}

// RMS of a triangle that fills the share D of the period: 2 A at D = 0.5 gives 2·√(0.5/3), about
// 0.82 A.
double primaryRmsCurrent(CheckInputs& in) {
    const Real ipk = in.check(Check::Ipk);
    const Real d = in.check(Check::D);
    return in.value(ipk * sqrt(d / 3));
}

double secondaryPeakCurrent(CheckInputs& in) {
    const Real n = in.field(Field::n);
    const Real ipk = in.check(Check::Ipk);
    return in.value(n * ipk);
}

// The same triangle rule for the falling current, taken to last the whole rest of the period, 1 −
// D.
double secondaryRmsCurrent(CheckInputs& in) {
    const Real ispk = in.check(Check::Ispk);
    const Real d = in.check(Check::D);
    return in.value(ispk * sqrt((1 - d) / 3));
}

// The secondary's voltage while the diode conducts, seen from the primary: 10·(12 + 0.8) = 128 V.
// The drain voltage, the continuous duty cycle and the conduction mode build on it.
double reflectedVoltage(CheckInputs& in) {
    const Real n = in.field(Field::n);
    const Real vo = in.field(Field::Vo);
    const Real vf = in.field(Field::Vf);
    return in.value(n * (vo + vf));
}

// The peak of the rectified sine, without any ripple or bridge drop: 264 V AC gives about 373 V.
double highestDcInput(CheckInputs& in) {
    const Real acvMax = in.field(Field::ACVmax);
    return in.value(sqrt(Real(2)) * acvMax);
}

// kspike is a fraction of Vor, not of the whole voltage: with Vor = 128 V and kspike = 0.3 the
// spike adds 38.4 V to the input and the reflected voltage.
double drainVoltage(CheckInputs& in) {
    const Real dcvMax = in.check(Check::DCVhigh);
    const Real vor = in.check(Check::Vor);
    const Real kspike = in.parameter(Parameter::kspike);
    return in.value(dcvMax + vor * (1 + kspike));
}

// While the switch conducts, the diode blocks the output plus the input scaled down by the turns
// ratio: 12 + 373/10 is about 49 V.
double diodeReverseVoltage(CheckInputs& in) {
    const Real vo = in.field(Field::Vo);
    const Real dcvMax = in.check(Check::DCVhigh);
    const Real n = in.field(Field::n);
    return in.value(vo + dcvMax / n);
}

// Uses the limit current Ilim rather than the working peak, so it is the flux at the current
// limit. With 0.5 mH, 3 A, 50 turns and 1 cm² it is 1.5e-3/(50·1e-4) = 0.3 T.
double peakFluxDensity(CheckInputs& in) {
    const Real lh = primaryInductanceInHenry(in);
    const Real ilim = in.parameter(Parameter::Ilim);
    const Real np = in.field(Field::Np);
    const Real aem = coreAreaInSquareMetres(in);
    return in.value(lh * ilim / (np * aem));
}

double inductanceFactor(CheckInputs& in) {
    const Real lp = in.field(Field::Lp);
    const Real np = in.field(Field::Np);
    return in.value(lp * kNanohenryPerMillihenry / (np * np));
}

// μ0·Aem·(N²/L − 1/(AL0·10⁻⁹))·1000 from N²/L, the AL0 term only when known.
Real gapFor(CheckInputs& in, Real aem, Real turnsSquaredPerHenry) {
    // N²/L is the total reluctance the winding needs, and 1/AL0 the part the ungapped core already
    // supplies; the gap provides the rest. For 50 turns, 0.5 mH and 1 cm² the total is 5e6, a gap
    // of 0.628 mm; AL0 = 2500 nH takes off 4e5 and leaves 0.578 mm.
    Real reluctance = turnsSquaredPerHenry;
    // AL0 is optional: asking known() first lets the formula go on without it. Leaving out the
    // term treats the core as having no reluctance.
    if (in.known(Parameter::AL0)) {
        const Real al0 = in.parameter(Parameter::AL0);
        reluctance = reluctance - 1 / (al0 * kHenryPerNanohenry);
    }
    // The result is in mm. It is not clamped: it turns negative when the core alone has more
    // reluctance than the winding needs.
    return kMagneticConstant * aem * reluctance * kMillimetrePerMetre;
}

double airGap(CheckInputs& in) {
    const Real aem = coreAreaInSquareMetres(in);
    const Real np = in.field(Field::Np);
    const Real lh = primaryInductanceInHenry(in);
    return in.value(gapFor(in, aem, np * np / lh));
}

// δ = √(ρ/(π·f·μ0)), in mm. It varies with 1/√f, so four times the frequency halves it. The wire
// ratios, the litz strand and the AC losses all depend on this check.
double skinDepth(CheckInputs& in) {
    const Real rho = copperResistivity(in);
    const Real fs = switchingFrequency(in);
    return in.value(sqrt(rho / (kPi * fs * kMagneticConstant)) * kMillimetrePerMetre);
}

// Both lengths are in mm. A ratio of 2 means that the radius is one skin depth.
double primarySkinDepths(CheckInputs& in) {
    const Real dp = in.field(Field::Dp);
    const Real delta = in.check(Check::delta);
    return in.value(dp / delta);
}

double secondarySkinDepths(CheckInputs& in) {
    const Real ds = in.field(Field::Ds);
    const Real delta = in.check(Check::delta);
    return in.value(ds / delta);
}

double primaryCurrentDensity(CheckInputs& in) {
    const Real iprms = in.check(Check::Iprms);
    const Real dp = in.field(Field::Dp);
    return in.value(iprms / wireArea(dp));
}

double secondaryCurrentDensity(CheckInputs& in) {
    const Real isrms = in.check(Check::Isrms);
    const Real ds = in.field(Field::Ds);
    return in.value(isrms / wireArea(ds));
}

double primaryIecDiameter(CheckInputs& in) {
    return iecAtOrAbove(in, Field::Dp);
}
double secondaryIecDiameter(CheckInputs& in) {
    return iecAtOrAbove(in, Field::Ds);
}
double primaryAwgGauge(CheckInputs& in) {
    return awgAtOrAbove(in, Field::Dp);
}
double secondaryAwgGauge(CheckInputs& in) {
    return awgAtOrAbove(in, Field::Ds);
}

// Rounds down, unlike the other IEC choices: a strand must not be thicker than one skin depth, so
// the fault here is for a depth below the thinnest listed diameter.
double litzStrandDiameter(CheckInputs& in) {
    const Real delta = in.check(Check::delta);
    if (!delta.ok()) return in.value(delta);
    const std::optional<double> strand = wire::iecAtOrBelow(delta.value());
    return in.value(strand ? Real(*strand) : Real::failed(Fault::belowIecDiameters));
}

double primaryLitzStrands(CheckInputs& in) {
    return litzStrands(in, Check::Iprms);
}
double secondaryLitzStrands(CheckInputs& in) {
    return litzStrands(in, Check::Isrms);
}

// From the energy stored per period, Pin = (V·D)²/(2·L·f), for a current that starts at zero. With
// 0.5 mH, 65 kHz and 60 W the root is √3900 = 62.4 V; over 373 V that is D = 0.167.
double highLineDutyCycle(CheckInputs& in) {
    const Real lh = primaryInductanceInHenry(in);
    const Real fs = switchingFrequency(in);
    const Real pin = in.field(Field::Pin);
    const Real dcvMax = in.check(Check::DCVhigh);
    return in.value(sqrt(2 * lh * fs * pin) / dcvMax);
}

// D/f is in seconds and is given in µs: 0.167 at 65 kHz is about 2.6 µs.
double shortestOnTime(CheckInputs& in) {
    const Real dhigh = in.check(Check::Dhigh);
    const Real fs = switchingFrequency(in);
    return in.value(dhigh / fs * kMicrosecondPerSecond);
}

// Bare round copper over the window area, with π/4 taken out of both sums. 50 turns of 0.5 mm and
// 5 of 1 mm give 17.5·π/4 = 13.7 mm²; in 1 cm², which is 100 mm², that fills 0.137.
double windowFill(CheckInputs& in) {
    const Real np = in.field(Field::Np);
    const Real dp = in.field(Field::Dp);
    const Real ns = in.field(Field::Ns);
    const Real ds = in.field(Field::Ds);
    const Real aw = in.parameter(Parameter::Aw);
    return in.value((np * (dp * dp) + ns * (ds * ds)) * (kPi / 4) /
                    (aw * kSquareMillimetrePerSquareCentimetre));
}

// The DC resistance of both windings at their RMS currents; skin and proximity effects do not
// enter. One mean turn length serves both windings, which is why ρ·MLT can stand outside the sum.
double copperLoss(CheckInputs& in) {
    const Real rho = copperResistivity(in);
    const Real mlt = in.parameter(Parameter::MLT);
    const Real np = in.field(Field::Np);
    const Real iprms = in.check(Check::Iprms);
    const Real dp = in.field(Field::Dp);
    const Real ns = in.field(Field::Ns);
    const Real isrms = in.check(Check::Isrms);
    const Real ds = in.field(Field::Ds);
    const Real primary = np * (iprms * iprms) / wireArea(dp * kMetrePerMillimetre);
    const Real secondary = ns * (isrms * isrms) / wireArea(ds * kMetrePerMillimetre);
    return in.value(rho * mlt * kMetrePerCentimetre * (primary + secondary));
}

double wholeSecondaryTurns(CheckInputs& in) {
    return in.value(ceil(in.field(Field::Ns)));
}

double wholePrimaryTurns(CheckInputs& in) {
    const Real n = in.field(Field::n);
    const Real nsWhole = in.check(Check::Ns_whole);
    return in.value(roundedHalfUp(n * nsWhole));
}

// peakFluxDensity with rounded turns at the same inductance: more turns lower the flux in
// proportion, while wholeTurnsGap grows with their square.
double wholeTurnsFlux(CheckInputs& in) {
    const Real lh = primaryInductanceInHenry(in);
    const Real ilim = in.parameter(Parameter::Ilim);
    const Real npWhole = in.check(Check::Np_whole);
    const Real aem = coreAreaInSquareMetres(in);
    return in.value(lh * ilim / (npWhole * aem));
}

double wholeTurnsInductanceFactor(CheckInputs& in) {
    const Real lp = in.field(Field::Lp);
    const Real npWhole = in.check(Check::Np_whole);
    return in.value(lp * kNanohenryPerMillihenry / (npWhole * npWhole));
}

double wholeTurnsGap(CheckInputs& in) {
    const Real aem = coreAreaInSquareMetres(in);
    const Real npWhole = in.check(Check::Np_whole);
    const Real lh = primaryInductanceInHenry(in);
    return in.value(gapFor(in, aem, npWhole * npWhole / lh));
}

// The turns are the whole ones, but wires and currents stay those of the typed design, so a
// difference from copperLoss comes from rounding the turns alone.
double wholeTurnsCopperLoss(CheckInputs& in) {
    const Real rho = copperResistivity(in);
    const Real mlt = in.parameter(Parameter::MLT);
    const Real npWhole = in.check(Check::Np_whole);
    const Real iprms = in.check(Check::Iprms);
    const Real dp = in.field(Field::Dp);
    const Real nsWhole = in.check(Check::Ns_whole);
    const Real isrms = in.check(Check::Isrms);
    const Real ds = in.field(Field::Ds);
    const Real primary = npWhole * (iprms * iprms) / wireArea(dp * kMetrePerMillimetre);
    const Real secondary = nsWhole * (isrms * isrms) / wireArea(ds * kMetrePerMillimetre);
    return in.value(rho * mlt * kMetrePerCentimetre * (primary + secondary));
}

// KRP·KRP/3 − KRP + 1: the RMS of a trapezoid over its peak, squared, per unit of conduction.
Real rippleShape(Real krp) {
    // The factor runs from 1 at KRP = 0, a flat current, to 1/3 at KRP = 1, a triangle from zero.
    // At KRP = 0.5 it is 0.0833 − 0.5 + 1 = 0.583.
    return krp * krp / 3 - krp + 1;
}

// The switch's drop reduces the voltage across the primary while it conducts: Vor = 128, DCVmin =
// 120 and Vds_on = 8 give 128/240 = 0.533.
double continuousDutyCycle(CheckInputs& in) {
    const Real vor = in.check(Check::Vor);
    const Real dcvMin = in.field(Field::DCVmin);
    const Real vdsOn = in.parameter(Parameter::Vds_on);
    return in.value(vor / (vor + dcvMin - vdsOn));
}

// The mean input current Pin/DCVmin flows during D alone, at the trapezoid's middle height Ipk·(1
// − KRP/2). For 60 W, 120 V, KRP = 0.5 and D = 0.533 the peak is 0.5/(0.75·0.533) = 1.25 A.
double continuousPeakCurrent(CheckInputs& in) {
    const Real pin = in.field(Field::Pin);
    const Real dcvMin = in.field(Field::DCVmin);
    const Real krp = in.parameter(Parameter::KRP);
    const Real d = in.check(Check::D_ccm);
    return in.value(pin / dcvMin / ((1 - krp / 2) * d));
}

double primaryRippleCurrent(CheckInputs& in) {
    const Real krp = in.parameter(Parameter::KRP);
    const Real ipk = in.check(Check::Ipk_ccm);
    return in.value(krp * ipk);
}

// Takes the peak as an argument so that the working current and the limit current share one
// formula. At 1.25 A, D = 0.533 and KRP = 0.5 it gives 1.25·√0.311, about 0.70 A.
double primaryRmsAt(CheckInputs& in, Real peak) {
    const Real d = in.check(Check::D_ccm);
    const Real krp = in.parameter(Parameter::KRP);
    return in.value(peak * sqrt(d * rippleShape(krp)));
}

double secondaryRmsAt(CheckInputs& in, Real peak) {
    const Real d = in.check(Check::D_ccm);
    const Real krp = in.parameter(Parameter::KRP);
    return in.value(peak * sqrt((1 - d) * rippleShape(krp)));
}

double continuousPrimaryRms(CheckInputs& in) {
    return primaryRmsAt(in, in.check(Check::Ipk_ccm));
}

double continuousSecondaryPeak(CheckInputs& in) {
    const Real n = in.field(Field::n);
    const Real ipk = in.check(Check::Ipk_ccm);
    return in.value(n * ipk);
}

double continuousSecondaryRms(CheckInputs& in) {
    return secondaryRmsAt(in, in.check(Check::Ispk_ccm));
}

// The RMS squared is the square of the mean plus that of the ripple, and the mean goes to the
// load. Isr_rms = 13 A with Io = 5 A leaves 12 A.
double secondaryRippleCurrent(CheckInputs& in) {
    const Real isrms = in.check(Check::Isr_rms);
    const Real io = in.field(Field::Io);
    return in.value(sqrt(isrms * isrms - io * io));
}

// Keeps D and KRP of the working point and raises the peak to Ilim. The proposed wires are sized
// from this check and its secondary counterpart, not from the working RMS.
double primaryRmsAtLimit(CheckInputs& in) {
    return primaryRmsAt(in, in.parameter(Parameter::Ilim));
}

double secondaryRmsAtLimit(CheckInputs& in) {
    const Real n = in.field(Field::n);
    const Real ilim = in.parameter(Parameter::Ilim);
    return secondaryRmsAt(in, n * ilim);
}

// KRP of the design's Lh at the input v where it is at most 1, else KDP (see mode_low's row).
double conductionMode(CheckInputs& in, Real v) {
    const Real vdsOn = in.parameter(Parameter::Vds_on);
    const Real vor = in.check(Check::Vor);
    const Real lh = primaryInductanceInHenry(in);
    const Real fs = switchingFrequency(in);
    const Real pin = in.field(Field::Pin);
    // The voltage across the primary during the on time; v itself still sets the mean input
    // current.
    const Real across = v - vdsOn;
    // The duty cycle of continuous conduction, from volt-second balance; it holds for the first
    // branch alone.
    const Real boundaryDuty = vor / (vor + across);
    const Real ripple = across * boundaryDuty / (lh * fs);
    // Ripple over peak, the peak being the mean on-time current plus half the ripple. With v = Vor
    // = 120, Vds_on = 0, L·f = 30 and 60 W: duty 0.5, ripple 2 A, mean 1 A, so exactly 1, the
    // boundary.
    const Real krp = ripple / (pin / v / boundaryDuty + ripple / 2);
    // A krp that is not ok leaves here too, before its value is compared.
    if (!krp.ok() || krp.value() <= kBoundaryMode) return in.value(krp);
    // Beyond the boundary the duty follows from the energy per period. In the example above at 30
    // W, krp would be 2/1.5 = 1.33, so the duty becomes √(1800/14400) = 0.354.
    const Real duty = sqrt(2 * lh * fs * pin / (v * across));
    // The time left after the switch turns off over the time the current needs to fall to zero:
    // 0.646/0.354 = 1.83. At the boundary both branches give 1, so the result has no jump there.
    return in.value((1 - duty) * vor / (across * duty));
}

double lowLineMode(CheckInputs& in) {
    return conductionMode(in, in.field(Field::DCVmin));
}

double highLineMode(CheckInputs& in) {
    return conductionMode(in, in.check(Check::DCVhigh));
}

// Turns at which Ilim just reaches Bm, left unrounded: 0.5 mH, 3 A, 0.25 T and 1 cm² give 60.
double fewestPrimaryTurns(CheckInputs& in) {
    const Real lh = primaryInductanceInHenry(in);
    const Real ilim = in.parameter(Parameter::Ilim);
    const Real bm = in.field(Field::Bm);
    const Real aem = coreAreaInSquareMetres(in);
    return in.value(lh * ilim / (bm * aem));
}

// Below 1, the flux at Ilim exceeds Bm: 50 turns against 60 give 0.83.
double primaryTurnsOverFewest(CheckInputs& in) {
    const Real np = in.field(Field::Np);
    const Real npMin = in.check(Check::Np_min);
    return in.value(np / npMin);
}

// The energy per period is L/2 times the difference of the squares of peak and valley current,
// which is L·Ipk²·KRP·(1 − KRP/2). For 60 W, 1.25 A, KRP = 0.5 and 65 kHz this gives 1.575 mH; the
// last factor turns henry into millihenry.
double proposedInductance(CheckInputs& in) {
    const Real pin = in.field(Field::Pin);
    const Real ipk = in.check(Check::Ipk_ccm);
    const Real krp = in.parameter(Parameter::KRP);
    const Real fs = switchingFrequency(in);
    return in.value(pin / (ipk * ipk * krp * (1 - krp / 2) * fs) * kMillimetrePerMetre);
}

double proposedFewestPrimaryTurns(CheckInputs& in) {
    const Real lp = in.check(Check::Lp_prop);
    const Real ilim = in.parameter(Parameter::Ilim);
    const Real bm = in.field(Field::Bm);
    const Real aem = coreAreaInSquareMetres(in);
    return in.value(lp * kHenryPerMillihenry * ilim / (bm * aem));
}

// Rounding up here keeps n·Ns at or above the fewest primary turns: 189.04 turns at n = 10 give
// 18.9, hence 19.
double proposedSecondaryTurns(CheckInputs& in) {
    const Real npMin = in.check(Check::Np_min_prop);
    const Real n = in.field(Field::n);
    return in.value(ceil(npMin / n));
}

double proposedPrimaryTurns(CheckInputs& in) {
    const Real n = in.field(Field::n);
    const Real ns = in.check(Check::Ns_prop);
    const Real npMin = in.check(Check::Np_min_prop);
    // Rounding n·Ns can still fall below the minimum, and max restores it. With Np_min_prop =
    // 51.2, n = 5.14 and Ns = 10 the product 51.4 rounds to 51, while the minimum needs 52.
    return in.value(max(roundedHalfUp(n * ns), ceil(npMin)));
}

double proposedInductanceFactor(CheckInputs& in) {
    const Real lp = in.check(Check::Lp_prop);
    const Real np = in.check(Check::Np_prop);
    return in.value(lp * kNanohenryPerMillihenry / (np * np));
}

// Taken at the working peak Ipk_ccm, not at Ilim, because the flux swing for the core loss is
// derived from it.
double proposedPeakFlux(CheckInputs& in) {
    const Real lp = in.check(Check::Lp_prop);
    const Real ipk = in.check(Check::Ipk_ccm);
    const Real np = in.check(Check::Np_prop);
    const Real aem = coreAreaInSquareMetres(in);
    return in.value(lp * kHenryPerMillihenry * ipk / (np * aem));
}

// Flux follows current, so the swing is the same share of the peak as the ripple is of the peak
// current.
double proposedFluxSwing(CheckInputs& in) {
    const Real krp = in.parameter(Parameter::KRP);
    const Real bpk = in.check(Check::Bpk_prop);
    return in.value(krp * bpk);
}

// McLyman's fringing factor at the gap that it makes: Newton's method on
// g(lg) = lg − c·(1 + (lg/√A)·ln(2G/lg)) + r, c = μ0·Aem·N²/L·1000 and r the core's share,
// from the gap without fringing, until a step leaves the gap as it is (or after kMostGapSteps).
// Where the gap without fringing is not positive, nothing fringes: 1. g is convex below 2G/e,
// so the steps do not overshoot below zero from above the root.
double fringingFactor(CheckInputs& in) {
    const Real aem = coreAreaInSquareMetres(in);
    const Real np = in.check(Check::Np_prop);
    const Real lp = in.check(Check::Lp_prop);
    const Real g = in.parameter(Parameter::G);
    // Stays 0 when AL0 is unknown, which matches gapFor dropping its term; the two must treat AL0
    // alike, or the factor would belong to another gap.
    Real core = 0;
    if (in.known(Parameter::AL0)) {
        const Real al0 = in.parameter(Parameter::AL0);
        core = kMagneticConstant * aem * (1 / (al0 * kHenryPerNanohenry)) * kMillimetrePerMetre;
    }
    const Real gapped =
        kMagneticConstant * aem * (np * np / (lp * kHenryPerMillihenry)) * kMillimetrePerMetre;
    const Real side = sqrt(aem * kSquareMillimetrePerSquareMetre);  // √Ae in mm
    const Real window = 2 * g * kMillimetrePerCentimetre;           // 2·G in mm
    Real gap = gapped - core;
    // At least one of the three is not ok, and their product is used to carry that failure out.
    if (!gap.ok() || !window.ok() || !side.ok()) return in.value(gap * window * side);
    // Must come before the logarithm, which needs a positive gap.
    if (gap.value() <= 0) return in.value(1);
    // One logarithm a step, kept for the factor once the step no longer moves the gap.
    Real logarithm = log(window / gap);
    for (int step = 0; step < kMostGapSteps; ++step) {
        // g(lg) at the present gap. With c = 0.628 mm, √A = 10 mm, 2G = 40 mm and no core share,
        // the root lies near 0.83 mm, where the factor is about 1.32.
        const Real residual = gap - gapped * (1 + gap / side * logarithm) + core;
        // The derivative of lg·ln(2G/lg) is ln(2G/lg) − 1, so the logarithm already at hand serves
        // the slope as well.
        const Real slope = 1 - gapped * ((logarithm - 1) / side);
        const Real next = gap - residual / slope;
        if (!next.ok()) return in.value(next);
        // Exact equality is meant: the step no longer changes the double. Should two neighbouring
        // values alternate, kMostGapSteps ends the loop.
        if (next.value() == gap.value()) break;
        gap = next;
        // Gap and logarithm must change together, since the factor after the loop is computed from
        // both.
        logarithm = log(window / gap);
    }
    return in.value(1 + gap / side * logarithm);
}

// Fring multiplies N²/L but not the AL0 term, the same equation that fringingFactor solves, so the
// result agrees with the gap found there.
double proposedGap(CheckInputs& in) {
    const Real aem = coreAreaInSquareMetres(in);
    const Real np = in.check(Check::Np_prop);
    const Real fring = in.check(Check::Fring);
    const Real lp = in.check(Check::Lp_prop);
    return in.value(gapFor(in, aem, np * np * fring / (lp * kHenryPerMillihenry)));
}

// The flux crosses a spacer laid between the core halves twice, in the centre leg and in the outer
// legs, so half the gap is enough.
double spacerThickness(CheckInputs& in) {
    return in.value(in.check(Check::gap_prop) / 2);
}

// The IEC diameter at or above the diameter of copper for a current at Jmax.
double iecWireFor(CheckInputs& in, Check rmsCurrent) {
    const Real irms = in.check(rmsCurrent);
    const Real jmax = in.parameter(Parameter::Jmax);
    // wireArea solved for the diameter: 2 A at 5 A/mm² needs 0.4 mm², a diameter of 0.714 mm,
    // which is then raised to the next listed size.
    const Real diameter = sqrt(4 * (irms / jmax) / kPi);
    if (!diameter.ok()) return in.value(diameter);
    const std::optional<double> nominal = wire::iecAtOrAbove(diameter.value());
    return in.value(nominal ? Real(*nominal) : Real::failed(Fault::aboveIecDiameters));
}

double proposedPrimaryWire(CheckInputs& in) {
    return iecWireFor(in, Check::Ipr_rms_lim);
}

double proposedSecondaryWire(CheckInputs& in) {
    return iecWireFor(in, Check::Isr_rms_lim);
}

// S1 acts as a ratio of areas, bare over insulated, so the diameter goes with its root: 0.9 mm at
// S1 = 0.81 becomes 1.0 mm.
double insulatedDiameter(CheckInputs& in, Check copper) {
    const Real d = in.check(copper);
    const Real s1 = in.parameter(Parameter::S1);
    return in.value(d / sqrt(s1));
}

double primaryInsulatedDiameter(CheckInputs& in) {
    return insulatedDiameter(in, Check::Dp_prop);
}

double secondaryInsulatedDiameter(CheckInputs& in) {
    return insulatedDiameter(in, Check::Ds_prop);
}

// bw·10 − 2·margin: the width in mm that the turns of a layer share.
Real windingWidth(CheckInputs& in) {
    // bw is in cm and margin in mm; the margin is taken off at both ends.
    const Real bw = in.parameter(Parameter::bw);
    const Real margin = in.parameter(Parameter::margin);
    return bw * kMillimetrePerCentimetre - 2 * margin;
}

double layersOf(CheckInputs& in, Check turns, Check insulated) {
    const Real n = in.check(turns);
    const Real width = windingWidth(in);
    const Real d = in.check(insulated);
    // A layer holds whole turns: 20 mm over 0.75 mm is 26.7, hence 26, and 190 turns then need
    // 7.3, hence 8 layers.
    const Real perLayer = floor(width / d);
    // Stops a division by zero, or by a negative count when the margins exceed the width. A
    // perLayer that is not ok passes on to the division below.
    if (perLayer.ok() && perLayer.value() < 1) return in.value(Real::failed(Fault::noTurnFits));
    return in.value(ceil(n / perLayer));
}

double primaryLayers(CheckInputs& in) {
    return layersOf(in, Check::Np_prop, Check::Dp_ins);
}

double secondaryLayers(CheckInputs& in) {
    return layersOf(in, Check::Ns_prop, Check::Ds_ins);
}

// Layers count as full strips across the whole bw, margins included, so a partly filled last layer
// takes as much room as a full one.
double insulatedWindowFill(CheckInputs& in) {
    const Real layersP = in.check(Check::layers_p);
    const Real dpIns = in.check(Check::Dp_ins);
    const Real layersS = in.check(Check::layers_s);
    const Real dsIns = in.check(Check::Ds_ins);
    const Real bw = in.parameter(Parameter::bw);
    const Real aw = in.parameter(Parameter::Aw);
    return in.value((layersP * dpIns + layersS * dsIns) * (bw * kMillimetrePerCentimetre) /
                    (aw * kSquareMillimetrePerSquareCentimetre));
}

double coreLoss(CheckInputs& in) {
    const std::optional<std::size_t> material = in.material();
    const Real db = in.check(Check::dB_prop);
    const Real fs = switchingFrequency(in);
    const Real d = in.check(Check::D_ccm);
    const Real tcore = in.parameter(Parameter::Tcore);
    const Real ve = in.parameter(Parameter::Ve);
    // The inputs are read before this test, which keeps the reading order and makes sure that no
    // value of a failed input reaches the search or the loss function.
    if (!material || in.failed()) return in.value(Real::failed(Fault::missingInput));
    const cores::SteinmetzRange* range = nullptr;
    for (const cores::SteinmetzRange& candidate : cores::kSteinmetzRanges) {
        // The lower end belongs to a range and the upper does not, so a frequency where two ranges
        // meet matches the higher one. The loop does not stop at a match: if ranges overlapped,
        // the last would win.
        if (candidate.material == *material && candidate.fmin_Hz <= fs.value() &&
            fs.value() < candidate.fmax_Hz)
            range = &candidate;
    }
    if (range == nullptr) {
        return in.value(
            in.unavailable({reasons::kNoSteinmetzRange, cores::kMaterials[*material].name}));
    }
    // Its inputs are positive here: dB_prop and D_ccm by their domains, fs from the range.
    const Real density = triangularLossDensity(*range, db.value(), fs.value(), d.value(),
                                               tcore.value());
    // The density is per m³ and Ve is in cm³: 100000 W/m³ in 10 cm³ is 1 W.
    return in.value(density * ve * kCubicMetrePerCubicCentimetre);
}

// The resistance of a winding: ρ·N·MLT·10⁻²/(π·(d·10⁻³)²/4).
Real windingResistance(CheckInputs& in, Real turns, Real diameter) {
    const Real rho = copperResistivity(in);
    const Real mlt = in.parameter(Parameter::MLT);
    return rho * turns * mlt * kMetrePerCentimetre / wireArea(diameter * kMetrePerMillimetre);
}

double primaryDcLoss(CheckInputs& in) {
    const Real np = in.check(Check::Np_prop);
    const Real dp = in.check(Check::Dp_prop);
    const Real resistance = windingResistance(in, np, dp);
    const Real d = in.check(Check::D_ccm);
    const Real ipk = in.check(Check::Ipk_ccm);
    const Real krp = in.parameter(Parameter::KRP);
    // The mean over the whole period, not over the on time: 0.533·1.25·0.75 = 0.5 A, which is
    // again Pin/DCVmin. Squared, it covers the DC part alone; the harmonics are left to
    // primaryAcLoss.
    const Real mean = d * ipk * (1 - krp / 2);
    return in.value(resistance * (mean * mean));
}

double secondaryDcLoss(CheckInputs& in) {
    const Real ns = in.check(Check::Ns_prop);
    const Real ds = in.check(Check::Ds_prop);
    const Real resistance = windingResistance(in, ns, ds);
    const Real d = in.check(Check::D_ccm);
    const Real ispk = in.check(Check::Ispk_ccm);
    const Real krp = in.parameter(Parameter::KRP);
    // The secondary conducts during the rest of the period, hence 1 − D.
    const Real mean = (1 - d) * ispk * (1 - krp / 2);
    return in.value(resistance * (mean * mean));
}

// The AC loss of a winding, harmonic by harmonic: the current runs from start by change over a
// share `length` of the period (later: after the switch); Dowell's factor at √h·φ.
double windingAcLoss(CheckInputs& in, Check turnsCheck, Check diameterCheck, Check layersCheck,
                     Real start, Real change, Real length, bool later) {
    const Real turns = in.check(turnsCheck);
    const Real d = in.check(diameterCheck);
    const Real resistance = windingResistance(in, turns, d);
    const Real delta = in.check(Check::delta);
    const Real layers = in.check(layersCheck);
    const Real width = windingWidth(in);
    const Real duty = in.check(Check::D_ccm);
    // The share of a layer's width that is copper: turns per layer times d over the width. The
    // insulation makes it less than 1.
    const Real porosity = d * turns / (layers * width);
    const Real quarterPi = Real(kPi) / 4;
    // (π/4)^0.75, about 0.834, is made of square roots, which IEEE 754 rounds correctly, while pow
    // may differ between platforms. With d = δ and a porosity of 0.8, φ is 0.834·0.894 = 0.746.
    const Real phi = sqrt(quarterPi) * sqrt(sqrt(quarterPi)) * (d / delta) * sqrt(porosity);
    // This product is no quantity of the formula: it gathers the inputs so that one test covers
    // them before the loop works on plain doubles.
    const Real all = resistance * phi * start * change * length * duty;
    if (!all.ok()) return in.value(all);
    const winding::HarmonicAngles& angles = in.harmonicAngles(duty.value());
    double sum = 0;
    // Starts at 1 because the mean current is already counted in the DC loss.
    for (std::size_t h = 1; h <= winding::kHarmonics; ++h) {
        const double meanSquare = winding::harmonicMeanSquare(
            angles, h, start.value(), change.value(), length.value(), later);
        // The skin depth shrinks with √h, so the conductor's height in skin depths grows with it:
        // the fourth harmonic sees 2·φ.
        const double factor =
            winding::dowellFactor(std::sqrt(static_cast<double>(h)) * phi.value(), layers.value());
        sum = sum + meanSquare * factor;
    }
    return in.value(resistance * sum);
}

// The current starts at the valley and rises to the peak during D: with 1.25 A and KRP = 0.5, from
// 0.625 A by 0.625 A.
double primaryAcLoss(CheckInputs& in) {
    const Real ipk = in.check(Check::Ipk_ccm);
    const Real krp = in.parameter(Parameter::KRP);
    const Real d = in.check(Check::D_ccm);
    return windingAcLoss(in, Check::Np_prop, Check::Dp_prop, Check::layers_p, ipk * (1 - krp),
                         krp * ipk, d, false);
}

// The mirror case: from the peak down by the ripple, hence the negative change, during 1 − D after
// the switch turns off.
double secondaryAcLoss(CheckInputs& in) {
    const Real ispk = in.check(Check::Ispk_ccm);
    const Real krp = in.parameter(Parameter::KRP);
    const Real d = in.check(Check::D_ccm);
    return windingAcLoss(in, Check::Ns_prop, Check::Ds_prop, Check::layers_s, ispk,
                         Real(0) - krp * ispk, 1 - d, true);
}

// The efficiency is a fraction here: 60 W at 0.9 leaves 6 W.
double lossBudget(CheckInputs& in) {
    const Real pin = in.field(Field::Pin);
    const Real efficiency = in.field(Field::efficiency);
    return in.value(pin * (1 - efficiency));
}

// Core and winding losses of the proposed design; the semiconductors' losses are not in it.
double totalLoss(CheckInputs& in) {
    const Real core = in.check(Check::Pcore);
    const Real dcP = in.check(Check::Pcu_dc_p);
    const Real acP = in.check(Check::Pcu_ac_p);
    const Real dcS = in.check(Check::Pcu_dc_s);
    const Real acS = in.check(Check::Pcu_ac_s);
    return in.value(core + dcP + acP + dcS + acS);
}

double thermalResistanceOfVolume(CheckInputs& in) {
    const Real ve = in.parameter(Parameter::Ve);
    return in.value(kManiktalaFactor * pow(ve, kManiktalaExponent));
}

// Uses the parameter Rth, not the Rth_Ve check, so the estimate from the volume does not enter by
// itself.
double temperatureRise(CheckInputs& in) {
    const Real total = in.check(Check::Ptotal);
    const Real rth = in.parameter(Parameter::Rth);
    return in.value(total * rth);
}

// The result is not fed back: coreLoss takes its temperature from the parameter Tcore and
// copperResistivity from Tcu.
double estimatedTemperature(CheckInputs& in) {
    const Real ambient = in.parameter(Parameter::Tambient);
    const Real rise = in.check(Check::dT);
    return in.value(ambient + rise);
}

// Looks the gauge up by frequency in Hz, independently of litz_d, which comes from the skin depth.
double litzStrandGauge(CheckInputs& in) {
    const Real fs = switchingFrequency(in);
    if (!fs.ok()) return in.value(fs);
    const std::optional<std::size_t> gauge = wire::litzGaugeAt(fs.value());
    return in.value(gauge ? Real(static_cast<double>(*gauge))
                          : Real::failed(Fault::outsideLitzTable));
}

// The id serves the order assertion below; computeCheck finds a formula by its position alone.
struct CheckFormula {
    Check id;
    double (*compute)(CheckInputs&);
};

// clang-format off
constexpr std::array<CheckFormula, kCheckCount> kFormulas{{
    {Check::in_efficiency, efficiencyTyped},
    {Check::in_f, frequencyTyped},
    {Check::in_Ae, coreAreaTyped},
    {Check::core_Ae, chosenCoreArea},
    {Check::in_Ae_core, coreAreaAsTheChosenCores},
    {Check::in_Bm, fluxDensityTyped},
    {Check::in_Dmax, dutyLimitTyped},
    {Check::in_ACVmin, lowestAcInputTyped},
    {Check::in_ACVmax, highestAcInputTyped},
    {Check::in_Vo, outputVoltageTyped},
    {Check::in_Io, outputCurrentTyped},
    {Check::in_Vf, diodeDropTyped},
    {Check::D, dutyCycle},
    {Check::Ipk, primaryPeakCurrent},
    {Check::Iprms, primaryRmsCurrent},
    {Check::Ispk, secondaryPeakCurrent},
    {Check::Isrms, secondaryRmsCurrent},
    {Check::Vor, reflectedVoltage},
    {Check::DCVhigh, highestDcInput},
    {Check::Vds, drainVoltage},
    {Check::Vrr, diodeReverseVoltage},
    {Check::Bpk, peakFluxDensity},
    {Check::AL, inductanceFactor},
    {Check::gap, airGap},
    {Check::delta, skinDepth},
    {Check::Dp_delta, primarySkinDepths},
    {Check::Ds_delta, secondarySkinDepths},
    {Check::Jp, primaryCurrentDensity},
    {Check::Js, secondaryCurrentDensity},
    {Check::Dp_IEC, primaryIecDiameter},
    {Check::Ds_IEC, secondaryIecDiameter},
    {Check::Dp_AWG, primaryAwgGauge},
    {Check::Ds_AWG, secondaryAwgGauge},
    {Check::litz_d, litzStrandDiameter},
    {Check::litz_p, primaryLitzStrands},
    {Check::litz_s, secondaryLitzStrands},
    {Check::litz_AWG, litzStrandGauge},
    {Check::Dhigh, highLineDutyCycle},
    {Check::ton_min, shortestOnTime},
    {Check::Ku, windowFill},
    {Check::Pcu, copperLoss},
    {Check::Ns_whole, wholeSecondaryTurns},
    {Check::Np_whole, wholePrimaryTurns},
    {Check::Bpk_whole, wholeTurnsFlux},
    {Check::AL_whole, wholeTurnsInductanceFactor},
    {Check::gap_whole, wholeTurnsGap},
    {Check::Pcu_whole, wholeTurnsCopperLoss},
    {Check::D_ccm, continuousDutyCycle},
    {Check::Ipk_ccm, continuousPeakCurrent},
    {Check::Ipr_ripple, primaryRippleCurrent},
    {Check::Ipr_rms, continuousPrimaryRms},
    {Check::Ispk_ccm, continuousSecondaryPeak},
    {Check::Isr_rms, continuousSecondaryRms},
    {Check::Isr_ripple, secondaryRippleCurrent},
    {Check::Ipr_rms_lim, primaryRmsAtLimit},
    {Check::Isr_rms_lim, secondaryRmsAtLimit},
    {Check::mode_low, lowLineMode},
    {Check::mode_high, highLineMode},
    {Check::Np_min, fewestPrimaryTurns},
    {Check::Np_ratio, primaryTurnsOverFewest},
    {Check::Lp_prop, proposedInductance},
    {Check::Np_min_prop, proposedFewestPrimaryTurns},
    {Check::Ns_prop, proposedSecondaryTurns},
    {Check::Np_prop, proposedPrimaryTurns},
    {Check::AL_prop, proposedInductanceFactor},
    {Check::Bpk_prop, proposedPeakFlux},
    {Check::dB_prop, proposedFluxSwing},
    {Check::Fring, fringingFactor},
    {Check::gap_prop, proposedGap},
    {Check::gap_leg, spacerThickness},
    {Check::Dp_prop, proposedPrimaryWire},
    {Check::Ds_prop, proposedSecondaryWire},
    {Check::Dp_ins, primaryInsulatedDiameter},
    {Check::Ds_ins, secondaryInsulatedDiameter},
    {Check::layers_p, primaryLayers},
    {Check::layers_s, secondaryLayers},
    {Check::Ku_ins, insulatedWindowFill},
    {Check::Pcore, coreLoss},
    {Check::Pcu_dc_p, primaryDcLoss},
    {Check::Pcu_ac_p, primaryAcLoss},
    {Check::Pcu_dc_s, secondaryDcLoss},
    {Check::Pcu_ac_s, secondaryAcLoss},
    {Check::P_budget, lossBudget},
    {Check::Ptotal, totalLoss},
    {Check::Rth_Ve, thermalResistanceOfVolume},
    {Check::dT, temperatureRise},
    {Check::Tcore_est, estimatedTemperature},
}};
// clang-format on

static_assert(listedInOrderOfIds(kFormulas), "kFormulas lists the checks in the order of kChecks");

}  // namespace

// Indexes without searching, so a new check needs its row at the place of its id; the assertion
// stops the build otherwise. Formulas ask for other checks through in.check, so their dependencies
// must not form a circle.
double computeCheck(Check check, CheckInputs& in) {
    return kFormulas[indexOf(check)].compute(in);
}

}  // namespace quenvar
