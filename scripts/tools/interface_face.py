#!/usr/bin/python3
"""Makes the face the program's Wine prefix draws its interface in.

UKIJ Tuz Tom has every Uyghur letter, Latin and Cyrillic, but its Arabic
letters are small for its size: the body of ھ or ە is 0.85 of its Latin
x-height, and at the 12 pixels of menus and dialogs that is 4-5 pixels
against 6. The face made here is UKIJ Tuz Tom with its Arabic-script glyphs
(the ones its cmap maps from the Arabic blocks and every glyph its
substitutions reach from them) scaled around the baseline and kept inside
the text cell. Everything else stays byte for byte: Latin, Cyrillic and
digits, the ascent and descent of hhea and OS/2 and the head box, so text in
this face that is not Arabic draws exactly as in the source and lines keep
their height: Tahoma, which this face stands in for, is also the document's
Latin face.

The font's licence allows modified copies under another name, hence the own
family name.

    interface_face.py SOURCE.ttf OUTPUT.ttf
"""
import sys

from fontTools import subset
from fontTools.pens.recordingPen import DecomposingRecordingPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont

FAMILY = "Velmora Interface"
POSTSCRIPT_NAME = "VelmoraInterface"
# The vertical scale brings the bodies of ھ ە to the Latin x-height; the
# width grows less, so menu titles and labels stay about as wide.
SCALE_Y = 1.3
SCALE_X = 1.15
# Ink outside the text cell is cut off by every control that draws into a
# rectangle of one line's height, static labels and message boxes among
# them. The cell is the win ascent and descent rounded to whole pixels, so
# at 11 pixels its top is 1675 units above the baseline and its bottom 744
# below. Between these heights a glyph is scaled whole; above (alef, lam,
# kaf, the dots of ڭ) and below (the tails of ي ې) it is pressed into the
# room that is left, each glyph only as far as it needs.
CELL_TOP, CELL_BOTTOM = 1670, -744
BODY_TOP, BODY_BOTTOM = 800, -300

ARABIC_BLOCKS = ((0x0600, 0x06FF), (0x0750, 0x077F), (0x08A0, 0x08FF),
                 (0xFB50, 0xFDFF), (0xFE70, 0xFEFF))


def is_arabic(code):
    return any(first <= code <= last for first, last in ARABIC_BLOCKS)


def reachable_glyphs(source, codes):
    """The glyphs of codes and every glyph the substitutions make of them:
    what a subset of the source to these codes keeps. That also keeps the
    components of composite glyphs; scaling one that only Arabic glyphs use
    changes nothing drawn, as every outline is decomposed from the source."""
    font = TTFont(source)
    subsetter = subset.Subsetter(subset.Options(layout_features=["*"], notdef_glyph=False))
    subsetter.populate(unicodes=codes)
    subsetter.subset(font)
    return set(font.getGlyphOrder())


def arabic_glyphs(source, cmap):
    """The glyphs only Arabic-script text reaches: a glyph shared with other
    text keeps its shape."""
    arabic = reachable_glyphs(source, [c for c in cmap if is_arabic(c)])
    other = reachable_glyphs(source, [c for c in cmap if not is_arabic(c)])
    return arabic - other


def vertical_map(y_min, y_max):
    """The scaled height of a point of a glyph that reaches from y_min to
    y_max: SCALE_Y between BODY_BOTTOM and BODY_TOP, less beyond them where
    the glyph would leave the cell."""
    def slope(edge, extreme, cell):
        if (extreme - edge) * (cell - edge) <= 0:
            return SCALE_Y
        return min(SCALE_Y, (cell - edge * SCALE_Y) / (extreme - edge))
    above = slope(BODY_TOP, y_max, CELL_TOP)
    below = slope(BODY_BOTTOM, y_min, CELL_BOTTOM)

    def scaled(y):
        if y > BODY_TOP:
            return BODY_TOP * SCALE_Y + (y - BODY_TOP) * above
        if y < BODY_BOTTOM:
            return BODY_BOTTOM * SCALE_Y + (y - BODY_BOTTOM) * below
        return y * SCALE_Y
    return scaled


def scaled_outline(glyph_set, name):
    """The glyph's outline scaled, composites decomposed so a component is
    scaled once."""
    outline = DecomposingRecordingPen(glyph_set)
    glyph_set[name].draw(outline)
    ys = [point[1] for _, points in outline.value for point in points]
    pen = TTGlyphPen(None)
    if not ys:
        return pen.glyph()
    y_of = vertical_map(min(ys), max(ys))
    for operator, points in outline.value:
        getattr(pen, operator)(*[(round(x * SCALE_X), round(y_of(y))) for x, y in points])
    return pen.glyph()


def scale_glyphs(font, names):
    glyf, hmtx = font["glyf"], font["hmtx"]
    glyph_set = font.getGlyphSet()
    # All drawn from the source before any is replaced.
    scaled = {name: scaled_outline(glyph_set, name) for name in names}
    for name, glyph in scaled.items():
        glyph.recalcBounds(glyf)
        glyf[name] = glyph
        advance, _ = hmtx[name]
        hmtx[name] = (round(advance * SCALE_X), getattr(glyph, "xMin", 0))


def rename(font):
    names = font["name"]
    for record in list(names.names):
        if record.nameID in (1, 4):
            names.setName(FAMILY, record.nameID, record.platformID, record.platEncID, record.langID)
        elif record.nameID == 3:
            names.setName(FAMILY + ": derived from UKIJ Tuz Tom 3.00",
                          3, record.platformID, record.platEncID, record.langID)
        elif record.nameID == 6:
            names.setName(POSTSCRIPT_NAME, 6, record.platformID, record.platEncID, record.langID)


def main(source, output):
    font = TTFont(source)
    head = font["head"]
    box = (head.xMin, head.yMin, head.xMax, head.yMax)
    scale_glyphs(font, arabic_glyphs(source, font.getBestCmap()))
    rename(font)
    # maxp must count the points of the decomposed glyphs; its recount also
    # sets the head box, which stays the source's (Wine takes the widest
    # glyph from it).
    font["maxp"].recalc(font)
    head.xMin, head.yMin, head.xMax, head.yMax = box
    font.recalcBBoxes = False
    font.save(output)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
