#!/usr/bin/python3
"""Writes a copy of a TrueType font without the code points U+1F000-1FFFF, under a new family name.

The system's text font has monochrome faces for many emoji; without them the renderer falls back to
the colour emoji font listed after it. Usage: make_font.py SOURCE OUTPUT "Family Name"
"""
import sys

from fontTools import subset
from fontTools.ttLib import TTFont


def main():
    source, output, family = sys.argv[1], sys.argv[2], sys.argv[3]
    font = TTFont(source)
    keep = [cp for cp in font.getBestCmap() if not 0x1F000 <= cp <= 0x1FFFF]

    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.glyph_names = True
    options.hinting = True
    options.legacy_kern = True
    options.drop_tables = ["FFTM"]
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=keep)
    subsetter.subset(font)

    # A modified font goes by its own name, so that it never stands in for the system's copy.
    old_family = font["name"].getDebugName(1)
    style = font["name"].getDebugName(2) or "Regular"
    postscript = family.replace(" ", "") + "-" + style.replace(" ", "")
    for record in font["name"].names:
        if record.nameID in (1, 16):
            record.string = family
        elif record.nameID == 3:
            record.string = postscript
        elif record.nameID == 4:
            record.string = family if style in ("Book", "Regular") else family + " " + style
        elif record.nameID == 6:
            record.string = postscript
        elif old_family and record.nameID not in (0, 7, 13, 14):
            text = record.toUnicode()
            if old_family in text:
                record.string = text.replace(old_family, family)
    # Fixed time stamps keep the output byte for byte the same on every build.
    font.recalcTimestamp = False
    font["head"].created = font["head"].modified = 0
    font.save(output, reorderTables=True)


if __name__ == "__main__":
    main()
