#!/usr/bin/env python3
"""Writes the application icon's PNG files from its two sources.

quenvar.xpm is the 32 x 32 picture in 16 colours that the program shows (it is built into the
program as it is); ImageMagick writes it as quenvar-32.png, an indexed PNG of 4 bits per pixel.
quenvar.svg draws the same picture as shapes on the same pixel grid; rsvg-convert renders it at the
other sizes of the hicolor theme. Before anything is written, the SVG rendered at 32 x 32 must equal
the XPM pixel for pixel, so the sizes cannot drift apart.

The PNG files are committed; run this after changing either source (it needs the Debian packages
imagemagick and librsvg2-bin):
    packaging/icons/render_icons.py
"""

import pathlib
import subprocess
import sys
import tempfile

HERE = pathlib.Path(__file__).resolve().parent
SIZES = (16, 48, 64, 128, 256)
# No time stamps or other text in the files, so that rendering again gives the same bytes.
PLAIN_PNG = ["-strip", "-define", "png:exclude-chunks=date,time,tEXt,zTXt,iTXt"]


def run(*command):
    subprocess.run(command, check=True)


def render_svg(size, output):
    run("rsvg-convert", "-w", str(size), "-h", str(size), "-o", str(output), str(HERE / "quenvar.svg"))


def differing_pixels(first, second):
    """How many pixels of two pictures differ; a fully transparent pixel has no colour to compare."""
    result = subprocess.run(
        ["compare", "-metric", "AE",
         "(", str(first), "-background", "none", "-alpha", "background", ")",
         "(", str(second), "-background", "none", "-alpha", "background", ")", "null:"],
        capture_output=True, text=True)
    if result.returncode > 1:  # 0: the same, 1: different, 2: trouble
        sys.exit(f"compare failed: {result.stderr.strip()}")
    return int(float(result.stderr.split()[0]))


def main():
    with tempfile.TemporaryDirectory() as scratch:
        rendered = pathlib.Path(scratch) / "quenvar-32.png"
        render_svg(32, rendered)
        differing = differing_pixels(HERE / "quenvar.xpm", rendered)
        if differing:
            sys.exit(f"quenvar.svg rendered at 32 x 32 and quenvar.xpm differ in {differing} pixels")
    # PNG8: a palette, with the transparent colour in a tRNS chunk.
    run("convert", str(HERE / "quenvar.xpm"), *PLAIN_PNG, "-define", "png:bit-depth=4",
        "PNG8:" + str(HERE / "quenvar-32.png"))
    for size in SIZES:
        render_svg(size, HERE / f"quenvar-{size}.png")


if __name__ == "__main__":
    main()
