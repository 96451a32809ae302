#!/usr/bin/env python3
"""Writes design/include/quenvar/core_data.h from the data files beside this script.

Usage:
    python3 data/generate.py OUTPUT_PATH          write the header
    python3 data/generate.py --check OUTPUT_PATH  exit 1 with a diff when OUTPUT_PATH differs

Inputs (all in this folder): cores.csv, materials.csv, material_losses.csv,
material_loss_points.csv, core_al.csv, and the verbatim MAS extracts mas/core_shapes.ndjson
and mas/bobbins.ndjson (OpenMagnetics MAS, commit named in SOURCES.md).

Numbers typed in a CSV file go into the header as the same text. Numbers this script
computes go in as repr(float), the shortest text that reads back as the same double. Only the
standard library is used, and nothing depends on the time, the locale or dictionary order, so
two runs give the same bytes.

Name rule (the test applies the same one): a name's key is the name case-folded, with every
blank (Unicode whitespace) and every '-' and '_' removed. '/' and '.' are kept, since
"E13/7/4" and "E137/4" must not meet. A core's name and aliases, and likewise a material's,
must have keys that belong to that entry only.
"""

import csv
import difflib
import io
import json
import math
import sys
from decimal import Decimal, localcontext
from fractions import Fraction
from pathlib import Path

HERE = Path(__file__).resolve().parent

# Families in the order the header lists them; rows keep their CSV order within a family.
FAMILY_ORDER = ["E", "EFD", "ETD", "RM", "T"]

CORE_NUMBERS = ["Ae_mm2", "Amin_mm2", "le_mm", "Ve_mm3", "Aw_mm2", "bw_mm", "MLT_mm", "G_mm",
                "Rth_K_per_W"]


class DataError(Exception):
    pass


def name_key(text):
    return "".join(ch for ch in text.casefold() if not ch.isspace() and ch not in "-_")


def read_csv(name):
    with open(HERE / name, newline="", encoding="utf-8") as f:
        rows = list(csv.DictReader(f, strict=True))
    for number, row in enumerate(rows, start=2):
        if None in row or any(v is None for v in row.values()):
            raise DataError(f"{name}:{number}: wrong number of fields")
    return rows


def read_ndjson(name):
    records = {}
    with open(HERE / name, encoding="utf-8") as f:
        for line in f:
            record = json.loads(line, parse_float=Decimal, parse_int=Decimal)
            if record["name"] in records:
                raise DataError(f"{name}: '{record['name']}' is there twice")
            records[record["name"]] = record
    return records


def number_text(text, where):
    """Checks a CSV number and returns its text unchanged."""
    try:
        value = float(text)
    except ValueError:
        raise DataError(f"{where}: '{text}' is no number") from None
    if not math.isfinite(value):
        raise DataError(f"{where}: '{text}' is not finite")
    return text


def computed_text(value):
    if not math.isfinite(value) or value <= 0:
        raise DataError(f"computed value {value!r} is not a positive number")
    return repr(float(value))


# ---------------------------------------------------------------------------------------------
# Dimensions

def dimension_mm(dims, letter, where):
    """A MAS dimension (metres) as millimetres.

    IEC 60205, basic rule 2.4: use the mean of the tolerance limits. Where MAS gives one limit
    only, that limit is used; where it gives a nominal value and no limits, the nominal value.
    Decimal keeps the MAS texts exact until the one conversion to float.
    """
    if letter not in dims:
        raise DataError(f"{where}: no dimension {letter}")
    d = dims[letter]
    if not isinstance(d, dict):
        return float(d * 1000)
    lo, hi, nominal = d.get("minimum"), d.get("maximum"), d.get("nominal")
    if lo is not None and hi is not None:
        return float((lo + hi) / 2 * 1000)
    if nominal is not None:
        return float(nominal * 1000)
    if lo is not None:
        return float(lo * 1000)
    if hi is not None:
        return float(hi * 1000)
    raise DataError(f"{where}: dimension {letter} has no value")


# ---------------------------------------------------------------------------------------------
# Effective parameters, IEC 60205 (Calculation of the effective parameters of magnetic piece
# parts): core constants C1 = sum(l/A) and C2 = sum(l/A^2) over the parts of the flux path,
# le = C1^2/C2, Ae = C1/C2, Ve = le*Ae (results to be given in millimetres, rule 2.1).
# Corners follow basic rule 2.6: the path length is the mean of the quarter circles through
# the centres of area of the two adjoining sections, the area the mean of their areas.

def constants(parts):
    c1 = 0.0
    c2 = 0.0
    for length, area in parts:
        if length <= 0 or area <= 0:
            raise DataError("a section of the flux path has no positive length or area")
        c1 += length / area
        c2 += length / (area * area)
    return c1, c2


def effective(parts, a_min):
    c1, c2 = constants(parts)
    le = c1 * c1 / c2
    ae = c1 / c2
    return {"le_mm": le, "Ae_mm2": ae, "Ve_mm3": le * ae, "Amin_mm2": a_min}


def e_pair(centre_area, centre_half_width, leg_area, leg_width, dims, where):
    """A pair of E-type halves: the path runs up the centre leg, through the yoke to one outer
    leg and back; the two outer legs and the two yoke halves carry half the flux each, so
    they count in parallel (doubled areas) over one path length."""
    B = dimension_mm(dims, "B", where)
    C = dimension_mm(dims, "C", where)
    D = dimension_mm(dims, "D", where)
    E = dimension_mm(dims, "E", where)
    F = dimension_mm(dims, "F", where)
    h = B - D  # yoke height
    a1 = centre_area
    a2 = 2 * leg_area
    a3 = 2 * h * C
    parts = [
        (2 * D, a1),                                    # centre leg, both halves
        (2 * D, a2),                                    # outer legs, both halves
        (E - F, a3),                                    # yokes, top and bottom
        (math.pi / 4 * (leg_width + h), (a2 + a3) / 2),       # two outer corners
        (math.pi / 4 * (centre_half_width + h), (a1 + a3) / 2),  # two centre corners
    ]
    return effective(parts, min(a1, a2, a3))


def e_core(dims, where):
    """E and EF cores: rectangular centre leg F x C, outer legs (A-E)/2 x C."""
    A = dimension_mm(dims, "A", where)
    C = dimension_mm(dims, "C", where)
    E = dimension_mm(dims, "E", where)
    F = dimension_mm(dims, "F", where)
    p = (A - E) / 2
    return e_pair(F * C, F / 2, p * C, p, dims, where)


def efd_core(dims, where):
    """EFD cores: as E cores, but the flat centre leg is F x F2."""
    A = dimension_mm(dims, "A", where)
    C = dimension_mm(dims, "C", where)
    E = dimension_mm(dims, "E", where)
    F = dimension_mm(dims, "F", where)
    F2 = dimension_mm(dims, "F2", where)
    p = (A - E) / 2
    return e_pair(F * F2, F / 2, p * C, p, dims, where)


def etd_core(dims, where):
    """ETD cores: round centre leg of diameter F; each outer leg is the part of the A/2 x C
    half outline outside the circle of diameter E (its inner face is that arc)."""
    A = dimension_mm(dims, "A", where)
    C = dimension_mm(dims, "C", where)
    E = dimension_mm(dims, "E", where)
    F = dimension_mm(dims, "F", where)
    r = E / 2
    y = C / 2
    if y > r:
        raise DataError(f"{where}: depth C exceeds the window diameter E")
    arc_part = y * math.sqrt(r * r - y * y) + r * r * math.asin(y / r)  # area inside the arc
    leg = C * A / 2 - arc_part
    return e_pair(math.pi * F * F / 4, F / 2, leg, leg / C, dims, where)


def ring(dims, where):
    """Ring cores of rectangular section, exactly: C1 = 2*pi / (h ln(r2/r1)),
    C2 = 2*pi (1/r1 - 1/r2) / (h^2 ln^3(r2/r1)). Amin is the whole section h (r2 - r1)."""
    r2 = dimension_mm(dims, "A", where) / 2
    r1 = dimension_mm(dims, "B", where) / 2
    h = dimension_mm(dims, "C", where)
    ln = math.log(r2 / r1)
    c1 = 2 * math.pi / (h * ln)
    c2 = 2 * math.pi * (1 / r1 - 1 / r2) / (h * h * ln ** 3)
    le = c1 * c1 / c2
    ae = c1 / c2
    return {"le_mm": le, "Ae_mm2": ae, "Ve_mm3": le * ae, "Amin_mm2": h * (r2 - r1)}


SHAPE_METHODS = {"E": e_core, "EFD": efd_core, "ETD": etd_core, "T": ring}


# ---------------------------------------------------------------------------------------------
# Winding space. Aw is the winding area of one window, bw the winding width between the
# flanges, MLT the length of a turn at half the winding build (the mid-build contour around the
# coil former's tube; on a rectangular tube its corners are arcs of radius build/2, as the wire
# bends). All from the coil-former limits in MAS (see dimension_mm), G from the core (2 D).

def bobbin_e(dims, where):
    """E and EF coil formers: c, f inner tube size (f along the window width), s1 tube wall,
    s2 flange, l2 length over the flanges, e the largest width over the winding."""
    c = dimension_mm(dims, "c", where)
    f = dimension_mm(dims, "f", where)
    s1 = dimension_mm(dims, "s1", where)
    s2 = dimension_mm(dims, "s2", where)
    l2 = dimension_mm(dims, "l2", where)
    e = dimension_mm(dims, "e", where)
    return rect_tube(f + 2 * s1, c + 2 * s1, e, l2 - 2 * s2)


def bobbin_efd(dims, where):
    """EFD coil formers: f1 x f3 inner tube, S1 wall, S2 flange, d length, e winding width."""
    f1 = dimension_mm(dims, "f1", where)
    f3 = dimension_mm(dims, "f3", where)
    s1 = dimension_mm(dims, "S1", where)
    s2 = dimension_mm(dims, "S2", where)
    d = dimension_mm(dims, "d", where)
    e = dimension_mm(dims, "e", where)
    return rect_tube(f1 + 2 * s1, f3 + 2 * s1, e, d - 2 * s2)


def rect_tube(width, depth, envelope, bw):
    build = (envelope - width) / 2
    return {"Aw_mm2": bw * build, "bw_mm": bw,
            "MLT_mm": 2 * (width + depth) + math.pi * build}


def bobbin_round(dims, where):
    """Round coil formers (ETD): d2 tube outside, d1 largest winding diameter, h2 width."""
    d1 = dimension_mm(dims, "d1", where)
    d2 = dimension_mm(dims, "d2", where)
    h2 = dimension_mm(dims, "h2", where)
    return {"Aw_mm2": h2 * (d1 - d2) / 2, "bw_mm": h2, "MLT_mm": math.pi * (d1 + d2) / 2}


BOBBIN_METHODS = {"E": bobbin_e, "EFD": bobbin_efd, "ETD": bobbin_round}


def ring_winding(dims, where):
    """Rings have no coil former: Aw is the window pi*ID^2/4, bw the inner circumference pi*ID
    (the length one layer can fill), MLT the perimeter of the core section (the first layer)."""
    od = dimension_mm(dims, "A", where)
    idia = dimension_mm(dims, "B", where)
    h = dimension_mm(dims, "C", where)
    return {"Aw_mm2": math.pi * idia * idia / 4, "bw_mm": math.pi * idia,
            "MLT_mm": (od - idia) + 2 * h}


# ---------------------------------------------------------------------------------------------
# The iGSE's coefficient of a Steinmetz range (Venkatachalam, Abu-Qahouq, Shen and Sullivan,
# COMPEL 2002): ki = k / ((2π)^(α−1)·2^(β−α)·∫₀^2π |cos θ|^α dθ), the integral
# 2·√π·Γ((α+1)/2)/Γ(α/2 + 1). Worked out in 60-digit decimals, whose ln, exp and sqrt are
# correctly rounded, so that ki is the double nearest to it whatever the machine.

DIGITS = 60
PI = Decimal("3.14159265358979323846264338327950288419716939937510582097494459231")


def bernoulli_even(count):
    """B2, B4, ..., B(2·count) as fractions, by the recurrence sum C(m+1, j)·Bj = 0."""
    b = [Fraction(1)]
    for m in range(1, 2 * count + 1):
        b.append(-sum(Fraction(math.comb(m + 1, j)) * b[j] for j in range(m)) / (m + 1))
    return [b[2 * k] for k in range(1, count + 1)]


BERNOULLI = bernoulli_even(20)


def ln_gamma(z):
    """ln Γ(z) for z > 0: shifted above 40, then Stirling's series to its 20th term."""
    shift = Decimal(1)
    while z < 40:
        shift *= z
        z += 1
    total = (z - Decimal("0.5")) * z.ln() - z + (2 * PI).ln() / 2
    for k, b in enumerate(BERNOULLI, start=1):
        total += Decimal(b.numerator) / Decimal(b.denominator) / (
            (2 * k) * (2 * k - 1) * z ** (2 * k - 1))
    return total - shift.ln()


def igse_ki(k_text, alpha_text, beta_text):
    with localcontext() as context:
        context.prec = DIGITS
        k, alpha, beta = Decimal(k_text), Decimal(alpha_text), Decimal(beta_text)
        integral = 2 * PI.sqrt() * ((ln_gamma((alpha + 1) / 2) - ln_gamma(alpha / 2 + 1)).exp())
        denominator = ((alpha - 1) * (2 * PI).ln()).exp() * ((beta - alpha) * Decimal(2).ln()).exp() \
            * integral
        return repr(float(k / denominator))


# ---------------------------------------------------------------------------------------------
# Loss points to Steinmetz coefficients: three points, two at one frequency (beta from the
# flux ratio) and two at one flux density (alpha from the frequency ratio).

def fit_three_points(points, where):
    if len(points) != 3:
        raise DataError(f"{where}: a fit needs exactly three points")
    temps = {p["T_C"] for p in points}
    if len(temps) != 1:
        raise DataError(f"{where}: the points of a fit must share one temperature")
    by_f = {}
    by_b = {}
    for p in points:
        by_f.setdefault(p["f"], []).append(p)
        by_b.setdefault(p["B"], []).append(p)
    same_f = [v for v in by_f.values() if len(v) == 2]
    if len(same_f) != 1:
        raise DataError(f"{where}: two points must share a frequency")
    p1, p2 = sorted(same_f[0], key=lambda p: p["B"])
    beta = math.log(p2["Pv"] / p1["Pv"]) / math.log(p2["B"] / p1["B"])
    p3 = next(p for p in points if p is not p1 and p is not p2)
    # Pv3 / Pv1 = (f3/f1)^alpha (B3/B1)^beta
    alpha = (math.log(p3["Pv"] / p1["Pv"]) - beta * math.log(p3["B"] / p1["B"])) / \
        math.log(p3["f"] / p1["f"])
    k = p1["Pv"] / (p1["f"] ** alpha * p1["B"] ** beta)
    return k, alpha, beta


# ---------------------------------------------------------------------------------------------

def load():
    shapes = read_ndjson("mas/core_shapes.ndjson")
    bobbins = read_ndjson("mas/bobbins.ndjson")

    cores = []
    for number, row in enumerate(read_csv("cores.csv"), start=2):
        where = f"cores.csv:{number} ({row['name']})"
        family = row["family"]
        if family not in FAMILY_ORDER:
            raise DataError(f"{where}: unknown family '{family}'")
        values = {}
        dims = None
        if row["mas_shape"]:
            if row["mas_shape"] not in shapes:
                raise DataError(f"{where}: '{row['mas_shape']}' is not in mas/core_shapes.ndjson")
            dims = shapes[row["mas_shape"]]["dimensions"]
        typed = {c: row[c] for c in CORE_NUMBERS if row[c] != ""}
        for column, text in typed.items():
            values[column] = number_text(text, f"{where} {column}")
        # A data sheet may leave Amin out (TDK does for cores with a centre hole).
        magnetic = ["Ae_mm2", "le_mm", "Ve_mm3"]
        if not all(c in typed for c in magnetic):
            if any(c in typed for c in magnetic + ["Amin_mm2"]):
                raise DataError(f"{where}: give all of Ae, le, Ve or none")
            if dims is None or family not in SHAPE_METHODS:
                raise DataError(f"{where}: no effective parameters and no way to compute them")
            for column, value in SHAPE_METHODS[family](dims, where).items():
                values[column] = computed_text(value)
        winding = {}
        if row["mas_bobbin"]:
            if row["mas_bobbin"] not in bobbins:
                raise DataError(f"{where}: '{row['mas_bobbin']}' is not in mas/bobbins.ndjson")
            bobbin = bobbins[row["mas_bobbin"]]["functionalDescription"]
            if bobbin.get("shape") != row["mas_shape"]:
                raise DataError(f"{where}: the coil former belongs to '{bobbin.get('shape')}'")
            winding = BOBBIN_METHODS[family](bobbin["dimensions"], where)
        elif family == "T":
            winding = ring_winding(dims, where)
        elif not row["bobbin_note"]:
            raise DataError(f"{where}: no coil former and no note saying why")
        for column, value in winding.items():
            if column in typed:
                raise DataError(f"{where}: {column} is both typed and computed")
            values[column] = computed_text(value)
        if "G_mm" not in typed and family != "T":
            values["G_mm"] = computed_text(2 * dimension_mm(dims, "D", where))
        names = [row["name"]] + [a for a in row["aliases"].split("|") if a]
        cores.append({"name": row["name"], "aliases": row["aliases"], "family": family,
                      "values": values, "source": row["source"], "names": names})

    order = {f: i for i, f in enumerate(FAMILY_ORDER)}
    cores = [c for _, c in sorted(enumerate(cores),
                                  key=lambda ic: (order[ic[1]["family"]], ic[0]))]

    materials = []
    for number, row in enumerate(read_csv("materials.csv"), start=2):
        where = f"materials.csv:{number} ({row['name']})"
        values = {c: number_text(row[c], f"{where} {c}") for c in ("mu_i", "Bsat25_T",
                                                                  "Bsat100_T") if row[c]}
        names = [row["name"]] + [a for a in row["aliases"].split("|") if a]
        materials.append({"name": row["name"], "aliases": row["aliases"], "maker": row["maker"],
                          "values": values, "source": row["source"], "names": names})
    material_index = {m["name"]: i for i, m in enumerate(materials)}

    points = {}
    for number, row in enumerate(read_csv("material_loss_points.csv"), start=2):
        where = f"material_loss_points.csv:{number}"
        point = {"f": float(number_text(row["f_Hz"], where)),
                 "B": float(number_text(row["B_T"], where)),
                 "T_C": float(number_text(row["T_C"], where))}
        power = float(number_text(row["P_W"], where))
        volume = float(number_text(row["Ve_mm3"], where)) * 1e-9
        point["Pv"] = power / volume
        points.setdefault(row["fit"], []).append(point)

    ranges = []
    used_fits = set()
    for number, row in enumerate(read_csv("material_losses.csv"), start=2):
        where = f"material_losses.csv:{number} ({row['material']})"
        if row["material"] not in material_index:
            raise DataError(f"{where}: unknown material")
        r = {"material": material_index[row["material"]], "source": row["source"]}
        for c in ("fmin_Hz", "fmax_Hz", "ct0", "ct1", "ct2"):
            r[c] = number_text(row[c], f"{where} {c}")
        if row["fit"]:
            if any(row[c] for c in ("k", "alpha", "beta")):
                raise DataError(f"{where}: a fitted range takes no typed k, alpha, beta")
            if row["fit"] not in points:
                raise DataError(f"{where}: no points for fit '{row['fit']}'")
            used_fits.add(row["fit"])
            k, alpha, beta = fit_three_points(points[row["fit"]], where)
            r["k"], r["alpha"], r["beta"] = computed_text(k), computed_text(alpha), \
                computed_text(beta)
        else:
            for c in ("k", "alpha", "beta"):
                r[c] = number_text(row[c], f"{where} {c}")
        r["ki"] = igse_ki(r["k"], r["alpha"], r["beta"])
        ranges.append(r)
    if used_fits != set(points):
        raise DataError("material_loss_points.csv has points no range uses")
    ranges.sort(key=lambda r: (r["material"], float(r["fmin_Hz"])))

    core_index = {c["name"]: i for i, c in enumerate(cores)}
    als = []
    for number, row in enumerate(read_csv("core_al.csv"), start=2):
        where = f"core_al.csv:{number}"
        if row["core"] not in core_index or row["material"] not in material_index:
            raise DataError(f"{where}: unknown core or material")
        als.append({"core": core_index[row["core"]], "material": material_index[row["material"]],
                    "AL0_nH": number_text(row["AL0_nH"], where), "source": row["source"]})
    als.sort(key=lambda a: (a["core"], a["material"]))
    if len({(a["core"], a["material"]) for a in als}) != len(als):
        raise DataError("core_al.csv names a core and material twice")

    for table, what in ((cores, "core"), (materials, "material")):
        owner = {}
        for entry in table:
            for n in entry["names"]:
                key = name_key(n)
                if not key:
                    raise DataError(f"an empty {what} name")
                if owner.setdefault(key, entry["name"]) != entry["name"]:
                    raise DataError(f"{what} names '{n}' of {entry['name']} and "
                                    f"{owner[key]} meet after normalising")
    return cores, materials, ranges, als


def cpp_string(text):
    if any(ch in text for ch in '"\\') or not text.isascii() or not text.isprintable():
        raise DataError(f"text not fit for a plain string literal: {text!r}")
    return f'"{text}"'


def cpp_number(text):
    return text if text is not None else "kUnknown"


HEADER_TOP = """\
// Generated by data/generate.py from data/*.csv and data/mas/*.ndjson. Do not edit: change the
// data files and run python3 data/generate.py design/include/quenvar/core_data.h
// Sources and licences: data/SOURCES.md, data/LICENSE-MAS.md. Units are in the member names.
#pragma once

#include <array>
#include <cstddef>
#include <limits>
#include <string_view>

namespace quenvar::cores {

// A fact no source gives.
inline constexpr double kUnknown = std::numeric_limits<double>::quiet_NaN();

struct CoreShape {
    std::string_view name;                   // canonical, as makers write it
    std::string_view aliases;                // '|'-separated, may be empty
    std::string_view family;                 // "E", "EFD", "ETD", "RM", "T"
    double Ae_mm2, Amin_mm2, le_mm, Ve_mm3;  // IEC 60205 effective parameters of the set
    double Aw_mm2, bw_mm, MLT_mm, G_mm;      // winding area, width, mean turn, window height
    double Rth_K_per_W;                      // kUnknown where no maker tabulates one
    std::string_view source;                 // keys into data/SOURCES.md
};

struct Material {
    std::string_view name, aliases, maker;
    double mu_i, Bsat25_T, Bsat100_T;
    std::string_view source;
};

// Pv = k * f^alpha * B^beta * (ct0 - ct1*T + ct2*T^2): Pv in W/m^3, f in Hz, B peak in T, T in
// degrees Celsius, for fmin_Hz <= f < fmax_Hz. ki is the iGSE's coefficient of the same range,
// k / ((2 pi)^(alpha-1) 2^(beta-alpha) integral of |cos t|^alpha over 0 to 2 pi), the double
// nearest to it, for a flux swing dB peak to peak.
struct SteinmetzRange {
    std::size_t material;  // index into kMaterials
    double fmin_Hz, fmax_Hz, k, alpha, beta, ct0, ct1, ct2, ki;
    std::string_view source;
};

// Inductance factor of the ungapped set.
struct CoreAl {
    std::size_t core, material;  // indices into kCores and kMaterials
    double AL0_nH;
    std::string_view source;
};
"""


def render(cores, materials, ranges, als):
    out = io.StringIO()
    out.write(HEADER_TOP)
    # The tables keep this layout if the repository is ever formatted as a whole, so that
    # --check stays true.
    out.write("\n// clang-format off\n")
    out.write(f"inline constexpr std::array<CoreShape, {len(cores)}> kCores{{{{\n")
    for c in cores:
        v = c["values"]
        nums = ", ".join(cpp_number(v.get(k)) for k in CORE_NUMBERS)
        out.write(f"    {{{cpp_string(c['name'])}, {cpp_string(c['aliases'])}, "
                  f"{cpp_string(c['family'])},\n     {nums},\n     {cpp_string(c['source'])}}},\n")
    out.write("}};\n")
    out.write(f"\ninline constexpr std::array<Material, {len(materials)}> kMaterials{{{{\n")
    for m in materials:
        v = m["values"]
        nums = ", ".join(cpp_number(v.get(k)) for k in ("mu_i", "Bsat25_T", "Bsat100_T"))
        out.write(f"    {{{cpp_string(m['name'])}, {cpp_string(m['aliases'])}, "
                  f"{cpp_string(m['maker'])}, {nums},\n     {cpp_string(m['source'])}}},\n")
    out.write("}};\n")
    out.write(f"\ninline constexpr std::array<SteinmetzRange, {len(ranges)}> kSteinmetzRanges{{{{\n")
    for r in ranges:
        nums = ", ".join(r[k] for k in ("fmin_Hz", "fmax_Hz", "k", "alpha", "beta", "ct0",
                                        "ct1", "ct2", "ki"))
        out.write(f"    {{{r['material']}, {nums},\n     {cpp_string(r['source'])}}},\n")
    out.write("}};\n")
    out.write(f"\ninline constexpr std::array<CoreAl, {len(als)}> kCoreAl{{{{\n")
    for a in als:
        out.write(f"    {{{a['core']}, {a['material']}, {a['AL0_nH']}, "
                  f"{cpp_string(a['source'])}}},\n")
    out.write("}};\n// clang-format on\n\n}  // namespace quenvar::cores\n")
    return out.getvalue()


def main(argv):
    check = False
    args = argv[1:]
    if args and args[0] == "--check":
        check = True
        args = args[1:]
    if len(args) != 1:
        print("usage: generate.py [--check] OUTPUT_PATH", file=sys.stderr)
        return 2
    target = Path(args[0])
    try:
        text = render(*load())
    except (DataError, OSError, KeyError, ValueError) as e:
        print(f"generate.py: {e}", file=sys.stderr)
        return 2
    if check:
        try:
            old = target.read_text(encoding="utf-8")
        except OSError as e:
            print(f"generate.py: {e}", file=sys.stderr)
            return 1
        if old == text:
            return 0
        diff = difflib.unified_diff(old.splitlines(keepends=True), text.splitlines(keepends=True),
                                    fromfile=str(target), tofile="generated")
        sys.stderr.writelines(list(diff)[:60])
        print(f"\n{target} is not what data/generate.py writes; run it without --check",
              file=sys.stderr)
        return 1
    target.parent.mkdir(parents=True, exist_ok=True)
    with open(target, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
