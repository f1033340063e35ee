#!/usr/bin/env bash
# Draws the program icons (ImageMagick, fonts-ukij-uyghur):
#   bash resources/tools/make_icons.sh
# 129 is the program's and the document's icon, 128 its small icon: the
# syllable "ئۇ" (its presentation forms in visual order, so nothing needs shaping)
# in white on a green tile.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
font=/usr/share/fonts/truetype/fonts-ukij-uyghur/UKIJTuT.ttf
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
syllable=$'\uFBD8\uFE8B'  # left to right on the tile: final u, then initial hamza-yeh

tile() {  # size radius pointsize output
  convert -size "$1x$1" xc:none -fill '#1E7A46' -draw "roundrectangle 0,0,$(($1 - 1)),$(($1 - 1)),$2,$2" \
    -font "$font" -pointsize "$3" -fill white -gravity center -annotate +0+0 "$syllable" \
    -define png:color-type=6 "$4"
}
# At 16 pixels the letters need the whole tile to stay legible.
tile 16 2 19 "$work/16.png"
tile 32 5 28 "$work/32.png"
tile 48 8 42 "$work/48.png"
convert "$work/16.png" "$work/32.png" "$work/48.png" "$here/program.ico"
convert "$work/16.png" "$here/program_small.ico"
