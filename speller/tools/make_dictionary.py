#!/usr/bin/env python3
"""Makes the spelling library's word list from the Uyghur word list of
Debian's tesseract-ocr-uig (Apache-2.0).

    make_dictionary.py [words.txt] > speller/uyghur_words.txt

Without an argument it unpacks the word list itself (needs tesseract-ocr and
tesseract-ocr-uig): combine_tessdata -u on uig.traineddata with the prefix
"uig.", then dawg2wordlist uig.lstm-unicharset uig.lstm-word-dawg.

Each word is normalised the way the editor stores text, by the rules of
textcore (read from its sources here, so the two cannot drift apart):
presentation forms and the lam-alef ligature become base letters, the
hamza-vowel ligatures become hamza and vowel, the tatweel is dropped. Words
that then hold anything but the 33 base letters are left out.

The words of the Uyghur names in Unicode CLDR (Debian's unicode-cldr-core,
Unicode licence) of countries and regions, languages, scripts, months and
days are added when that package is installed.
"""
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TRAINEDDATA = "/usr/share/tesseract-ocr/5/tessdata/uig.traineddata"
TATWEEL = 0x0640
CLDR_UYGHUR = "/usr/share/unicode/cldr/common/main/ug.xml"
CLDR_NAMES = ("territory", "language", "script", "month", "day")


def read(relative):
    with open(os.path.join(ROOT, relative), encoding="utf-8") as f:
        return f.read()


def normalisation_rules():
    """The base letters and a map from every other form to its base text."""
    table = read("textcore/shaping_table.h")
    rows = re.findall(r"\{(0x[0-9A-F]{4}), (0x[0-9A-F]{4}), (0x[0-9A-F]{4}), (0x[0-9A-F]{4}), (0x[0-9A-F]{4}), [01]\}",
                      table)
    if len(rows) != 34:
        sys.exit("make_dictionary: cannot read LETTER_FORMS in textcore/shaping_table.h")
    forms = {}
    bases = []
    for index, row in enumerate(rows):
        codes = [int(c, 16) for c in row]
        base = "\u0644\u0627" if index == 33 else chr(codes[0])
        if index < 33:
            bases.append(codes[0])
        for c in codes:
            forms.setdefault(c, base)
    # Arabic heh's initial and medial shapes read as h (textcore/letters.cpp).
    for c in re.findall(r"table\[(0x[0-9A-F]{4}) - FORMS_FIRST\] = 24;", read("textcore/letters.cpp")):
        forms[int(c, 16)] = chr(bases[24])
    vowels = re.search(r"HAMZA_LIGATURE_VOWELS\[\] = \{(.*?)\};", read("textcore/letter_normalization.cpp"), re.S)
    vowels = re.findall(r"0x[0-9A-F]{4}", vowels.group(1))
    for offset, vowel in enumerate(vowels):
        forms[0xFBEA + offset] = "\u0626" + chr(int(vowel, 16))
    return set(bases), forms


def unpack_word_list(folder):
    subprocess.run(["combine_tessdata", "-u", TRAINEDDATA, os.path.join(folder, "uig.")],
                   check=True, stdout=subprocess.DEVNULL)
    words = os.path.join(folder, "words.txt")
    subprocess.run(["dawg2wordlist", os.path.join(folder, "uig.lstm-unicharset"),
                    os.path.join(folder, "uig.lstm-word-dawg"), words],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    with open(words, encoding="utf-8") as f:
        return f.read().splitlines()


def cldr_words():
    """The words of CLDR's Uyghur names, as they stand there."""
    if not os.path.exists(CLDR_UYGHUR):
        return []
    with open(CLDR_UYGHUR, encoding="utf-8") as f:
        xml = f.read()
    words = []
    for kind in CLDR_NAMES:
        for name in re.findall(r"<%s [^>]*>([^<]*)</%s>" % (kind, kind), xml):
            words.extend(re.findall(r"[\u0600-\u06FF\uFB50-\uFEFC]+", name))
    return words


def main():
    if len(sys.argv) > 1:
        with open(sys.argv[1], encoding="utf-8") as f:
            lines = f.read().splitlines()
    else:
        with tempfile.TemporaryDirectory() as folder:
            lines = unpack_word_list(folder)
    lines = [line.split("\t")[0] for line in lines] + cldr_words()
    bases, forms = normalisation_rules()
    words = set()
    for line in lines:
        word = "".join(forms.get(ord(c), c) for c in line.strip() if ord(c) != TATWEEL)
        if word and all(ord(c) in bases for c in word):
            words.add(word)
    out = sys.stdout
    out.reconfigure(encoding="utf-8", newline="\n")
    out.write("# Uyghur words from the word list of Debian's tesseract-ocr-uig (Apache-2.0)\n")
    out.write("# and of Unicode CLDR's Uyghur names of countries, languages, scripts, months\n")
    out.write("# and days (Unicode licence), normalised and filtered by\n")
    out.write("# speller/tools/make_dictionary.py.\n")
    for word in sorted(words):
        out.write(word + "\n")


if __name__ == "__main__":
    main()
