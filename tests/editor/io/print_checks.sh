#!/usr/bin/env bash
# Real print jobs on a CUPS queue with the PDF backend, the PDFs read back
# with poppler: page counts, the page numbers and the page range. Starts
# cupsd and the queue when they are not there and removes only what it added.
#   print_checks.sh <wine64> <editor_io_tests.exe> [folder for a PNG of page 1]
set -uo pipefail
wine=$1
tests=$2
png_folder=${3:-}
queue=VelmoraPDF
started_cupsd=""
added_queue=""
old_default=""

skip() { echo "print check skipped: $*" >&2; cleanup; exit 77; }
cleanup() {
  if [ -n "$added_queue" ]; then lpadmin -x "$queue" 2>/dev/null; fi
  if [ -n "$old_default" ]; then lpadmin -d "$old_default" 2>/dev/null; fi
  if [ -n "$started_cupsd" ]; then
    kill "$started_cupsd" 2>/dev/null
    wait "$started_cupsd" 2>/dev/null
  fi
  started_cupsd=""
  added_queue=""
  old_default=""
}
trap cleanup EXIT

for tool in cupsd lpadmin lpstat pdfinfo pdftotext pdftoppm; do
  command -v "$tool" >/dev/null 2>&1 || [ -x "/usr/sbin/$tool" ] || skip "$tool is not installed"
done
export PATH="$PATH:/usr/sbin"
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
[ -f "$ppd" ] || skip "the cups-pdf driver is not installed"

if ! lpstat -r 2>/dev/null | grep -q 'is running'; then
  cupsd -f >/dev/null 2>&1 &
  started_cupsd=$!
  for _ in $(seq 1 50); do
    lpstat -r 2>/dev/null | grep -q 'is running' && break
    sleep 0.1
  done
  lpstat -r 2>/dev/null | grep -q 'is running' || skip "cupsd did not start"
fi
if ! lpstat -p "$queue" >/dev/null 2>&1; then
  lpadmin -p "$queue" -E -v cups-pdf:/ -P "$ppd" 2>/dev/null || skip "no permission to add a queue"
  added_queue=1
fi
current=$(lpstat -d 2>/dev/null | sed -n 's/^system default destination: //p')
if [ "$current" != "$queue" ]; then
  lpadmin -d "$queue" || skip "cannot make $queue the default"
  old_default=${current:-}
fi

# cups-pdf writes into the folder its configuration names, ${HOME} being the
# home of the job's user (the one running Wine).
home=$(getent passwd "$(id -un)" | cut -d: -f6)
out=$(sed -n 's/^Out[[:space:]]\+//p' /etc/cups/cups-pdf.conf | tail -1)
out=${out:-\$\{HOME\}/PDF}
out=${out//\$\{HOME\}/$home}
out=${out//\$\{USER\}/$(id -un)}
mkdir -p "$out"
rm -f "$out"/*velmora-print-whole* "$out"/*velmora-print-page2* "$out"/*velmora-print-full* "$out"/*velmora-print-brackets*

output=$(VELMORA_PRINT_QUEUE=1 "$wine" "$tests" --gtest_filter='PrintQueue.*' 2>&1)
echo "$output" | grep -E '^\[ +(OK|FAILED|SKIPPED) +\]'
if ! echo "$output" | grep -q '^\[       OK \]' || echo "$output" | grep -q '^\[  FAILED  \]'; then
  echo "$output"
  exit 1
fi

wait_for_pdf() {
  local name=$1 file
  for _ in $(seq 1 150); do
    file=$(ls "$out"/*"$name"*.pdf 2>/dev/null | head -1)
    # cups-pdf writes the file and then gives it its owner: a complete PDF ends with %%EOF.
    if [ -n "$file" ] && tail -c 1024 "$file" | grep -q '%%EOF'; then echo "$file"; return 0; fi
    sleep 0.2
  done
  echo "no PDF named *$name* appeared in $out" >&2
  return 1
}

status=0
whole=$(wait_for_pdf velmora-print-whole) || exit 1
page2=$(wait_for_pdf velmora-print-page2) || exit 1
full=$(wait_for_pdf velmora-print-full) || exit 1
brackets=$(wait_for_pdf velmora-print-brackets) || exit 1
pages() { pdfinfo "$1" | sed -n 's/^Pages:[[:space:]]*//p'; }
# The footer of one page as it reads: the lowest row of words from the left.
# Its characters are drawn one at a time, so pdftotext sees each as a word of
# its own (and the font may call its hyphen a soft hyphen).
footer() {
  pdftotext -bbox -f "$2" -l "$2" "$1" - | python3 -c '
import re, sys
words = [(float(y), float(x), w.replace("\u00ad", "-"))
         for x, y, w in re.findall(r"<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>", sys.stdin.read())]
if words:
    bottom = max(y for y, _, _ in words)
    print(" ".join(w for y, x, w in sorted(words, key=lambda t: t[1]) if abs(y - bottom) < 1))'
}
check() { if ! eval "$2"; then echo "FAILED: $1" >&2; status=1; else echo "ok: $1"; fi; }

check "the whole document is three pages" '[ "$(pages "$whole")" = 3 ]'
for n in 1 2 3; do
  check "page $n ends with - $n -" '[ "$(footer "$whole" '$n')" = "- '$n' -" ]'
done
check "the range 2-2 is one page" '[ "$(pages "$page2")" = 1 ]'
check "that page is page 2" '[ "$(footer "$page2" 1)" = "- 2 -" ]'
# Rows of a page that hold digits, the page number's among them: the numbered
# lines are drawn in the Latin face, so their digits share one top per row.
digit_rows() {
  pdftotext -bbox -f "$2" -l "$2" "$1" - | python3 -c '
import re, sys
tops = {round(float(y)) for y, w in re.findall(r"<word [^>]*yMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>", sys.stdin.read())
        if any(c.isdigit() for c in w)}
print(len(tops))'
}
per_page=$(echo "$full" | sed -n 's/.*velmora-print-full-\([0-9]*\).*/\1/p')
check "lines that fill two pages and end in a line break are two pages" '[ "$(pages "$full")" = 2 ]'
check "each of them full: $per_page lines and the page number" \
  '[ "$(digit_rows "$full" 1)" = $((per_page + 1)) ] && [ "$(digit_rows "$full" 2)" = $((per_page + 1)) ]'
check "the last of them is page 2" '[ "$(footer "$full" 2)" = "- 2 -" ]'
check "the Latin words read in order" '[ "$(pdftotext -f 1 -l 1 "$whole" - | grep -c "Windows 2026")" -gt 0 ]'
# The faces of page 1's text runs: Latin letters, digits and the full stop in
# the Latin print face (Liberation Sans), every other character of the text,
# the spaces among them, in the Uyghur one (UKIJ Tuz Tom). A Uyghur letter in
# the Latin face has no glyph there and leaves no text, but the spaces around
# it still show the face. The page number, in a smaller size, is left out.
faces() {
  pdftohtml -xml -i -q -stdout -f 1 -l 1 "$1" | python3 -c '
import html, re, sys
xml = sys.stdin.read()
fonts = {i: (int(size), family.replace(" ", "").lower())
         for i, size, family in re.findall(r"<fontspec id=\"(\d+)\" size=\"(\d+)\" family=\"([^\"]*)\"", xml)}
body = max(size for size, _ in fonts.values())
uyghur = latin = 0
wrong = []
for font, text in re.findall(r"<text [^>]*font=\"(\d+)\"[^>]*>(.*?)</text>", xml):
    size, face = fonts[font]
    if size < body: continue
    for c in html.unescape(re.sub(r"<[^>]+>", "", text)):
        if c.isascii() and (c.isalnum() or c == "."):
            latin += 1
            if "liberationsans" not in face: wrong.append((c, face))
        else:
            uyghur += 1
            if "ukijtuztom" not in face: wrong.append((c, face))
for c, face in wrong[:5]: print("U+%04X in %s" % (ord(c), face), file=sys.stderr)
print("ok" if uyghur and latin and not wrong else "%d Uyghur, %d Latin, %d in the wrong face" % (uyghur, latin, len(wrong)))'
}
check "every text run of page 1 in its character's face" '[ "$(faces "$whole")" = ok ]'
# The first row's Latin letters, digits and brackets from the left, as the
# screen shows them: the closing bracket at level 1, mirrored, leftmost.
first_row_latin() {
  pdftotext -bbox -f 1 -l 1 "$1" - | python3 -c '
import html, re, sys
words = [(float(y), float(x), html.unescape(w))
         for x, y, w in re.findall(r"<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>", sys.stdin.read())]
top = min(y for y, _, _ in words)
print("".join(c for y, x, w in sorted(words, key=lambda t: t[1]) if abs(y - top) < 1 for c in w if c.isascii()))'
}
check "a right-to-left line with brackets reads as on the screen" \
  '[ "$(first_row_latin "$brackets")" = "(Velmora2026(123" ]'

if [ -n "$png_folder" ]; then
  pdftoppm -png -r 100 -f 1 -l 1 "$whole" "$png_folder/printed-page" && echo "page 1 as PNG: $png_folder/printed-page-1.png"
  pdftoppm -png -r 100 -f 1 -l 1 "$brackets" "$png_folder/printed-brackets" &&
    echo "the line with brackets as PNG: $png_folder/printed-brackets-1.png"
fi
# A failed check leaves the PDFs for a look.
if [ $status -eq 0 ]; then
  rm -f "$whole" "$page2" "$full" "$brackets"
else
  echo "PDFs kept: $whole $page2 $full $brackets" >&2
fi
exit $status
