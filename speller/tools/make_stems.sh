#!/usr/bin/env bash
# Makes the spelling library's word list: the words (make_dictionary.py, from
# the given word list or from tesseract-ocr-uig itself), then their stems and
# measures (find_stems.cpp, built here with the host g++ from the library's
# own grammar):
#   make_stems.sh [words.txt] > speller/uyghur_words.txt
# With HOLD_OUT=N, every Nth listed form is held out of the list and written
# to held_out.txt in the current folder (for bench/word_forms_bench.cpp).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$root/speller/tools/make_dictionary.py" "$@" > "$work/words.txt"
g++ -std=c++17 -O2 -I"$root" -o "$work/find_stems" "$root/speller/tools/find_stems.cpp" \
  "$root/speller/word_forms.cpp" "$root/textcore/shaping_table.cpp"
if [ -n "${HOLD_OUT:-}" ]; then
  "$work/find_stems" "$work/words.txt" "$HOLD_OUT" 2> held_out.txt
else
  "$work/find_stems" "$work/words.txt"
fi
