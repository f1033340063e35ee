#!/usr/bin/python3
"""The face the program's prefix draws its interface in and names as
Uniscribe's fallback for Arabic (program_prefix_interface_face in
scripts/program-prefix.sh): the face made from UKIJ Tuz Tom, or UKIJ Tuz Tom
itself, saying why, where it cannot be made. Neither may have a GPOS lookup
through which Wine 8.0's gdi32 reads outside its glyphs."""
import glob
import io
import os
import subprocess
import tempfile
import unittest

from fontTools.feaLib.builder import addOpenTypeFeaturesFromString
from fontTools.ttLib import TTFont
from fontTools.ttLib.tables import otTables

HERE = os.path.dirname(os.path.abspath(__file__))
PREFIX_SCRIPT = os.path.join(HERE, "..", "..", "scripts", "program-prefix.sh")
UKIJ_TUZ_TOM = "/usr/share/fonts/truetype/fonts-ukij-uyghur/UKIJTuT.ttf"
FAULTING = {5: "mark-to-ligature", 6: "mark-to-mark"}
EXTENSION = 9
UYGHUR_LETTERS = "ئاەبپتجچخدرزژسشغفقكگڭلمنھوۇۆۈۋېىي"
MARKS = "\u064B\u064C\u064D\u064E\u064F\u0650\u0651\u0652\u0654\u0657\u0670"


def faulting_lookups(font):
    """The GPOS lookups of the kinds Wine reads outside its glyphs in, also
    those an extension lookup holds: (index, kind) for each."""
    if "GPOS" not in font or not font["GPOS"].table.LookupList:
        return []
    found = []
    for index, lookup in enumerate(font["GPOS"].table.LookupList.Lookup):
        kinds = {lookup.LookupType}
        if lookup.LookupType == EXTENSION:
            kinds = {table.ExtensionLookupType for table in lookup.SubTable}
        found += [(index, FAULTING[kind]) for kind in sorted(kinds) if kind in FAULTING]
    return found


def face_file(prefix, family):
    """The file of the face Wine finds by that name: in the prefix's fonts,
    else among the system's."""
    folders = (os.path.join(prefix, "drive_c", "windows", "Fonts", "*.ttf"), "/usr/share/fonts/**/*.ttf")
    for path in (path for folder in folders for path in sorted(glob.glob(folder, recursive=True))):
        with TTFont(path, lazy=True) as face:
            if face["name"].getDebugName(1) == family:
                return path
    return None


class ProgramPrefixFace(unittest.TestCase):
    def interface_face(self, environment=None):
        """Runs the prefix's choice in a new prefix folder: the face's name,
        its file and what was said on the error output."""
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        prefix = os.path.join(folder.name, "prefix")
        os.makedirs(os.path.join(prefix, "drive_c", "windows", "Fonts"))
        run = subprocess.run(["bash", "-c", 'source "$0" && program_prefix_interface_face', PREFIX_SCRIPT],
                             env=dict(os.environ, WINEPREFIX=prefix, **(environment or {})),
                             capture_output=True, text=True, timeout=120)
        self.assertEqual(run.returncode, 0, run.stderr)
        name = run.stdout.strip()
        return name, face_file(prefix, name), run.stderr

    def assert_a_sound_fallback(self, path):
        with TTFont(path) as face:
            self.assertEqual(faulting_lookups(face), [])
            cmap = face.getBestCmap()
        self.assertEqual([c for c in UYGHUR_LETTERS + MARKS if ord(c) not in cmap], [])

    def test_the_made_face(self):
        name, path, said = self.interface_face()
        self.assertEqual(name, "Velmora Interface")
        self.assertEqual(said, "")
        self.assert_a_sound_fallback(path)

    def test_ukij_tuz_tom_where_the_face_cannot_be_made(self):
        # Another fontTools, without the parts the maker uses.
        with tempfile.TemporaryDirectory() as other:
            os.makedirs(os.path.join(other, "fontTools"))
            with open(os.path.join(other, "fontTools", "__init__.py"), "w") as init:
                init.write("version = '99.0'\n")
            name, path, said = self.interface_face({"PYTHONPATH": other})
        self.assertEqual(name, "UKIJ Tuz Tom")
        self.assertEqual(path, UKIJ_TUZ_TOM)
        self.assertIn("cannot import name 'subset'", said)
        self.assertIn("drawn in UKIJ Tuz Tom", said)
        self.assert_a_sound_fallback(path)

    def test_the_faces_wine_falls_back_to_by_itself_have_them(self):
        for path in ("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/wine/fonts/tahoma.ttf"):
            with self.subTest(face=os.path.basename(path)):
                with TTFont(path) as face:
                    kinds = {kind for _, kind in faulting_lookups(face)}
                self.assertEqual(kinds, set(FAULTING.values()))

    def test_a_lookup_inside_an_extension_is_seen(self):
        face = TTFont(UKIJ_TUZ_TOM)
        glyph = face.getBestCmap()
        addOpenTypeFeaturesFromString(face, """
            markClass [\\%s] <anchor 0 0> @ABOVE;
            lookup marks { pos mark [\\%s] <anchor 0 500> mark @ABOVE; } marks;
            feature mkmk { script arab; lookup marks; } mkmk;
        """ % (glyph[0x064B], glyph[0x064E]))
        lookup = face["GPOS"].table.LookupList.Lookup[0]
        extension = otTables.ExtensionPos()
        extension.Format, extension.ExtSubTable = 1, lookup.SubTable[0]
        lookup.LookupType, lookup.SubTable = EXTENSION, [extension]
        # Read back from the file, as Wine reads it.
        stored = io.BytesIO()
        face.save(stored)
        face = TTFont(stored)
        self.assertEqual(face["GPOS"].table.LookupList.Lookup[0].LookupType, EXTENSION)
        self.assertEqual(faulting_lookups(face), [(0, "mark-to-mark")])


if __name__ == "__main__":
    unittest.main()
