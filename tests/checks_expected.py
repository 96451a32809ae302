#!/usr/bin/env python3
"""Expected results of the design checks, worked out apart from the program's code.

Texts are read as the program reads them: the exact decimal value (fractions.Fraction), rounded
to the 64-bit significand of the extended format and then to a double, both to nearest with ties
to even. Each formula is then evaluated in Python floats (IEEE double, no fused operations) in the
order it is written; math.sqrt, math.floor and math.ceil are exact. Which results a check needs
is declared here per check, from its formula, and "not computed" is decided from that
declaration before anything is computed. Numbers are written as std::to_chars writes them.

The checks that take a logarithm, an exponential, a power, a sine or a cosine use the program's
portable functions, ported operation for operation in tests/portable_math.py (only correctly
rounded ones would be the same everywhere; tests/portable_math_test.cpp holds them to MPFR); the
formulas around them are still written here from their texts. The iGSE's coefficient ki of each
Steinmetz range is worked out here with mpmath from data/material_losses.csv, and the AWG
diameters are read from data/awg_astm_b258.csv.

The edge cases are found by search: the parameter or field text that puts a check's value on its
threshold, or the two neighbouring doubles between which the verdict changes.

Usage: python3 tests/checks_expected.py --write tests/checks_test.cpp
writes the table of cases and the table of first steps between their markers in the test; without
arguments it prints them.
"""
import csv
import math
import re
import struct
import sys
from decimal import Decimal
from fractions import Fraction
from pathlib import Path

import mpmath

sys.path.insert(0, str(Path(__file__).resolve().parent))
import portable_math  # noqa: E402

DATA = Path(__file__).resolve().parent.parent / "data"

# ---------------------------------------------------------------- reading and writing numbers


def round_to_bits(x, bits):
    """x rounded to `bits` significant bits, to nearest, ties to even (no exponent limit)."""
    if x == 0:
        return x
    sign = -1 if x < 0 else 1
    x = abs(x)
    e = x.numerator.bit_length() - x.denominator.bit_length()
    if Fraction(2) ** e > x:
        e -= 1
    scale = Fraction(2) ** (bits - 1 - e)
    scaled = x * scale
    whole = scaled.numerator // scaled.denominator
    rest = scaled - whole
    if rest > Fraction(1, 2) or (rest == Fraction(1, 2) and whole % 2 == 1):
        whole += 1
    return sign * Fraction(whole) / scale


DOUBLE_LIMIT = Fraction(2) ** 1024
NUMBER = re.compile(r"[+-]?(\d+(\.\d*)?|\.\d+)([eE][+-]?\d+)?")


def read(text, separator):
    """The double that the program reads from a text, or None when it is no finite number."""
    if separator != "." and "." in text:
        return None
    canonical = text.replace(separator, ".")
    if not NUMBER.fullmatch(canonical):
        return None
    exact = Fraction(Decimal(canonical))
    extended = round_to_bits(exact, 64)
    double = round_to_bits(extended, 53)
    if abs(double) >= DOUBLE_LIMIT:
        return None
    assert double == 0 or abs(double) >= Fraction(2) ** -1022, "keep texts in the normal range"
    if double == 0 and canonical.startswith("-"):
        return -0.0
    return float(double)


def to_chars(x):
    """The text of std::to_chars(x): shortest digits, the shorter of fixed and scientific form
    (fixed on a tie), and of fixed texts of one length the nearest (an integer written whole)."""
    if x == 0:
        return "-0" if math.copysign(1, x) < 0 else "0"
    sign = "-" if x < 0 else ""
    shortest = Decimal(repr(abs(x))).normalize()
    _, digit_tuple, power = shortest.as_tuple()
    digits = "".join(map(str, digit_tuple))
    exponent = power + len(digits) - 1
    scientific = digits[0] + ("." + digits[1:] if len(digits) > 1 else "")
    scientific += "e" + ("-" if exponent < 0 else "+") + f"{abs(exponent):02d}"
    if power > 0:
        fixed = str(int(abs(x)))
    elif power == 0:
        fixed = digits
    elif exponent >= 0:
        fixed = digits[: exponent + 1] + "." + digits[exponent + 1 :]
    else:
        fixed = "0." + "0" * (-exponent - 1) + digits
    return sign + (fixed if len(fixed) <= len(scientific) else scientific)


def text_of(x, separator="."):
    """A text that the program reads back as x exactly."""
    for text in (to_chars(x), f"{x:.17e}"):
        text = text.replace(".", separator)
        if read(text, separator) == x:
            return text
    raise AssertionError(f"no text reads back as {x!r}")


# ---------------------------------------------------------------- the design and its notation

DESIGN_STEP = {"DCVmin": 1, "DCVmax": 2, "n": 3, "Pin": 4, "T": 5, "Np": 6, "Dp": 7, "Ns": 8,
               "Ds": 9, "Lp": 10}

INITIAL = {
    "ACVmin": "85", "ACVmax": "265", "Vo": "12", "Io": "5", "efficiency": "0.86", "f": "65",
    "Vf": "0.4", "Dmax": "0.5", "Bm": "0.2", "Ae": "1.19", "X1": "2", "D1": "0.65", "X2": "1",
    "D2": "0.91923",
    # What count writes for them (tests/worked_example.h).
    "DCVmin": "93.5", "DCVmax": "371", "n": "7.54032258064516", "Pin": "69.7674418604651",
    "T": "1.53846153846154E-5", "Np": "59.9547511312217", "Dp": "0.488055309698817",
    "Ns": "7.95121833184117", "Ds": "1.26337840728738", "Lp": "0.233136305376967",
}

DEFAULTS = {"Bsat": 0.39, "Jmax": 6.0, "Tcu": 100.0, "kspike": 0.5, "Tcore": 100.0, "KRP": 1.0,
            "Vds_on": 0.0, "kVRRM": 0.8, "Tmax": 100.0, "Tambient": 40.0, "margin": 0.0,
            "S1": 0.855}

# The values a parameter can take at all, and the reason when it has another.
RANGES = {"KRP": "fraction", "kVRRM": "fraction", "S1": "fraction", "Vds_on": "not negative",
          "margin": "not negative", "G": "positive", "Rth": "positive"}

PI = math.pi
MU0 = 4 * PI * 1e-7

IEC = [Decimal(t) for t in """0.010 0.012 0.014 0.016 0.018 0.019 0.020 0.021 0.022 0.024 0.025
    0.027 0.028 0.030 0.032 0.034 0.036 0.038 0.040 0.043 0.045 0.048 0.050 0.053 0.056 0.060
    0.063 0.067 0.071 0.075 0.080 0.085 0.090 0.095 0.100 0.106 0.112 0.118 0.125 0.132 0.140
    0.150 0.160 0.170 0.180 0.190 0.200 0.212 0.224 0.236 0.250 0.265 0.280 0.300 0.315 0.335
    0.355 0.375 0.400 0.425 0.450 0.475 0.500 0.530 0.560 0.600 0.630 0.670 0.710 0.750 0.800
    0.850 0.900 0.950 1.00 1.06 1.12 1.18 1.25 1.32 1.40 1.50 1.60 1.70 1.80 1.90 2.00 2.12 2.24
    2.36 2.50 2.65 2.80 3.00 3.15 3.35 3.55 3.75 4.00 4.25 4.50 4.75 5.00""".split()]


def awg_sizes():
    """(name, diameter in mm) from 0000 to 56: ASTM B258's inches, times 25.4 exactly."""
    with open(DATA / "awg_astm_b258.csv", newline="", encoding="utf-8") as table:
        return [(row["gauge"], Decimal(row["diameter_in"]) * Decimal("25.4"))
                for row in csv.DictReader(table)]


AWG = awg_sizes()

# New England Electric Wire, Litz Wire Technical Information, table 2: (up to Hz, gauge).
LITZ = [(1e3, "28"), (10e3, "30"), (20e3, "33"), (50e3, "36"), (100e3, "38"), (200e3, "40"),
        (350e3, "42"), (850e3, "44"), (1.4e6, "46"), (2.8e6, "48")]


def steinmetz_ranges(material):
    """The material's typed Steinmetz ranges, each with the iGSE's ki worked out in 50 digits:
    ki = k / ((2π)^(α−1)·2^(β−α)·∫₀^2π |cos θ|^α dθ)."""
    ranges = []
    with open(DATA / "material_losses.csv", newline="", encoding="utf-8") as table:
        for row in csv.DictReader(table):
            if row["material"] != material:
                continue
            if row["fit"]:  # its coefficients are data/generate.py's fit: only its band here
                ranges.append({"fmin_Hz": float(row["fmin_Hz"]), "fmax_Hz": float(row["fmax_Hz"]),
                               "fitted": True})
                continue
            with mpmath.workdps(50):
                k, a, b = (mpmath.mpf(row[c]) for c in ("k", "alpha", "beta"))
                integral = 2 * mpmath.sqrt(mpmath.pi) * mpmath.gamma((a + 1) / 2) / \
                    mpmath.gamma(a / 2 + 1)
                ki = float(k / ((2 * mpmath.pi) ** (a - 1) * mpmath.mpf(2) ** (b - a) * integral))
            ranges.append({c: float(row[c]) for c in ("fmin_Hz", "fmax_Hz", "k", "alpha", "beta",
                                                      "ct0", "ct1", "ct2")} | {"ki": ki})
    assert ranges, material
    return ranges


def material_saturation(material, celsius):
    """The material's Bsat on the line through its values at 25 °C and 100 °C."""
    with open(DATA / "materials.csv", newline="", encoding="utf-8") as table:
        row = next(r for r in csv.DictReader(table) if r["name"] == material)
    if not row["Bsat25_T"] or not row["Bsat100_T"]:
        return None
    low, high = float(row["Bsat25_T"]), float(row["Bsat100_T"])
    return low + (high - low) * ((celsius - 25) / (100 - 25))


class NotAvailable(Exception):
    pass


class NotComputed(Exception):
    pass


def div(a, b):
    if b == 0:
        raise NotAvailable("division by zero")
    return finite(a / b)


def root(x):
    if x < 0:
        raise NotAvailable("root of a negative number")
    return math.sqrt(x)


def finite(x):
    if math.isinf(x):
        raise NotAvailable("overflow")
    return x


def mul(a, b):
    return finite(a * b)


def add(a, b):
    return finite(a + b)


def sub(a, b):
    return finite(a - b)


class Run:
    """One run of the checks over a design: field texts, parameter texts, separator, steps."""

    def __init__(self, fields, parameters, separator, computed):
        self.texts = dict(INITIAL)
        self.texts.update(fields)
        parameters = dict(parameters)
        assert "core" not in parameters, "cores are chosen in tests/cores_test.cpp"
        self.material = parameters.pop("material", None)
        self.parameters = {name: read(text, separator) for name, text in parameters.items()}
        assert all(v is not None for v in self.parameters.values()), parameters
        self.separator = separator
        self.computed = computed
        self.values = {}  # check name -> number, gauge name, or NotAvailable
        self.impossible = set()  # checks that failed their domain

    def field(self, name):
        value = read(self.texts[name], self.separator)
        if value is None:
            raise NotAvailable(f"{name} is not a number")
        return value

    def parameter(self, name):
        if name in self.parameters:
            value = self.parameters[name]
        elif name == "Bsat" and self.material and \
                material_saturation(self.material, self.parameter("Tcore")) is not None:
            value = material_saturation(self.material, self.parameter("Tcore"))
        elif name in DEFAULTS:
            value = DEFAULTS[name]
        elif name == "Ilim":
            return self.check("Ipk")
        elif name == "Rth":
            return self.check("Rth_Ve")
        else:
            raise NotAvailable(f"needs {name}")
        kind = RANGES.get(name)
        if kind == "fraction" and not 0 < value <= 1:
            raise NotAvailable(f"{name} is outside (0, 1]")
        if kind == "positive" and not value > 0:
            raise NotAvailable(f"{name} is not above 0")
        if kind == "not negative" and not value >= 0:
            raise NotAvailable(f"{name} is below 0")
        return value

    def known(self, name):
        return name in self.parameters

    def core_area(self):
        raise NotAvailable("needs core")

    def steinmetz(self):
        if not self.material:
            raise NotAvailable("needs material")
        return steinmetz_ranges(self.material)

    def check(self, name):
        value = self.values[name]
        if isinstance(value, NotAvailable):
            raise NotAvailable(f"{name} is n/a")
        if name in self.impossible:  # outside its domain: nothing builds on it
            raise NotAvailable(f"{name} is impossible")
        return value

    # The notation of the formulas.
    def fs(self):
        return mul(self.field("f"), 1000)

    def lh(self):
        return mul(self.field("Lp"), 1e-3)

    def aem(self):
        return mul(self.field("Ae"), 1e-4)

    def rho(self):
        return mul(1.7241e-8, add(1, mul(0.00393, sub(self.parameter("Tcu"), 20))))


def wire_area(d):
    return div(mul(PI, mul(d, d)), 4)


def iec_at_or_above(d):
    for nominal in IEC:
        if float(nominal) >= d:
            return float(nominal)
    raise NotAvailable("above the largest IEC diameter")


def iec_at_or_below(d):
    for nominal in reversed(IEC):
        if float(nominal) <= d:
            return float(nominal)
    raise NotAvailable("below the smallest IEC diameter")


def awg_at_or_above(d):
    for name, diameter in reversed(AWG):
        if float(diameter) >= d:
            return name
    raise NotAvailable("above AWG 0000")


# ---------------------------------------------------------------- the checks
# Each: name, the results and checks it reads, its formula, its verdict (value, run) -> (verdict,
# limit pattern, limit numbers, reason).


def info(value, run):
    return "info", "", [], ""


def within(inside, pattern, numbers, why):
    return ("ok", pattern, numbers, "") if inside else ("warn", pattern, numbers, why)


# What a value must be for any design to have it; outside, the check fails first.
DOMAINS = {
    "positive": (lambda v: v > 0, "fail ≤ {}", [0], "impossible: not above 0"),
    "turns": (lambda v: v >= 1, "fail < {}", [1], "impossible: fewer than one turn"),
    "fraction": (lambda v: 0 < v < 1, "fail outside ({}, {})", [0, 1], "impossible: outside (0, 1)"),
}


def domain(kind, verdict):
    def judged(value, run):
        inside, pattern, numbers, why = DOMAINS[kind]
        if not inside(value):
            return "fail", pattern, numbers, why
        return verdict(value, run)
    return judged


def plausible(low, low_closed, high, high_closed, why, units=(), outside="warn", unit=""):
    """A typed value: ok within the range, else `outside` with a hint of the unit it was
    likely typed in (the first whose conversion lands in the range), else `why`."""
    def inside(v):
        return ((low is None or (v >= low if low_closed else v > low)) and
                (high is None or (v <= high if high_closed else v < high)))

    def verdict(value, run):
        if low is not None and high is not None:
            pattern = f"{outside} outside " + ("[" if low_closed else "(") + "{}, {}" + \
                ("]" if high_closed else ")")
            numbers = [low, high]
        elif high is not None:
            pattern, numbers = f"{outside} {'>' if high_closed else '≥'} {{}}", [high]
        else:
            pattern, numbers = f"{outside} {'<' if low_closed else '≤'} {{}}", [low]
        if inside(value):
            return "ok", pattern, numbers, ""
        reason = why
        if high is not None and not (value <= high if high_closed else value < high):
            for per, name in units:
                meant = value / per
                if inside(meant) and (low is not None or meant > 0):
                    shown = text_of_number(value, run.separator)
                    reason = f"{shown} looks like {name}: {text_of_number(meant, run.separator)}"
                    if unit not in ("1", "fraction of 1"):
                        reason += f" {unit}"
                    break
        return outside, pattern, numbers, reason
    return verdict


def text_of_number(x, separator):
    return to_chars(x).replace(".", separator)


def rating(name, margin_parameter=None):
    def verdict(value, run):
        if name not in run.parameters:
            return "info", "", [], f"no {name} given"
        maximum = run.parameters[name]
        share = run.parameter(margin_parameter) if margin_parameter else 0.9
        margin = share * maximum
        percent = to_chars(share * 100)
        pattern = f"warn > {{}} ({percent} % of {name}), fail > {{}} ({name})"
        if value <= margin:
            return "ok", pattern, [margin, maximum], ""
        if value <= maximum:
            return "warn", pattern, [margin, maximum], f"above {percent} % of {name}"
        return "fail", pattern, [margin, maximum], f"above {name}"
    return verdict


def saturation(value, run):
    bm = run.field("Bm")
    bsat = run.parameter("Bsat")
    pattern = "warn > {} (Bm), fail > {} (Bsat)"
    if value > bsat:
        return "fail", pattern, [bm, bsat], "above Bsat: the core saturates"
    if value > bm:
        return "warn", pattern, [bm, bsat], "above Bm"
    return "ok", pattern, [bm, bsat], ""


def gap_verdict(turns, inductance="Lp"):
    def verdict(value, run):
        pattern = "fail ≤ {}, fail < {}, warn < {}"
        numbers = [0, 0.051, 0.1]
        if value <= 0:
            return "fail", pattern, numbers, f"no gap gives {inductance} with {turns} turns"
        if value < 0.051:
            return "fail", pattern, numbers, "too thin to hold"
        if value < 0.1:
            return "warn", pattern, numbers, "too thin to make reliably"
        return "ok", pattern, numbers, ""
    return verdict


def above(limit, why, name=None):
    def verdict(value, run):
        threshold = run.parameter(name) if name else limit
        pattern = "warn > {}" + (f" ({name})" if name else "")
        if value > threshold:
            return "warn", pattern, [threshold], why
        return "ok", pattern, [threshold], ""
    return verdict


def mode_verdict(value, run):
    if value < 1:
        return "info", "", [], "continuous conduction, KRP"
    if value > 1:
        return "info", "", [], "discontinuous conduction, KDP"
    return "info", "", [], "the boundary of the modes"


def budget_verdict(value, run):
    budget = run.check("P_budget")
    pattern = "warn > {} (0.5·P_budget), fail > {} (P_budget)"
    numbers = [budget * 0.5, budget]
    if value > budget:
        return "fail", pattern, numbers, "more than the efficiency allows"
    if value > budget * 0.5:
        return "warn", pattern, numbers, "more than half of the loss the efficiency allows"
    return "ok", pattern, numbers, ""


def temperature_verdict(value, run):
    tmax, tcore = run.parameter("Tmax"), run.parameter("Tcore")
    pattern = "warn > {} (Tcore), fail > {} (Tmax)"
    if value > tmax:
        return "fail", pattern, [tcore, tmax], "hotter than Tmax"
    if value > tcore:
        return "warn", pattern, [tcore, tmax], \
            "hotter than Tcore, at which the core loss and Bsat were taken"
    return "ok", pattern, [tcore, tmax], ""


def fill_verdict(value, run):
    if value > 1:
        return "fail", "fail > {}", [1], "more than the window holds"
    return "ok", "fail > {}", [1], ""


def litz(run, current):
    irms = run.check(current)
    jmax = run.parameter("Jmax")
    d = run.check("litz_d")
    return float(math.ceil(div(div(irms, jmax), wire_area(d))))


def pcu(run, np_=None, ns=None):
    rho = run.rho()
    mlt = run.parameter("MLT")
    np_ = run.field("Np") if np_ is None else run.check(np_)
    iprms, dp = run.check("Iprms"), run.field("Dp")
    ns = run.field("Ns") if ns is None else run.check(ns)
    isrms, ds = run.check("Isrms"), run.field("Ds")
    primary = div(mul(np_, mul(iprms, iprms)), wire_area(mul(dp, 1e-3)))
    secondary = div(mul(ns, mul(isrms, isrms)), wire_area(mul(ds, 1e-3)))
    return mul(mul(mul(rho, mlt), 1e-2), add(primary, secondary))


def gap_of(run, aem, squared_per_henry):
    bracket = squared_per_henry
    if run.known("AL0"):
        bracket = sub(bracket, div(1, mul(run.parameter("AL0"), 1e-9)))
    return mul(mul(mul(MU0, aem), bracket), 1000)


def gap(run, turns=None):
    aem = run.aem()
    np_ = run.field("Np") if turns is None else run.check(turns)
    lh = run.lh()
    return gap_of(run, aem, div(mul(np_, np_), lh))


def half_up(x):
    whole = math.floor(x)
    return float(whole + 1 if x - whole >= 0.5 else whole)


def shape(krp):
    """KRP·KRP/3 − KRP + 1."""
    return add(sub(div(mul(krp, krp), 3), krp), 1)


def mode(run, v):
    """mode_low's text: KRP where at most 1, else KDP."""
    vds, vor = run.parameter("Vds_on"), run.check("Vor")
    lh, fs, pin = run.lh(), run.fs(), run.field("Pin")
    across = sub(v, vds)
    db = div(vor, add(vor, across))
    ripple = div(mul(across, db), mul(lh, fs))
    krp = div(ripple, add(div(div(pin, v), db), div(ripple, 2)))
    if krp <= 1:
        return krp
    dd = root(div(mul(mul(mul(2, lh), fs), pin), mul(v, across)))
    return div(mul(sub(1, dd), vor), mul(across, dd))


def power(x, y):
    if not x > 0:
        raise NotAvailable("logarithm or power of a number not above 0")
    return finite(portable_math.pow(x, y))


def ln(x):
    if not x > 0:
        raise NotAvailable("logarithm or power of a number not above 0")
    return portable_math.log(x)


def fringing(run):
    """Fring's text: Newton's method on lg = c·F(lg) − r from the unfringed gap."""
    aem, np_, lp, g = run.aem(), run.check("Np_prop"), run.check("Lp_prop"), run.parameter("G")
    core = 0.0
    if run.known("AL0"):
        core = mul(mul(mul(MU0, aem), div(1, mul(run.parameter("AL0"), 1e-9))), 1000)
    gapped = mul(mul(mul(MU0, aem), div(mul(np_, np_), mul(lp, 1e-3))), 1000)
    side = root(mul(aem, 1e6))
    window = mul(mul(2, g), 10)
    lg = sub(gapped, core)
    if lg <= 0:
        return 1.0
    logarithm = ln(div(window, lg))
    for _ in range(50):
        residual = add(sub(lg, mul(gapped, add(1, mul(div(lg, side), logarithm)))), core)
        slope = sub(1, mul(gapped, div(sub(logarithm, 1), side)))
        nxt = sub(lg, div(residual, slope))
        if nxt == lg:
            break
        lg = nxt
        logarithm = ln(div(window, lg))
    return add(1, mul(div(lg, side), logarithm))


def iec_wire(run, current):
    irms, jmax = run.check(current), run.parameter("Jmax")
    return iec_at_or_above(root(div(mul(4, div(irms, jmax)), PI)))


def width(run):
    return sub(mul(run.parameter("bw"), 10), mul(2, run.parameter("margin")))


def layers(run, turns, insulated):
    n, w, d = run.check(turns), width(run), run.check(insulated)
    per_layer = math.floor(div(w, d))
    if per_layer < 1:
        raise NotAvailable("no turn fits the winding width")
    return float(math.ceil(div(n, per_layer)))


def core_loss(run):
    ranges = run.steinmetz()
    db, fs, d = run.check("dB_prop"), run.fs(), run.check("D_ccm")
    tcore, ve = run.parameter("Tcore"), run.parameter("Ve")
    r = next((r for r in ranges if r["fmin_Hz"] <= fs < r["fmax_Hz"]), None)
    if r is None:
        raise NotAvailable(f"no Steinmetz range of {run.material} holds f")
    assert "fitted" not in r, "a fitted range's coefficients are not worked out here"
    a, b = r["alpha"], r["beta"]
    waveform = add(power(d, sub(1, a)), power(sub(1, d), sub(1, a)))
    temperature = add(sub(r["ct0"], mul(r["ct1"], tcore)), mul(mul(r["ct2"], tcore), tcore))
    loss = mul(mul(mul(mul(mul(r["ki"], power(db, b)), power(fs, a)), waveform), temperature), ve)
    return mul(loss, 1e-6)


def resistance(run, turns, wire):
    n, d = run.check(turns), run.check(wire)
    return div(mul(mul(mul(run.rho(), n), run.parameter("MLT")), 1e-2), wire_area(mul(d, 1e-3)))


def dc_loss(run, turns, wire, peak, secondary):
    r = resistance(run, turns, wire)
    d, ipk, krp = run.check("D_ccm"), run.check(peak), run.parameter("KRP")
    share = sub(1, d) if secondary else d
    mean = mul(mul(share, ipk), sub(1, div(krp, 2)))
    return mul(r, mul(mean, mean))


def dowell(delta, m):
    """Dowell's Fr = Δ·(ξ1 + (2/3)·(m² − 1)·ξ2), ξ1 and ξ2 1 from Δ = 40, ξ1 by the identities
    sinh 2Δ + sin 2Δ = 2(sinh Δ cosh Δ + sin Δ cos Δ), cosh 2Δ − cos 2Δ = 2(sinh²Δ + sin²Δ), and
    sinh Δ − sin Δ below 1 as 2·(Δ³/3! + Δ⁷/7! + … + Δ²³/23!)."""
    xi1 = xi2 = 1.0
    if delta < 40:
        sh, ch = portable_math.sinh(delta), portable_math.cosh(delta)
        s, c = portable_math.sin(delta), portable_math.cos(delta)
        xi1 = (sh * ch + s * c) / (sh * sh + s * s)
        if delta < 1:
            w = (delta * delta) * (delta * delta)
            poly = 0.0
            for n in (23, 19, 15, 11, 7, 3):
                poly = 1.0 / float(math.factorial(n)) + w * poly
            difference = 2.0 * ((delta * (delta * delta)) * poly)
        else:
            difference = sh - s
        xi2 = difference / (ch + c)
    return delta * (xi1 + (2.0 / 3.0) * ((m * m - 1.0) * xi2))


def harmonic_mean_square(s, c, h, start, change, length, later):
    """2·|c_h|² of a current from start by change over a share `length` of the period:
    Re c = q·(A + B)/k − B·p/(L·k²), Im c = −(A·p − B·(1 − p))/k − B·q/(L·k²), p = 2·sin²,
    q = ±2·sin·cos of π·h·D, k = 2π·h."""
    p = 2.0 * (s * s)
    q = -(2.0 * (s * c)) if later else 2.0 * (s * c)
    k = (2.0 * PI) * float(h)
    k2 = length * (k * k)
    re = (q * (start + change)) / k - (change * p) / k2
    im = -((start * p - change * (1.0 - p)) / k) - (change * q) / k2
    return 2.0 * (re * re + im * im)


def ac_loss(run, turns, wire, layer_check, peak, secondary):
    ipk, krp, d = run.check(peak), run.parameter("KRP"), run.check("D_ccm")
    if secondary:
        start, change, length = ipk, sub(0, mul(krp, ipk)), sub(1, d)
    else:
        start, change, length = mul(ipk, sub(1, krp)), mul(krp, ipk), d
    r = resistance(run, turns, wire)
    n, dw = run.check(turns), run.check(wire)
    delta, m, w = run.check("delta"), run.check(layer_check), width(run)
    porosity = div(mul(dw, n), mul(m, w))
    quarter_pi = PI / 4
    phi = mul(mul(mul(root(quarter_pi), root(root(quarter_pi))), div(dw, delta)), root(porosity))
    total = 0.0
    for h in range(1, 33):
        half = (PI * float(h)) * d
        s, c = portable_math.sin(half), portable_math.cos(half)
        total = total + harmonic_mean_square(s, c, h, start, change, length, secondary) * \
            dowell(math.sqrt(float(h)) * phi, m)
    return mul(r, total)


def litz_gauge(run):
    fs = run.fs()
    if fs >= 60:
        for up_to, gauge in LITZ:
            if fs < up_to:
                return gauge
    raise NotAvailable("f outside the litz table's 60 Hz to 2.8 MHz")


HINT_PERCENT = [(100, "%")]
CHECKS = [
    ("in_efficiency", [], lambda r: r.field("efficiency"),
     domain("positive", plausible(0, False, 1, True, "a fraction: 0.86, not 86", HINT_PERCENT,
                                  unit="fraction of 1"))),
    ("in_f", [], lambda r: r.field("f"),
     domain("positive", plausible(1, True, 2000, True, "in kHz: 65, not 65000", [(1000, "Hz")],
                                  unit="kHz"))),
    ("in_Ae", [], lambda r: r.field("Ae"),
     domain("positive", plausible(0.01, True, 50, True, "cm², not mm²", [(100, "mm²")],
                                  unit="cm²"))),
    # A core is chosen by name; the cases here choose none (tests/cores_test.cpp chooses them).
    ("core_Ae", [], lambda r: r.core_area(), info),
    ("in_Ae_core", [], lambda r: (r.core_area(), r.field("Ae"))[1],
     lambda v, r: within(0.99 * r.core_area() <= v <= 1.01 * r.core_area(), "warn outside [{}, {}]",
                         [0.99 * r.core_area(), 1.01 * r.core_area()], "not the chosen core's Ae")),
    ("in_Bm", [], lambda r: r.field("Bm"),
     domain("positive", plausible(0.01, True, 1, True, "in T: 0.2, not 200 (mT)",
                                  [(1000, "mT"), (10000, "G")], unit="T"))),
    ("in_Dmax", [], lambda r: r.field("Dmax"),
     plausible(0, False, 1, False, "a fraction: 0.5, not 50", HINT_PERCENT, outside="fail",
               unit="fraction of 1")),
    ("in_ACVmin", [], lambda r: r.field("ACVmin"),
     domain("positive", lambda v, r: within(v <= r.field("ACVmax"), "warn > {} (ACVmax)",
                                            [r.field("ACVmax")], "ACVmin and ACVmax swapped"))),
    ("in_ACVmax", [], lambda r: r.field("ACVmax"),
     domain("positive", plausible(None, False, 1000, True, "an RMS mains voltage in V: 265",
                                  [(1000, "mV")], unit="V"))),
    ("in_Vo", [], lambda r: r.field("Vo"),
     domain("positive", plausible(None, False, 1000, True, "in V: 12, not 12000 (mV)",
                                  [(1000, "mV")], unit="V"))),
    ("in_Io", [], lambda r: r.field("Io"),
     domain("positive", plausible(None, False, 100, True, "in A: 5, not 5000 (mA)",
                                  [(1000, "mA")], unit="A"))),
    ("in_Vf", [], lambda r: r.field("Vf"),
     lambda v, r: within(v >= 0, "warn < {}", [0], "a drop: 0.4, not -0.4")),
    ("D", ["n", "DCVmin"], lambda r: (lambda n, vo, dcv: div(mul(n, vo), add(mul(n, vo), dcv)))(
        r.field("n"), r.field("Vo"), r.field("DCVmin")), domain("fraction", info)),
    ("Ipk", ["Pin", "DCVmin", "D"], lambda r: (lambda pin, dcv, d: div(mul(2, pin), mul(dcv, d)))(
        r.field("Pin"), r.field("DCVmin"), r.check("D")), domain("positive", info)),
    ("Iprms", ["Ipk", "D"], lambda r: (lambda ipk, d: mul(ipk, root(div(d, 3))))(
        r.check("Ipk"), r.check("D")), domain("positive", info)),
    ("Ispk", ["n", "Ipk"], lambda r: mul(r.field("n"), r.check("Ipk")), domain("positive", info)),
    ("Isrms", ["Ispk", "D"], lambda r: (lambda ispk, d: mul(ispk, root(div(sub(1, d), 3))))(
        r.check("Ispk"), r.check("D")), domain("positive", info)),
    ("Vor", ["n"], lambda r: (lambda n, vo, vf: mul(n, add(vo, vf)))(
        r.field("n"), r.field("Vo"), r.field("Vf")), domain("positive", info)),
    ("DCVhigh", [], lambda r: mul(math.sqrt(2), r.field("ACVmax")), domain("positive", info)),
    ("Vds", ["DCVhigh", "Vor"], lambda r: (lambda dcv, vor, k: add(dcv, mul(vor, add(1, k))))(
        r.check("DCVhigh"), r.check("Vor"), r.parameter("kspike")), rating("BVdss")),
    ("Vrr", ["DCVhigh", "n"], lambda r: (lambda vo, dcv, n: add(vo, div(dcv, n)))(
        r.field("Vo"), r.check("DCVhigh"), r.field("n")), rating("VRRM", "kVRRM")),
    ("Bpk", ["Lp", "Np"], lambda r: (lambda lh, ilim, np_, aem: div(mul(lh, ilim), mul(np_, aem)))(
        r.lh(), r.parameter("Ilim"), r.field("Np"), r.aem()), domain("positive", saturation)),
    ("AL", ["Lp", "Np"], lambda r: (lambda lp, np_: div(mul(lp, 1e6), mul(np_, np_)))(
        r.field("Lp"), r.field("Np")), domain("positive", info)),
    ("gap", ["Np", "Lp"], gap, gap_verdict("Np")),
    ("delta", [], lambda r: (lambda rho, fs: mul(root(div(rho, mul(mul(PI, fs), MU0))), 1000))(
        r.rho(), r.fs()), info),
    ("Dp_delta", ["Dp", "delta"], lambda r: div(r.field("Dp"), r.check("delta")),
     above(2, "use litz or thinner strands")),
    ("Ds_delta", ["Ds", "delta"], lambda r: div(r.field("Ds"), r.check("delta")),
     above(2, "use litz or thinner strands")),
    ("Jp", ["Iprms", "Dp"], lambda r: (lambda i, d: div(i, wire_area(d)))(
        r.check("Iprms"), r.field("Dp")), above(None, "above Jmax", "Jmax")),
    ("Js", ["Isrms", "Ds"], lambda r: (lambda i, d: div(i, wire_area(d)))(
        r.check("Isrms"), r.field("Ds")), above(None, "above Jmax", "Jmax")),
    ("Dp_IEC", ["Dp"], lambda r: iec_at_or_above(r.field("Dp")), info),
    ("Ds_IEC", ["Ds"], lambda r: iec_at_or_above(r.field("Ds")), info),
    ("Dp_AWG", ["Dp"], lambda r: awg_at_or_above(r.field("Dp")), info),
    ("Ds_AWG", ["Ds"], lambda r: awg_at_or_above(r.field("Ds")), info),
    ("litz_d", ["delta"], lambda r: iec_at_or_below(r.check("delta")), info),
    ("litz_p", ["Iprms", "litz_d"], lambda r: litz(r, "Iprms"), info),
    ("litz_s", ["Isrms", "litz_d"], lambda r: litz(r, "Isrms"), info),
    ("litz_AWG", [], litz_gauge, info),
    ("Dhigh", ["Lp", "Pin", "DCVhigh"],
     lambda r: (lambda lh, fs, pin, dcv: div(root(mul(mul(mul(2, lh), fs), pin)), dcv))(
         r.lh(), r.fs(), r.field("Pin"), r.check("DCVhigh")), domain("fraction", info)),
    ("ton_min", ["Dhigh"], lambda r: mul(div(r.check("Dhigh"), r.fs()), 1e6), info),
    ("Ku", ["Np", "Dp", "Ns", "Ds"],
     lambda r: (lambda np_, dp, ns, ds, aw: div(
         mul(add(mul(np_, mul(dp, dp)), mul(ns, mul(ds, ds))), PI / 4), mul(aw, 100)))(
         r.field("Np"), r.field("Dp"), r.field("Ns"), r.field("Ds"), r.parameter("Aw")),
     domain("positive", above(0.3, "may not fit the window"))),
    ("Pcu", ["Np", "Iprms", "Dp", "Ns", "Isrms", "Ds"], pcu, domain("positive", info)),
    ("Ns_whole", ["Ns"], lambda r: float(math.ceil(r.field("Ns"))), domain("turns", info)),
    ("Np_whole", ["n", "Ns_whole"], lambda r: half_up(mul(r.field("n"), r.check("Ns_whole"))),
     domain("turns", info)),
    ("Bpk_whole", ["Lp", "Np_whole"],
     lambda r: (lambda lh, ilim, np_, aem: div(mul(lh, ilim), mul(np_, aem)))(
         r.lh(), r.parameter("Ilim"), r.check("Np_whole"), r.aem()), domain("positive", saturation)),
    ("AL_whole", ["Lp", "Np_whole"], lambda r: (lambda lp, np_: div(mul(lp, 1e6), mul(np_, np_)))(
        r.field("Lp"), r.check("Np_whole")), domain("positive", info)),
    ("gap_whole", ["Np_whole", "Lp"], lambda r: gap(r, "Np_whole"), gap_verdict("Np_whole")),
    ("Pcu_whole", ["Np_whole", "Iprms", "Dp", "Ns_whole", "Isrms", "Ds"],
     lambda r: pcu(r, "Np_whole", "Ns_whole"), domain("positive", info)),
    ("D_ccm", ["Vor", "DCVmin"], lambda r: (lambda vor, dcv, vds: div(vor, sub(add(vor, dcv), vds)))(
        r.check("Vor"), r.field("DCVmin"), r.parameter("Vds_on")), domain("fraction", info)),
    ("Ipk_ccm", ["Pin", "DCVmin", "D_ccm"],
     lambda r: (lambda pin, dcv, krp, d: div(div(pin, dcv), mul(sub(1, div(krp, 2)), d)))(
         r.field("Pin"), r.field("DCVmin"), r.parameter("KRP"), r.check("D_ccm")),
     domain("positive", info)),
    ("Ipr_ripple", ["Ipk_ccm"], lambda r: mul(r.parameter("KRP"), r.check("Ipk_ccm")),
     domain("positive", info)),
    ("Ipr_rms", ["Ipk_ccm", "D_ccm"],
     lambda r: (lambda ipk, d, krp: mul(ipk, root(mul(d, shape(krp)))))(
         r.check("Ipk_ccm"), r.check("D_ccm"), r.parameter("KRP")), domain("positive", info)),
    ("Ispk_ccm", ["n", "Ipk_ccm"], lambda r: mul(r.field("n"), r.check("Ipk_ccm")),
     domain("positive", info)),
    ("Isr_rms", ["Ispk_ccm", "D_ccm"],
     lambda r: (lambda ispk, d, krp: mul(ispk, root(mul(sub(1, d), shape(krp)))))(
         r.check("Ispk_ccm"), r.check("D_ccm"), r.parameter("KRP")), domain("positive", info)),
    ("Isr_ripple", ["Isr_rms"],
     lambda r: (lambda isr, io: root(sub(mul(isr, isr), mul(io, io))))(
         r.check("Isr_rms"), r.field("Io")), info),
    ("Ipr_rms_lim", ["Ipk", "D_ccm"],
     lambda r: (lambda ilim, d, krp: mul(ilim, root(mul(d, shape(krp)))))(
         r.parameter("Ilim"), r.check("D_ccm"), r.parameter("KRP")), domain("positive", info)),
    ("Isr_rms_lim", ["n", "Ipk", "D_ccm"],
     lambda r: (lambda n, ilim, d, krp: mul(mul(n, ilim), root(mul(sub(1, d), shape(krp)))))(
         r.field("n"), r.parameter("Ilim"), r.check("D_ccm"), r.parameter("KRP")),
     domain("positive", info)),
    ("mode_low", ["DCVmin", "Vor", "Lp", "Pin"], lambda r: mode(r, r.field("DCVmin")),
     domain("positive", mode_verdict)),
    ("mode_high", ["DCVhigh", "Vor", "Lp", "Pin"], lambda r: mode(r, r.check("DCVhigh")),
     domain("positive", mode_verdict)),
    ("Np_min", ["Lp", "Ipk"],
     lambda r: (lambda lh, ilim, bm, aem: div(mul(lh, ilim), mul(bm, aem)))(
         r.lh(), r.parameter("Ilim"), r.field("Bm"), r.aem()), domain("positive", info)),
    ("Np_ratio", ["Np", "Np_min"], lambda r: div(r.field("Np"), r.check("Np_min")),
     domain("positive", info)),
    ("Lp_prop", ["Pin", "Ipk_ccm"],
     lambda r: (lambda pin, ipk, krp, fs: mul(div(pin, mul(mul(mul(mul(ipk, ipk), krp),
                                                               sub(1, div(krp, 2))), fs)), 1000))(
         r.field("Pin"), r.check("Ipk_ccm"), r.parameter("KRP"), r.fs()),
     domain("positive", info)),
    ("Np_min_prop", ["Lp_prop", "Ipk"],
     lambda r: (lambda lp, ilim, bm, aem: div(mul(mul(lp, 1e-3), ilim), mul(bm, aem)))(
         r.check("Lp_prop"), r.parameter("Ilim"), r.field("Bm"), r.aem()),
     domain("positive", info)),
    ("Ns_prop", ["Np_min_prop", "n"],
     lambda r: float(math.ceil(div(r.check("Np_min_prop"), r.field("n")))), domain("turns", info)),
    ("Np_prop", ["n", "Ns_prop", "Np_min_prop"],
     lambda r: max(half_up(mul(r.field("n"), r.check("Ns_prop"))),
                   float(math.ceil(r.check("Np_min_prop")))), domain("turns", info)),
    ("AL_prop", ["Lp_prop", "Np_prop"],
     lambda r: (lambda lp, np_: div(mul(lp, 1e6), mul(np_, np_)))(
         r.check("Lp_prop"), r.check("Np_prop")), domain("positive", info)),
    ("Bpk_prop", ["Lp_prop", "Ipk_ccm", "Np_prop"],
     lambda r: (lambda lp, ipk, np_, aem: div(mul(mul(lp, 1e-3), ipk), mul(np_, aem)))(
         r.check("Lp_prop"), r.check("Ipk_ccm"), r.check("Np_prop"), r.aem()),
     domain("positive", saturation)),
    ("dB_prop", ["Bpk_prop"], lambda r: mul(r.parameter("KRP"), r.check("Bpk_prop")),
     domain("positive", info)),
    ("Fring", ["Np_prop", "Lp_prop"], fringing, domain("positive", info)),
    ("gap_prop", ["Np_prop", "Fring", "Lp_prop"],
     lambda r: (lambda aem, np_, f, lp: gap_of(r, aem, div(mul(mul(np_, np_), f), mul(lp, 1e-3))))(
         r.aem(), r.check("Np_prop"), r.check("Fring"), r.check("Lp_prop")),
     gap_verdict("Np_prop", "Lp_prop")),
    ("gap_leg", ["gap_prop"], lambda r: div(r.check("gap_prop"), 2), domain("positive", info)),
    ("Dp_prop", ["Ipr_rms_lim"], lambda r: iec_wire(r, "Ipr_rms_lim"), info),
    ("Ds_prop", ["Isr_rms_lim"], lambda r: iec_wire(r, "Isr_rms_lim"), info),
    ("Dp_ins", ["Dp_prop"], lambda r: div(r.check("Dp_prop"), root(r.parameter("S1"))),
     domain("positive", info)),
    ("Ds_ins", ["Ds_prop"], lambda r: div(r.check("Ds_prop"), root(r.parameter("S1"))),
     domain("positive", info)),
    ("layers_p", ["Np_prop", "Dp_ins"], lambda r: layers(r, "Np_prop", "Dp_ins"),
     domain("turns", info)),
    ("layers_s", ["Ns_prop", "Ds_ins"], lambda r: layers(r, "Ns_prop", "Ds_ins"),
     domain("turns", info)),
    ("Ku_ins", ["layers_p", "Dp_ins", "layers_s", "Ds_ins"],
     lambda r: (lambda lp, dp, ls, ds, bw, aw: div(mul(add(mul(lp, dp), mul(ls, ds)), mul(bw, 10)),
                                                   mul(aw, 100)))(
         r.check("layers_p"), r.check("Dp_ins"), r.check("layers_s"), r.check("Ds_ins"),
         r.parameter("bw"), r.parameter("Aw")), domain("positive", fill_verdict)),
    ("Pcore", ["dB_prop", "D_ccm"], core_loss, domain("positive", info)),
    ("Pcu_dc_p", ["Np_prop", "Dp_prop", "D_ccm", "Ipk_ccm"],
     lambda r: dc_loss(r, "Np_prop", "Dp_prop", "Ipk_ccm", False), domain("positive", info)),
    ("Pcu_ac_p", ["Ipk_ccm", "D_ccm", "Np_prop", "Dp_prop", "delta", "layers_p"],
     lambda r: ac_loss(r, "Np_prop", "Dp_prop", "layers_p", "Ipk_ccm", False),
     domain("positive", info)),
    ("Pcu_dc_s", ["Ns_prop", "Ds_prop", "D_ccm", "Ispk_ccm"],
     lambda r: dc_loss(r, "Ns_prop", "Ds_prop", "Ispk_ccm", True), domain("positive", info)),
    ("Pcu_ac_s", ["Ispk_ccm", "D_ccm", "Ns_prop", "Ds_prop", "delta", "layers_s"],
     lambda r: ac_loss(r, "Ns_prop", "Ds_prop", "layers_s", "Ispk_ccm", True),
     domain("positive", info)),
    ("P_budget", ["Pin"], lambda r: mul(r.field("Pin"), sub(1, r.field("efficiency"))),
     domain("positive", info)),
    ("Ptotal", ["Pcore", "Pcu_dc_p", "Pcu_ac_p", "Pcu_dc_s", "Pcu_ac_s", "P_budget"],
     lambda r: add(add(add(add(r.check("Pcore"), r.check("Pcu_dc_p")), r.check("Pcu_ac_p")),
                       r.check("Pcu_dc_s")), r.check("Pcu_ac_s")),
     domain("positive", budget_verdict)),
    ("Rth_Ve", [], lambda r: mul(53, power(r.parameter("Ve"), -0.54)), domain("positive", info)),
    ("dT", ["Ptotal", "Rth_Ve"], lambda r: mul(r.check("Ptotal"), r.parameter("Rth")), info),
    ("Tcore_est", ["dT"], lambda r: add(r.parameter("Tambient"), r.check("dT")),
     temperature_verdict),
]
CHECK_NAMES = [c[0] for c in CHECKS]


def first_step(name, memo={}):
    """The design steps a check needs: the latest step of the results it reads, directly or
    through the checks it reads."""
    if name not in memo:
        reads = next(c[1] for c in CHECKS if c[0] == name)
        memo[name] = max([DESIGN_STEP.get(r, 0) if r in DESIGN_STEP else first_step(r)
                          for r in reads], default=0)
    return memo[name]


def run_checks(fields=None, parameters=None, separator=".", computed=10):
    run = Run(fields or {}, parameters or {}, separator, computed)
    results = {}
    for name, reads, formula, verdict in CHECKS:
        try:
            if first_step(name) > computed:
                raise NotComputed()
            value = formula(run)
            run.values[name] = value
            results[name] = (value,) + verdict(value, run)
            if results[name][4].startswith("impossible"):
                run.impossible.add(name)
        except NotComputed:
            run.values[name] = NotAvailable("not computed")
            results[name] = (None, "n/a", "", [], "not computed")
        except NotAvailable as reason:
            run.values[name] = reason
            results[name] = (None, "n/a", "", [], str(reason))
    return results


def row(results, name, separator="."):
    value, verdict, pattern, numbers, reason = results[name]
    if value is None:
        shown = ""
    elif isinstance(value, str):
        shown = value
    else:
        shown = to_chars(value).replace(".", separator)
    limit = pattern
    for number in numbers:
        limit = limit.replace("{}", to_chars(float(number)).replace(".", separator), 1)
    return (name, shown, verdict, limit, reason)


# ---------------------------------------------------------------- the cases


def nudged(x, steps):
    """The positive double `steps` doubles away from the positive double x."""
    assert x > 0
    bits = struct.unpack("<q", struct.pack("<d", x))[0] + steps
    return struct.unpack("<d", struct.pack("<q", bits))[0]


def smallest_double_where(predicate, start):
    """The smallest positive double where a predicate holds that, once true, stays true for
    larger doubles; searched from start by doubling the step and then halving it."""
    direction = -1 if predicate(start) else 1
    step = 1
    while predicate(nudged(start, direction * step)) == (direction < 0):
        step *= 2
    low, high = step // 2, step  # the change lies between these distances from start
    while high - low > 1:
        middle = (low + high) // 2
        if predicate(nudged(start, direction * middle)) == (direction < 0):
            low = middle
        else:
            high = middle
    return nudged(start, direction * high) if direction > 0 else nudged(start, -low)


def value_of(name, **run):
    return run_checks(**run)[name][0]


def verdict_of(name, **run):
    return run_checks(**run)[name][1]


CASES = []


def case(name, checks, fields=None, parameters=None, separator=".", computed=10, expect=None):
    results = run_checks(fields, parameters, separator, computed)
    if expect:
        for check, verdict in expect.items():
            assert results[check][1] == verdict, (name, check, results[check])
    CASES.append((name, fields or {}, parameters or {}, separator, computed,
                  [row(results, c, separator) for c in checks]))


def worked_example():
    case("WorkedExample", CHECK_NAMES,
         expect={"Jp": "warn", "Js": "warn", "Ds_delta": "warn", "Dp_delta": "ok", "Bpk": "ok"})


def every_parameter():
    # A second design (24 V, 2.5 A at 100 kHz, the texts count writes for it) with every
    # parameter given, at values that round differently from the worked example's.
    fields = {"ACVmin": "90", "ACVmax": "264", "Vo": "24", "Io": "2.5", "efficiency": "0.88",
              "f": "100", "Vf": "0.7", "Dmax": "0.45", "Bm": "0.25", "Ae": "0.81",
              "DCVmin": "99", "DCVmax": "369.6", "n": "3.27935222672065", "Pin": "68.1818181818182",
              "T": "1E-5", "Np": "45.6296296296296", "Dp": "0.468883704530938",
              "Ns": "13.9142203932327", "Ds": "0.893343438997567", "Lp": "0.140985291439874"}
    parameters = {"Bsat": "0.35", "Ilim": "2.2", "Jmax": "5.5", "Tcu": "73.7", "kspike": "0.37",
                  "BVdss": "650", "VRRM": "150", "AL0": "1800", "Aw": "0.62", "MLT": "4.3"}
    case("SecondDesignWithEveryParameter", CHECK_NAMES, fields=fields, parameters=parameters)


def comma_separator():
    fields = {name: text.replace(".", ",") for name, text in INITIAL.items()}
    fields["efficiency"] = "0.86"  # a point where the separator is a comma: not a number
    case("CommaSeparator", ["in_efficiency", "D", "Vds", "Bpk", "delta", "Js", "Ds_IEC", "Ku"],
         fields=fields, parameters={"Jmax": "6,5", "Aw": "1,5", "BVdss": "560,5"}, separator=",")


def inputs_at_and_beyond_their_limits():
    checks = ["in_efficiency", "in_f", "in_Ae", "in_Bm", "in_Dmax", "in_ACVmin", "in_ACVmax",
              "in_Vo", "in_Io", "in_Vf"]
    down, up = (lambda x: text_of(nudged(x, -1))), (lambda x: text_of(nudged(x, 1)))
    case("InputsAtTheirUpperLimits", checks,
         fields={"efficiency": "1", "f": "2000", "Ae": "50", "Bm": "1", "Dmax": down(1.0),
                 "ACVmin": "265", "ACVmax": "1000", "Vo": "1000", "Io": "100", "Vf": "0"},
         expect={c: "ok" for c in checks})
    # Just above, a value read in the probable unit lands in the range: the hint names both.
    case("InputsJustAboveTheirUpperLimits", checks,
         fields={"efficiency": up(1.0), "f": up(2000.0), "Ae": up(50.0), "Bm": up(1.0),
                 "Dmax": "1", "ACVmax": up(1000.0), "ACVmin": text_of(nudged(1000.0, 2)),
                 "Vo": up(1000.0),
                 "Io": up(100.0), "Vf": "-1e-300"},
         expect={c: ("fail" if c == "in_Dmax" else "warn") for c in checks})
    case("InputsAtTheirLowerLimits", checks[:5] + ["in_Vf"],
         fields={"efficiency": "1e-300", "f": "1", "Ae": "0.01", "Bm": "0.01",
                 "Dmax": "1e-300", "Vf": "-0"},
         expect={c: "ok" for c in checks[:5] + ["in_Vf"]})
    case("InputsJustBelowTheirLowerLimits", checks[:5],
         fields={"efficiency": "0", "f": down(1.0), "Ae": down(0.01), "Bm": down(0.01),
                 "Dmax": "0"},
         expect={"in_efficiency": "fail", "in_f": "warn", "in_Ae": "warn", "in_Bm": "warn",
                 "in_Dmax": "fail"})


def typed_in_other_units():
    # What users type most often: the value in another unit, told with the value and that unit;
    # negative or zero conditions no design has fail.
    checks = ["in_efficiency", "in_f", "in_Ae", "in_Bm", "in_Dmax", "in_ACVmax", "in_Vo", "in_Io"]
    case("TypedInOtherUnits", checks,
         fields={"efficiency": "86", "f": "65000", "Ae": "119", "Bm": "200", "Dmax": "50",
                 "ACVmax": "265000", "Vo": "12000", "Io": "5000"},
         expect={c: ("fail" if c == "in_Dmax" else "warn") for c in checks})
    # 2000 read as mT is 2 T, still too much: as gauss it is 0.2 T. 3 is no percentage of a
    # frequency: no hint, the range's own words.
    case("TypedInGaussAndNoUnitFits", ["in_Bm", "in_f", "in_Io"],
         fields={"Bm": "2000", "f": "3000000", "Io": "1e7"},
         expect={"in_Bm": "warn", "in_f": "warn", "in_Io": "warn"})
    case("NegativeAndZeroConditions", ["in_efficiency", "in_Bm", "in_ACVmin", "in_ACVmax",
                                       "in_Vo", "in_Io"],
         fields={"efficiency": "-0.86", "Bm": "-0.2", "ACVmin": "0", "ACVmax": "-265",
                 "Vo": "0", "Io": "-5"},
         expect={"in_Io": "fail", "in_Bm": "fail", "in_Vo": "fail"})


def impossible_designs():
    # Dmax typed as a percentage: count makes n negative, and with it the turns and the duty
    # cycles, which fail; what builds on them has no value (the texts count writes for Dmax=50).
    fields = {"Dmax": "50", "n": "-7.69420671494404", "Ns": "-7.79219396520435",
              "Lp": "6007.61906030236"}
    case("DmaxTypedInPercent", ["in_Dmax", "D", "Ipk", "Vor", "Bpk", "AL", "gap", "Ns_whole",
                                "Np_whole", "D_ccm", "Ipk_ccm", "mode_low", "Np_min",
                                "Ns_prop", "Np_prop"],
         fields=fields, expect={"in_Dmax": "fail", "Ns_whole": "fail", "D": "fail",
                                "Vor": "fail", "D_ccm": "n/a", "Bpk": "n/a", "Np_whole": "n/a"})
    # A negative output current: a negative power and inductance, which fail where they show.
    fields = {"Io": "-5", "Pin": "-69.7674418604651", "Lp": "-0.233136305376967", "Dp": "NAN",
              "Ds": "NAN"}
    case("NegativeOutputCurrent", ["in_Io", "Ipk", "Iprms", "Bpk", "AL", "Ipk_ccm", "Lp_prop",
                                   "mode_low", "P_budget"],
         fields=fields, expect={"in_Io": "fail", "Ipk": "fail", "AL": "fail",
                                "P_budget": "fail"})


# ETD29/16/10 as the catalogue gives it, typed as parameters (cores_test.cpp holds core=ETD29 to
# these), with Ferroxcube's AL0 of the set in 3C95.
ETD29 = {"Aw": "0.9120000000000001", "MLT": "5.277875658030853", "bw": "1.9", "G": "2.2",
         "Ve": "5.425972536902368", "AL0": "2860"}
PROPOSAL = ["D_ccm", "Ipk_ccm", "Ipr_ripple", "Ipr_rms", "Ispk_ccm", "Isr_rms", "Isr_ripple",
            "Ipr_rms_lim", "Isr_rms_lim", "mode_low", "mode_high", "Np_min", "Np_ratio",
            "Lp_prop", "Np_min_prop", "Ns_prop", "Np_prop", "AL_prop", "Bpk_prop", "dB_prop",
            "Fring", "gap_prop", "gap_leg", "Dp_prop", "Ds_prop", "Dp_ins", "Ds_ins", "layers_p",
            "layers_s", "Ku_ins", "Pcore", "Pcu_dc_p", "Pcu_ac_p", "Pcu_dc_s", "Pcu_ac_s",
            "P_budget", "Ptotal", "Rth_Ve", "dT", "Tcore_est"]


def proposal_and_losses():
    # The worked example on ETD29/16/10 in 3C95: every loss and the temperature.
    case("ProposalOnEtd29In3C95", PROPOSAL + ["Bpk_whole", "AL_whole", "gap_whole", "Pcu_whole"],
         parameters={**ETD29, "material": "3C95"})
    # A ripple ratio of 0.4 (continuous), the switch's drop, a margin tape and a hotter room.
    case("ContinuousAtKrp0p4", PROPOSAL,
         parameters={**ETD29, "material": "3C95", "KRP": "0.4", "Vds_on": "7.5",
                     "margin": "2.5", "Tambient": "55", "Ilim": "3.4"})
    # 3C94 at 100 kHz with a hand-set Rth, Tcu and S1 (triple-insulated wire takes a smaller one).
    case("AnotherMaterialAndRth", ["Pcore", "Pcu_ac_p", "Pcu_ac_s", "Ptotal", "dT", "Tcore_est",
                                   "Dp_ins", "layers_p", "Ku_ins"],
         fields={"f": "100"},
         parameters={**ETD29, "material": "3C94", "Rth": "18.5", "Tcu": "80", "S1": "0.6"})
    # No range of 3C96 holds 65 kHz; no material at all; parameters out of their ranges.
    case("NoSteinmetzRangeHoldsF", ["Pcore", "Ptotal"], parameters={**ETD29, "material": "3C96"})
    case("ParametersOutsideTheirRanges", ["Ipk_ccm", "D_ccm", "Dp_ins", "layers_p", "Fring",
                                          "dT"],
         parameters={**ETD29, "material": "3C95", "KRP": "0", "Vds_on": "-1", "S1": "1.5",
                     "margin": "-1", "G": "0", "Rth": "-3"})
    case("KrpAboveOne", ["Ipk_ccm", "Lp_prop"], parameters={"KRP": "1.5"})
    # A bobbin narrower than a turn of the secondary's insulated wire.
    case("NoTurnFitsTheWidth", ["layers_p", "layers_s", "Ku_ins"],
         parameters={**ETD29, "bw": "0.1"})


def mode_edges():
    # The design's Lp at which the low-line mode turns from discontinuous to continuous: the
    # smallest double Lp where KRP ≤ 1, and its neighbours.
    def low(lp):
        return value_of("mode_low", fields={"Lp": text_of(lp)})
    edge = smallest_double_where(lambda lp: low(lp) <= 1, 0.2410)
    for label, steps in (("JustBelow", -1), ("At", 0), ("JustAbove", 1)):
        case(f"ModeBoundary{label}", ["mode_low"], fields={"Lp": text_of(nudged(edge, steps))})
    case("ContinuousAtBothLines", ["mode_low", "mode_high"], fields={"Lp": "2"})


def budget_and_temperature_edges():
    parameters = {**ETD29, "material": "3C95"}
    total = value_of("Ptotal", parameters=parameters)
    pin = read(INITIAL["Pin"], ".")
    # The efficiency whose budget's half is the transformer's loss: warn just above it.
    def half_budget_below(eff):
        return mul(mul(pin, sub(1, eff)), 0.5) < total
    eff = smallest_double_where(half_budget_below, 0.95)
    for label, steps, verdict in (("JustBelow", -1, "ok"), ("At", 0, "warn")):
        case(f"EfficiencyWithHalfTheBudget{label}", ["P_budget", "Ptotal"],
             fields={"efficiency": text_of(nudged(eff, steps))}, parameters=parameters,
             expect={"Ptotal": verdict})
    # The core taken at 60 °C: the estimate lies above it (warn) and fails above Tmax.
    cooler = {**parameters, "Tcore": "60"}
    estimate = value_of("Tcore_est", parameters=cooler)
    for label, steps, verdict in (("At", 0, "warn"), ("JustBelow", -1, "fail")):
        case(f"TmaxEstimate{label}", ["Tcore_est"],
             parameters={**cooler, "Tmax": text_of(nudged(estimate, steps))},
             expect={"Tcore_est": verdict})
    fits = lambda aw: value_of("Ku_ins", parameters={**parameters, "Aw": text_of(aw)}) <= 1
    aw = smallest_double_where(fits, 0.5)
    case("AwJustTooSmallForTheLayers", ["Ku_ins"],
         parameters={**parameters, "Aw": text_of(nudged(aw, -1))}, expect={"Ku_ins": "fail"})
    case("AwJustLargeEnoughForTheLayers", ["Ku_ins"], parameters={**parameters, "Aw": text_of(aw)},
         expect={"Ku_ins": "ok"})


def skin_depth_edges():
    delta = value_of("delta")
    for label, steps, verdict in (("Below", -1, "ok"), ("At", 0, "ok"), ("Above", 1, "warn")):
        case(f"PrimaryTwoSkinDepths{label}", ["Dp_delta"],
             fields={"Dp": text_of(nudged(2 * delta, steps))}, expect={"Dp_delta": verdict})


def current_density_edges():
    jp = value_of("Jp")
    for label, steps, verdict in (("JustBelowJp", -1, "warn"), ("AtJp", 0, "ok"),
                                  ("JustAboveJp", 1, "ok")):
        case(f"Jmax{label}", ["Jp", "litz_p"], parameters={"Jmax": text_of(nudged(jp, steps))},
             expect={"Jp": verdict})


def flux_density_edges():
    bpk = value_of("Bpk")
    case("BmJustBelowBpk", ["Bpk"], fields={"Bm": text_of(nudged(bpk, -1))},
         expect={"Bpk": "warn"})
    case("BmAtBpk", ["Bpk"], fields={"Bm": text_of(bpk)}, expect={"Bpk": "ok"})
    case("BsatAtBpk", ["Bpk"], fields={"Bm": "0.05"}, parameters={"Bsat": text_of(bpk)},
         expect={"Bpk": "warn"})
    case("BsatJustBelowBpk", ["Bpk"], fields={"Bm": "0.05"},
         parameters={"Bsat": text_of(nudged(bpk, -1))}, expect={"Bpk": "fail"})


def voltage_rating_edges():
    vds = value_of("Vds")
    # The rating whose 90 % is the drain voltage itself, if a double has it; else the first one
    # above which the drain voltage is within 90 %.
    margin = smallest_double_where(lambda b: vds <= 0.9 * b, vds / 0.9)
    case("BVdssWithVdsAtItsMargin", ["Vds"], parameters={"BVdss": text_of(margin)},
         expect={"Vds": "ok"})
    case("BVdssWithVdsJustAboveItsMargin", ["Vds"],
         parameters={"BVdss": text_of(nudged(margin, -1))}, expect={"Vds": "warn"})
    case("BVdssAtVds", ["Vds"], parameters={"BVdss": text_of(vds)}, expect={"Vds": "warn"})
    case("BVdssJustBelowVds", ["Vds"], parameters={"BVdss": text_of(nudged(vds, -1))},
         expect={"Vds": "fail"})
    vrr = value_of("Vrr")
    case("VrrmAtVrr", ["Vrr"], parameters={"VRRM": text_of(vrr)}, expect={"Vrr": "warn"})
    # The diode's derating, AN-23's 80 % by default, and another given.
    margin = smallest_double_where(lambda b: vrr <= 0.8 * b, vrr / 0.8)
    case("VrrmWithVrrAtItsMargin", ["Vrr"], parameters={"VRRM": text_of(margin)},
         expect={"Vrr": "ok"})
    case("VrrmWithVrrJustAboveItsMargin", ["Vrr"],
         parameters={"VRRM": text_of(nudged(margin, -1))}, expect={"Vrr": "warn"})
    case("VrrmWithAnotherDerating", ["Vrr"], parameters={"VRRM": "70", "kVRRM": "0.85"},
         expect={"Vrr": "warn"})
    case("DeratingOutsideItsRange", ["Vrr"], parameters={"VRRM": "70", "kVRRM": "1.2"})
    case("VrrmJustBelowVrr", ["Vrr"], parameters={"VRRM": text_of(nudged(vrr, -1))},
         expect={"Vrr": "fail"})


def exact_edge(predicate, start, value, target, variants):
    """For the first variant (a dict of texts) where a double puts value exactly on target:
    that variant and the smallest double where predicate holds, or its predecessor if that one
    is on target."""
    for variant in variants:
        edge = smallest_double_where(lambda x: predicate(variant, x), start)
        for candidate in (edge, nudged(edge, -1)):
            if value(variant, candidate) == target:
                return variant, candidate
    raise AssertionError("no variant reaches the target exactly")


def gap_edges():
    # AL0 near AL closes the gap: the ungapped core alone gives Lp; with 60 turns a double AL0
    # closes it exactly.
    gap_with = lambda fields, al0: value_of("gap", fields=fields,
                                             parameters={"AL0": text_of(al0)})
    fields, closing = exact_edge(lambda f, b: gap_with(f, b) >= 0, value_of("AL"), gap_with, 0,
                                 [{"Np": t} for t in ("60", "59", "58", "57")])
    for label, steps, verdict in (("Below", -1, "fail"), ("At", 0, "fail"), ("Above", 1, "fail")):
        case(f"GapClosed{label}", ["gap"], fields=fields,
             parameters={"AL0": text_of(nudged(closing, steps))}, expect={"gap": verdict})
    # The thinnest gap that holds, 0.051 mm, and the thinnest made reliably, 0.1 mm, exactly:
    # Lp for some core area.
    gap_at = lambda fields, lp: value_of("gap", fields={**fields, "Lp": text_of(lp)})
    for label, limit, below, beyond in (("Thinnest", 0.051, "fail", "warn"),
                                        ("Reliable", 0.1, "warn", "ok")):
        fields, lp = exact_edge(lambda f, lp: gap_at(f, lp) <= limit, 10.0, gap_at, limit,
                                [{"Ae": t} for t in ("1.21", "1.22", "1.23", "1.25", "1.3",
                                                      "1.31", "1.33", "1.37", "1.4")])
        for name, steps, verdict in (("Below", 1, below), ("At", 0, beyond),
                                     ("Above", -1, beyond)):
            case(f"Gap{label}{name}", ["gap"], fields={**fields, "Lp": text_of(nudged(lp, steps))},
                 expect={"gap": verdict})
    case("NegativeLp", ["AL", "gap", "Dhigh"], fields={"Lp": "-0.233136305376967"},
         expect={"gap": "fail"})


def window_fill_edges():
    fits = lambda aw: value_of("Ku", parameters={"Aw": text_of(aw)}) <= 0.3
    aw = smallest_double_where(fits, 0.7)
    case("AwJustTooSmall", ["Ku"], parameters={"Aw": text_of(nudged(aw, -1))},
         expect={"Ku": "warn"})
    case("AwJustLargeEnough", ["Ku"], parameters={"Aw": text_of(aw)}, expect={"Ku": "ok"})


def order_matters():
    # Designs where another order of the same operations would give another double: π·d²/4 is
    # (π·(d·d))/4, not (π·d)·d/4; the skin depth's divisor is (π·fs)·μ0, not π·(fs·μ0), and ρ
    # takes 0.00393·(Tcu − 20), not 0.00393·Tcu − 0.00393·20.
    def differs(d, current):
        return current / (math.pi * (d * d) / 4) != current / (math.pi * d * d / 4)
    iprms, isrms = value_of("Iprms"), value_of("Isrms")
    dp = next(d for d in (0.48 + k / 1000 for k in range(100)) if differs(d, iprms))
    ds = next(d for d in (1.26 + k / 1000 for k in range(100)) if differs(d, isrms))
    case("DiametersWhoseAreaDependsOnTheOrder", ["Jp", "Js", "Ku", "Pcu"],
         fields={"Dp": text_of(dp), "Ds": text_of(ds)}, parameters={"Aw": "1.5", "MLT": "5"})

    def depth(f, tcu, divisor, resistivity):
        return math.sqrt(resistivity(tcu) / divisor(f * 1000)) * 1000
    written = (lambda fs: PI * fs * MU0, lambda t: 1.7241e-8 * (1 + 0.00393 * (t - 20)))
    others = [(lambda fs: PI * (fs * MU0), written[1]),
              (written[0], lambda t: 1.7241e-8 * (1 + (0.00393 * t - 0.00393 * 20)))]
    f, tcu = next((f / 10, t / 10) for f in range(600, 700) for t in range(900, 1100)
                  if all(depth(f / 10, t / 10, *other) != depth(f / 10, t / 10, *written)
                         for other in others))
    case("SkinDepthWhoseValueDependsOnTheOrder", ["delta", "Dp_delta", "Ds_delta", "litz_d"],
         fields={"f": text_of(f)}, parameters={"Tcu": text_of(tcu)})


def wire_table_edges():
    case("DpAtAnIecDiameter", ["Dp_IEC", "Dp_AWG"], fields={"Dp": "0.5"})
    case("DpJustAboveAnIecDiameter", ["Dp_IEC"], fields={"Dp": text_of(nudged(0.5, 1))})
    # 24 AWG is 0.0201 in, 0.51054 mm.
    case("DpAtAnAwgDiameter", ["Dp_AWG"], fields={"Dp": "0.51054"})
    case("DpJustAboveAnAwgDiameter", ["Dp_AWG"], fields={"Dp": text_of(nudged(0.51054, 1))})
    case("DpThinnerThanAwg56", ["Dp_IEC", "Dp_AWG"], fields={"Dp": "0.001"})
    case("DsAtTheLargestSizes", ["Ds_IEC", "Ds_AWG"], fields={"Ds": "5"})
    case("DsAboveTheLargestIec", ["Ds_IEC", "Ds_AWG"], fields={"Ds": text_of(nudged(5.0, 1))})
    case("DsAt0000", ["Ds_AWG"], fields={"Ds": "11.684"})
    case("DsAbove0000", ["Ds_AWG"], fields={"Ds": text_of(nudged(11.684, 1))})
    case("SkinDepthBelowEveryIecDiameter", ["in_f", "delta", "litz_d", "litz_p", "litz_s",
                                            "litz_AWG"], fields={"f": "2000000"})
    # The litz table's bands: from 60 Hz, each up to (not at) its frequency, to 2.8 MHz.
    for label, f in (("Below60Hz", text_of(nudged(0.06, -1))), ("At60Hz", "0.06"),
                     ("At1kHz", "1"), ("JustBelow1kHz", text_of(nudged(1.0, -1))),
                     ("At2p8MHz", "2800")):
        case(f"LitzStrand{label}", ["litz_AWG"], fields={"f": f})


def not_available():
    case("TextsThatAreNoNumber", ["D", "Ipk", "Iprms", "Vor", "Dp_delta", "Jp", "Dp_IEC",
                                  "Dp_AWG", "Ku", "Pcu", "Ns_whole", "Np_whole"],
         fields={"n": "abc", "Dp": "NAN", "Ns": "1E400"},
         parameters={"Aw": "1.5", "MLT": "5"})
    case("IlimStandsInForIpk", ["Ipk", "Bpk"], fields={"n": "abc"}, parameters={"Ilim": "3"})
    case("ZeroDivisorsInTheDesign", ["D", "Ipk", "Bpk", "AL", "delta", "Dp_delta", "litz_d"],
         fields={"Vo": "0", "DCVmin": "0", "Np": "0", "f": "0"})
    case("ZeroParameters", ["Jp", "litz_p", "litz_s", "Ku"], parameters={"Jmax": "0", "Aw": "0"})
    case("NegativeRoots", ["D", "Iprms", "Isrms", "Dhigh", "delta", "litz_d"],
         fields={"DCVmin": "-200", "Pin": "-69.7674418604651"}, parameters={"Tcu": "-300"})
    case("Overflow", ["AL", "gap", "Bpk", "Ns_whole"],
         fields={"Np": "1e200", "Ns": "1e300"})
    case("MissingParameters", ["Vds", "Vrr", "gap", "Ku", "Pcu", "Fring", "layers_p", "Pcore",
                               "Pcu_ac_p", "Rth_Ve"])


def temperature_and_spike():
    case("CopperAt20DegreesAndSmallerSpike", ["Vds", "delta", "Ds_delta", "litz_d", "Pcu"],
         parameters={"Tcu": "20", "kspike": "0.3", "MLT": "5"})


def not_computed():
    # Not computed outweighs an earlier input that is not a number (n for Jp and Np_whole).
    case("CountStoppedAtStep7", ["in_f", "D", "Ipk", "Bpk", "delta", "Dp_delta", "Jp", "Ds_IEC",
                                 "Ns_whole", "Np_whole"], fields={"n": "abc"}, computed=6)


def whole_turns():
    for label, n, ns in (("JustBelowHalfATurn", text_of(nudged(7.5625, -1)), "8"),
                         ("AtHalfATurn", "7.5625", "7.9"),
                         ("JustAboveWholeTurns", "7.5", text_of(nudged(8.0, 1)))):
        case(f"Turns{label}", ["Ns_whole", "Np_whole"], fields={"n": n, "Ns": ns})


def main():
    worked_example()
    every_parameter()
    comma_separator()
    inputs_at_and_beyond_their_limits()
    typed_in_other_units()
    impossible_designs()
    proposal_and_losses()
    mode_edges()
    budget_and_temperature_edges()
    skin_depth_edges()
    current_density_edges()
    flux_density_edges()
    voltage_rating_edges()
    gap_edges()
    window_fill_edges()
    order_matters()
    wire_table_edges()
    not_available()
    temperature_and_spike()
    not_computed()
    whole_turns()

    def quoted(text):
        return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'

    cases = []
    for name, fields, parameters, separator, computed, rows in CASES:
        changed = {k: v for k, v in fields.items() if INITIAL.get(k) != v}
        cases.append(f"    {{{quoted(name)},")
        cases.append("     {" + ", ".join(f"{{{quoted(k)}, {quoted(v)}}}"
                                          for k, v in changed.items()) + "},")
        cases.append("     {" + ", ".join(f"{{{quoted(k)}, {quoted(v)}}}"
                                          for k, v in parameters.items()) + "},")
        cases.append(f"     '{separator}', {computed},")
        cases.append("     {")
        cases.extend("      {" + ", ".join(quoted(x) for x in r) + "}," for r in rows)
        cases.append("     }},")
    steps = [f"    {{{quoted(name)}, {first_step(name)}}}," for name in CHECK_NAMES]
    tables = {"cases": cases, "first steps": steps}

    if len(sys.argv) == 3 and sys.argv[1] == "--write":
        # Replaces the tables between their markers in the test source.
        with open(sys.argv[2], encoding="utf-8") as source:
            text = source.read()
        for table, lines in tables.items():
            begin = f"// ---- {table}: python3 tests/checks_expected.py\n"
            end = f"// ---- end of {table}"
            head, rest = text.split(begin)
            text = head + begin + "\n".join(lines) + "\n" + end + rest.split(end, 1)[1]
        with open(sys.argv[2], "w", encoding="utf-8") as source:
            source.write(text)
    else:
        for table, lines in tables.items():
            print(f"// ---- {table}")
            print("\n".join(lines))


if __name__ == "__main__":
    main()
