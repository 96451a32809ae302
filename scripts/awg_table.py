#!/usr/bin/env python3
"""Writes the AWG rows of design/include/quenvar/wire_tables.h from data/awg_astm_b258.csv.

The CSV holds ASTM B258's table 1 as the standard prints it: each gauge's nominal diameter in
inches. The header gets each diameter in millimetres as the exact product of that decimal and
25.4, written out in full, so that the double the checks compare with is the one nearest to the
table's own value, on every platform.

Usage: scripts/awg_table.py [--check] design/include/quenvar/wire_tables.h
rewrites the rows between the markers, or with --check exits 1 when they differ.
"""
import csv
import sys
from decimal import Decimal
from pathlib import Path

BEGIN = "    // ---- AWG rows: scripts/awg_table.py\n"
END = "    // ---- end of AWG rows\n"
MILLIMETRES_PER_INCH = Decimal("25.4")


def rows():
    source = Path(__file__).resolve().parent.parent / "data" / "awg_astm_b258.csv"
    with open(source, newline="", encoding="utf-8") as table:
        for row in csv.DictReader(table):
            millimetres = Decimal(row["diameter_in"]) * MILLIMETRES_PER_INCH
            yield f'    {{"{row["gauge"]}", {row["diameter_in"]}, {millimetres}}},\n'


def main(argv):
    check = len(argv) == 3 and argv[1] == "--check"
    if len(argv) != (3 if check else 2):
        sys.exit(__doc__)
    header = Path(argv[-1])
    text = header.read_text(encoding="utf-8")
    head, rest = text.split(BEGIN)
    _, tail = rest.split(END)
    written = head + BEGIN + "".join(rows()) + END + tail
    if check:
        if written != text:
            print(f"{header} differs from what scripts/awg_table.py writes", file=sys.stderr)
            return 1
        return 0
    header.write_text(written, encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
