#!/usr/bin/python3
# Makes the seed of the font fuzz target: a small TrueType face of our own
# (a few box-and-diagonal glyphs, one of them composite, a kerning-free
# cmap of format 4), so that the fuzzer starts inside the glyph loader.
# Needs fontTools (Debian: python3-fonttools).
#   fuzz/make_font_seed.py fuzz/corpus/font/boxes.ttf
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib.tables._g_l_y_f import GlyphComponent


def box(width, height, slant=0):
    pen = TTGlyphPen(None)
    pen.moveTo((50, 0))
    pen.lineTo((50 + slant, height))
    pen.qCurveTo((width // 2, height + 80), (width - 50 + slant, height))
    pen.lineTo((width - 50, 0))
    pen.closePath()
    pen.moveTo((150, 100))
    pen.lineTo((width - 150, 100))
    pen.lineTo((width // 2, height - 100))
    pen.closePath()
    return pen.glyph()


def main(path):
    names = [".notdef", "space", "A", "B", "Aacute"]
    builder = FontBuilder(1000, isTTF=True)
    builder.setupGlyphOrder(names)
    builder.setupCharacterMap({0x20: "space", 0x41: "A", 0x42: "B", 0xC1: "Aacute"})
    glyphs = {".notdef": box(500, 700), "space": TTGlyphPen(None).glyph(), "A": box(600, 700, 40),
              "B": box(550, 700)}
    composite = TTGlyphPen(None).glyph()
    component = GlyphComponent()
    component.glyphName = "A"
    component.x, component.y, component.flags = 0, 0, 0
    composite.components = [component]
    composite.numberOfContours = -1
    glyphs["Aacute"] = composite
    builder.setupGlyf(glyphs)
    builder.setupHorizontalMetrics({n: (600, 50) for n in names})
    builder.setupHorizontalHeader(ascent=800, descent=-200)
    builder.setupNameTable({"familyName": "Fuzz Boxes", "styleName": "Regular"})
    builder.setupOS2(sTypoAscender=800, sTypoDescender=-200, usWinAscent=800, usWinDescent=200)
    builder.setupPost()
    builder.save(path)


if __name__ == "__main__":
    main(sys.argv[1])
