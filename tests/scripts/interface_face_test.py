#!/usr/bin/python3
"""The face the program's prefix draws its interface in, made from UKIJ Tuz
Tom by scripts/tools/interface_face.py: its Arabic letters reach the Latin
x-height and stay in the text cell, and nothing else of the source changed."""
import os
import subprocess
import tempfile
import unicodedata
import unittest

from fontTools.ttLib import TTFont

HERE = os.path.dirname(os.path.abspath(__file__))
MAKER = os.path.join(HERE, "..", "..", "scripts", "tools", "interface_face.py")
SOURCE = "/usr/share/fonts/truetype/fonts-ukij-uyghur/UKIJTuT.ttf"
UYGHUR_LETTERS = "ئاەبپتجچخدرزژسشغفقكگڭلمنھوۇۆۈۋېىي"
# The text cell at 11 pixels: the win ascent and descent rounded to pixels.
CELL_TOP = int(1767 * 11 / 2048 + 0.5) * 2048 / 11
CELL_BOTTOM = -int(783 * 11 / 2048 + 0.5) * 2048 / 11


class InterfaceFace(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        path = os.path.join(cls.folder.name, "face.ttf")
        subprocess.run(["/usr/bin/python3", MAKER, SOURCE, path], check=True)
        cls.face, cls.source = TTFont(path), TTFont(SOURCE)

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

    def glyph(self, font, char):
        return font["glyf"][font.getBestCmap()[ord(char)]]

    def shaped_forms(self, font):
        """Every presentation form of a Uyghur letter, with its glyph."""
        for code, name in font.getBestCmap().items():
            if 0xFB50 <= code <= 0xFEFF:
                letters = unicodedata.normalize("NFKC", chr(code))
                if letters and all(c in UYGHUR_LETTERS for c in letters):
                    yield code, font["glyf"][name]

    def test_line_metrics_and_box_are_the_sources(self):
        for table, fields in (("hhea", ("ascent", "descent", "lineGap")),
                              ("OS/2", ("usWinAscent", "usWinDescent", "sTypoAscender",
                                        "sTypoDescender", "sTypoLineGap")),
                              ("head", ("unitsPerEm", "xMin", "yMin", "xMax", "yMax"))):
            for field in fields:
                with self.subTest(table=table, field=field):
                    self.assertEqual(getattr(self.face[table], field), getattr(self.source[table], field))

    def test_text_that_is_not_arabic_keeps_its_glyphs(self):
        glyf, source_glyf = self.face["glyf"], self.source["glyf"]
        for char in "AxÉgé09.(—ЖжШ":
            name = self.source.getBestCmap()[ord(char)]
            with self.subTest(char=char):
                self.assertEqual(glyf[name].compile(glyf), source_glyf[name].compile(source_glyf))
                self.assertEqual(self.face["hmtx"][name], self.source["hmtx"][name])

    def test_arabic_bodies_reach_the_latin_x_height(self):
        x_height = self.glyph(self.face, "x").yMax
        # ھ isolated and initial, ە final (the heh's final form): letters
        # without ascender or descender.
        for code in (0xFBAA, 0xFBAC, 0xFEEA):
            with self.subTest(code=hex(code)):
                self.assertGreaterEqual(self.face["glyf"][self.face.getBestCmap()[code]].yMax, x_height)

    def test_uyghur_letters_stay_in_the_cell(self):
        for code, glyph in self.shaped_forms(self.face):
            if hasattr(glyph, "yMax"):
                with self.subTest(code=hex(code)):
                    self.assertLessEqual(glyph.yMax, CELL_TOP)
                    self.assertGreaterEqual(glyph.yMin, CELL_BOTTOM)

    def test_the_face_has_a_name_of_its_own(self):
        family = self.face["name"].getDebugName(1)
        self.assertEqual(family, "Velmora Interface")
        self.assertNotIn("UKIJ", self.face["name"].getDebugName(4))


if __name__ == "__main__":
    unittest.main()
