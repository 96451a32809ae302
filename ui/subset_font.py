#!/usr/bin/env python3
"""Cuts a font down to the characters that the form description shows, under a family name of
its own.

The window needs three Chinese faces whose files hold some 65,000 glyphs each (about 20 MB). Used
as they are, each start pages in megabytes of them, one region per character shown; the form shows
about sixty. The subsets hold just those characters and come first in the window's font fallbacks,
ahead of the full faces, which still serve any other Chinese text.

Usage: subset_font.py --source FONT --index N --form FORM.ui --family NAME --output OUT.otf
"""

import argparse
import xml.etree.ElementTree as ElementTree

from fontTools import subset
from fontTools.ttLib import TTFont

# Name records that carry the family, the style or the identity of a face. They are replaced, in
# every language, so that nothing matches the subset under the original family's names.
IDENTITY_NAME_IDS = (1, 2, 3, 4, 6, 16, 17)


def form_characters(form_path):
    """Every non-ASCII character of the form's texts."""
    characters = set()
    for element in ElementTree.parse(form_path).iter("string"):
        characters.update(c for c in (element.text or "") if ord(c) > 0x7F)
    return "".join(sorted(characters))


def rename(font, family):
    names = font["name"]
    style = names.getDebugName(2) or "Regular"
    full_name = family if style == "Regular" else f"{family} {style}"
    postscript_name = f"{family.replace(' ', '')}-{style.replace(' ', '')}"
    names.names = [n for n in names.names if n.nameID not in IDENTITY_NAME_IDS]
    for name_id, text in ((1, family), (2, style), (3, postscript_name), (4, full_name),
                          (6, postscript_name)):
        names.setName(text, name_id, 3, 1, 0x409)  # Windows, Unicode, English
        names.setName(text, name_id, 1, 0, 0)      # Macintosh, Roman, English
    if "CFF " in font:
        font["CFF "].cff.fontNames = [postscript_name]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--source", required=True)
    parser.add_argument("--index", type=int, default=0, help="face index in a collection")
    parser.add_argument("--form", required=True)
    parser.add_argument("--family", required=True)
    parser.add_argument("--output", required=True)
    arguments = parser.parse_args()

    characters = form_characters(arguments.form)
    if not characters:
        parser.error(f"{arguments.form} shows no characters beyond ASCII")

    # The build is reproducible: the subset keeps the source's time stamps.
    font = TTFont(arguments.source, fontNumber=arguments.index, recalcTimestamp=False)
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=characters)
    subsetter.subset(font)
    missing = [c for c in characters if ord(c) not in font.getBestCmap()]
    if missing:
        parser.error(f"{arguments.source} lacks {''.join(missing)}")
    rename(font, arguments.family)
    font.save(arguments.output)


if __name__ == "__main__":
    main()
