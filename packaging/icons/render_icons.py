#!/usr/bin/env python3
"""Writes the application icon's PNG files from its two sources.

quenvar.xpm is the 32 x 32 picture in 16 colours that the program shows; it becomes
quenvar-32.png, an indexed PNG of 4 bits per pixel with its own palette. quenvar.svg draws the
same picture as shapes on the same pixel grid; rsvg-convert (Debian package librsvg2-bin) renders
it at the other sizes of the hicolor theme. Before anything is written, the SVG rendered at 32 x 32
must equal the XPM pixel for pixel, so the sizes cannot drift apart.

The PNG files are committed; run this after changing either source:
    packaging/icons/render_icons.py
"""

import pathlib
import struct
import subprocess
import sys
import tempfile
import zlib

HERE = pathlib.Path(__file__).resolve().parent
SIZES = (16, 48, 64, 128, 256)


def read_xpm(path):
    """Returns (palette, rows): palette maps a key to (r, g, b, a), rows are strings of keys."""
    strings = []
    for line in path.read_text().splitlines():
        line = line.strip()
        if line.startswith('"'):
            strings.append(line[1 : line.rindex('"')])
    width, height, colours, chars = map(int, strings[0].split()[:4])
    if chars != 1:
        sys.exit("quenvar.xpm: one character per pixel expected")
    palette = {}
    for entry in strings[1 : 1 + colours]:
        key, kind, value = entry[0], *entry[1:].split()
        if kind != "c":
            sys.exit(f"quenvar.xpm: colour entry {entry!r} is not a 'c' entry")
        if value.lower() == "none":
            palette[key] = (0, 0, 0, 0)
        else:
            palette[key] = (int(value[1:3], 16), int(value[3:5], 16), int(value[5:7], 16), 255)
    rows = strings[1 + colours : 1 + colours + height]
    if len(rows) != height or any(len(row) != width for row in rows):
        sys.exit("quenvar.xpm: the pixel rows do not match the declared size")
    return palette, rows


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))


def indexed_png(palette, rows):
    """A 4-bit indexed PNG; the palette keeps the XPM's order, transparency in a tRNS chunk."""
    keys = list(palette)
    if len(keys) > 16:
        sys.exit("quenvar.xpm: more than 16 colours")
    index = {key: i for i, key in enumerate(keys)}
    raw = bytearray()
    for row in rows:
        raw.append(0)  # filter type None
        indices = [index[key] for key in row] + [0]
        for i in range(0, len(row), 2):
            raw.append(indices[i] << 4 | (indices[i + 1] if i + 1 < len(row) else 0))
    width, height = len(rows[0]), len(rows)
    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 4, 3, 0, 0, 0))
    png += chunk(b"PLTE", b"".join(bytes(palette[key][:3]) for key in keys))
    alphas = [palette[key][3] for key in keys]
    if any(alpha != 255 for alpha in alphas):
        png += chunk(b"tRNS", bytes(alphas))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    return png


def decode_rgba_png(data):
    """Pixels of an 8-bit RGBA PNG as rows of (r, g, b, a); enough for rsvg-convert's output."""
    pos, idat, header = 8, b"", None
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos : pos + 4])
        kind, body = data[pos + 4 : pos + 8], data[pos + 8 : pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour_type, _, _, interlace = header
    if (depth, colour_type, interlace) != (8, 6, 0):
        sys.exit("rsvg-convert wrote a PNG that is not 8-bit RGBA")
    raw, stride, previous, rows = zlib.decompress(idat), width * 4, bytearray(width * 4), []
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1 : start + 1 + stride])
        for i in range(stride):
            left = line[i - 4] if i >= 4 else 0
            up, up_left = previous[i], previous[i - 4] if i >= 4 else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - up_left
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - up_left)
                predictor = left if pa <= pb and pa <= pc else up if pb <= pc else up_left
                line[i] = (line[i] + predictor) & 255
        rows.append([tuple(line[x * 4 : x * 4 + 4]) for x in range(width)])
        previous = line
    return rows


def render_svg(size):
    with tempfile.TemporaryDirectory() as scratch:
        out = pathlib.Path(scratch) / "icon.png"
        subprocess.run(
            ["rsvg-convert", "-w", str(size), "-h", str(size), "-o", str(out),
             str(HERE / "quenvar.svg")],
            check=True,
        )
        return out.read_bytes()


def main():
    palette, rows = read_xpm(HERE / "quenvar.xpm")
    expected = [[palette[key] for key in row] for row in rows]
    rendered = decode_rgba_png(render_svg(32))
    for y, (want, got) in enumerate(zip(expected, rendered)):
        for x, (a, b) in enumerate(zip(want, got)):
            # A fully transparent pixel has no colour to compare.
            if a != b and not (a[3] == 0 and b[3] == 0):
                sys.exit(f"quenvar.svg and quenvar.xpm differ at ({x}, {y}): {b} against {a}")
    (HERE / "quenvar-32.png").write_bytes(indexed_png(palette, rows))
    for size in SIZES:
        (HERE / f"quenvar-{size}.png").write_bytes(render_svg(size))


if __name__ == "__main__":
    main()
