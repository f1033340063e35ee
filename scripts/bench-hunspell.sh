#!/usr/bin/env bash
# Builds and runs the native comparison of the spelling library's suggestions
# with hunspell's (bench/hunspell_comparison.cpp) on the library's word list:
#   bench-hunspell.sh [count]
# Needs the host g++ and Debian's hunspell and libhunspell-dev.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
list="$root/speller/uyghur_words.txt"

# The word list as a hunspell dictionary: the words, and an affix file that
# tries every letter and knows the Uyghur keyboard's rows, as ours does.
grep -v '^#' "$list" | grep -v '^$' | cut -f1 > "$work/words"
{ wc -l < "$work/words"; cat "$work/words"; } > "$work/words.dic"
cat > "$work/words.aff" <<'AFF'
SET UTF-8
TRY ئاەبپتجچخدرزژسشغفقكگڭلمنھوۇۆۈۋېىي
KEY چۋېرتيۇڭوپ|ھسداەىقكل|زشغۈبنم
AFF

g++ -std=c++17 -O2 -I"$root" $(pkg-config --cflags hunspell) -o "$work/hunspell_comparison" \
  "$root/bench/hunspell_comparison.cpp" "$root/speller/dictionary.cpp" "$root/speller/lexicon.cpp" "$root/speller/word_forms.cpp" "$root/speller/slip_costs.cpp" "$root/speller/spelled_word.cpp" \
  "$root/textcore/letter_normalization.cpp" "$root/textcore/letters.cpp" "$root/textcore/shaping_table.cpp" \
  $(pkg-config --libs hunspell)
"$work/hunspell_comparison" "$list" "$work/words.aff" "$work/words.dic" "${1:-1000}"
