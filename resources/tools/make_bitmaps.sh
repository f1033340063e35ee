#!/usr/bin/env bash
# Draws the program's bitmaps (ImageMagick, fonts-ukij-uyghur, fonts-dejavu):
#   bash resources/tools/make_bitmaps.sh
#  127 toolbar.bmp       18 images of 33 x 18, 16 colours, left to right in the
#                        order of the toolbar's image indices
#  700 alphabet.bmp      483 x 165: the alphabet chart, also the splash
#  701 keyboard.bmp      438 x 144: the Arabic-script keyboard chart
#  708 caption_uey.bmp   18 x 27, one bit: the Uyghur keyboard button
#  709 caption_uly.bmp   18 x 20, one bit: the Latin keyboard button
# Arabic letters are drawn as presentation forms, so nothing needs shaping.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
uyghur=/usr/share/fonts/truetype/fonts-ukij-uyghur/UKIJTuT.ttf
sans=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
bold=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
face='#C0C0C0'   # the toolbar maps this grey to the button face

# --- toolbar: one 33 x 18 tile per image -------------------------------------
tile() {  # output, then ImageMagick drawing arguments
  local out=$1; shift
  convert -size 33x18 xc:"$face" "$@" "$work/$out.png"
}
page='polygon 11,1 19,1 23,5 23,16 11,16'
tile 00 -fill white -stroke black -draw "$page" -draw "polyline 19,1 19,5 23,5" \
  -stroke '#008000' -draw "line 14,8 20,8" -draw "line 17,5 17,11"                      # new
tile 01 -fill '#FFD24A' -stroke '#806000' -draw "polygon 7,5 12,5 14,7 24,7 24,15 7,15" \
  -fill '#FFE89A' -draw "polygon 9,9 27,9 24,15 7,15"                                   # open
tile 02 -fill '#204080' -stroke black -draw "rectangle 9,2 23,16" -fill white -stroke none \
  -draw "rectangle 12,2 20,7" -fill '#C0C0C0' -draw "rectangle 12,11 20,16"              # save
tile 03 -fill white -stroke black -draw "rectangle 12,1 21,7" -fill '#808080' \
  -draw "rectangle 8,7 25,13" -fill white -draw "rectangle 11,11 22,16"                  # print
tile 04 -fill none -stroke black -strokewidth 1.5 -draw "circle 12,13 14,15" -draw "circle 21,13 23,15" \
  -draw "line 13,11 20,2" -draw "line 20,11 13,2"                                      # cut
tile 05 -fill white -stroke black -draw "rectangle 8,1 18,12" -draw "rectangle 14,5 24,16"  # copy
tile 06 -fill '#A06020' -stroke black -draw "rectangle 9,2 22,16" -fill white \
  -draw "rectangle 15,6 25,17" -fill '#C0C0C0' -draw "rectangle 12,1 19,4"               # paste
tile 07 -fill none -stroke '#000080' -strokewidth 2 -draw "arc 10,4 24,16 180,360" \
  -fill '#000080' -stroke none -draw "polygon 7,10 13,10 10,14"                          # undo
tile 08 -fill none -stroke '#000080' -strokewidth 2 -draw "arc 9,4 23,16 180,360" \
  -fill '#000080' -stroke none -draw "polygon 20,10 26,10 23,14"                         # redo
tile 09 -fill '#E0F0FF' -stroke black -strokewidth 1.5 -draw "circle 14,7 18,10" \
  -strokewidth 2.5 -draw "line 18,11 23,16"                                             # find
tile 10 -fill '#E0F0FF' -stroke black -strokewidth 1.5 -draw "circle 11,7 15,10" \
  -strokewidth 2.5 -draw "line 15,11 19,15" -fill '#008000' -stroke none \
  -draw "polygon 22,5 28,9 22,13"                                                       # find next
tile 11 -font "$bold" -pointsize 9 -fill black -annotate +3+10 'ABC' \
  -fill none -stroke '#C00000' -strokewidth 2 -draw "polyline 18,12 21,16 29,5"          # spelling
tile 12 -font "$uyghur" -pointsize 18 -fill '#006000' -gravity center -annotate +0-1 $'\uFBD8\uFE8B'  # UEY
tile 13 -font "$bold" -pointsize 10 -fill '#000080' -gravity center -annotate +0+0 'ULY'   # ULY
tile 14 -font "$bold" -pointsize 10 -fill '#800000' -gravity center -annotate +0+0 $'\u0423\u0421\u0419'  # USY
tile 15 -font "$bold" -pointsize 10 -fill '#800080' -gravity center -annotate +0+0 'UMY'   # UMY
tile 16 -fill black -stroke none -draw "polygon 4,6 10,2 10,10" -draw "rectangle 10,5 22,7" \
  -draw "polygon 29,12 23,8 23,16" -draw "rectangle 11,11 23,13"                       # direction
tile 17 -fill black -stroke none -draw "rectangle 7,3 25,4" -draw "rectangle 7,7 25,8" \
  -draw "rectangle 7,11 25,12" -draw "rectangle 7,15 18,16"                             # wrap all
convert "$work"/[01][0-9].png +append -colors 16 -type palette BMP3:"$here/toolbar.bmp"

# --- the alphabet chart: 33 letters, right to left, in three rows ------------
isolated=(FE89 FE8D FEE9 FE8F FB56 FE95 FE9D FB7A FEA5 FEA9 FEAD FEAF FB8A FEB1 FEB5 FECD FED1
          FED5 FED9 FB92 FBD3 FEDD FEE1 FEE5 FBAA FEED FBD7 FBD9 FBDB FBDE FBE4 FEEF FEF1)
latin=("'" a e b p t j ch x d r z zh s sh gh f q k g ng l m n h o u ö ü w é i y)
args=(-size 483x165 xc:'#FFFDF4' -stroke '#B0A890' -fill none)
for col in $(seq 0 11); do args+=(-draw "line $((8 + col * 43)),0 $((8 + col * 43)),164"); done
args+=(-draw "line 0,55 482,55" -draw "line 0,110 482,110" -stroke none)
for i in $(seq 0 32); do
  row=$((i / 11)); col=$((10 - i % 11))
  x=$((8 + col * 43)); y=$((row * 55))
  args+=(-font "$uyghur" -pointsize 26 -fill '#1E5A32' -annotate "+$((x + 12))+$((y + 33))" "$(printf "\\u${isolated[$i]}")")
  args+=(-font "$sans" -pointsize 11 -fill '#403020' -annotate "+$((x + 21 - ${#latin[$i]} * 3))+$((y + 50))" "${latin[$i]}")
done
convert "${args[@]}" -type truecolor BMP3:"$here/alphabet.bmp"

# --- the keyboard chart: three rows of letter keys ---------------------------
rows=("qwertyuiop" "asdfghjkl;" "zxcvbnm,./")
declare -A types=(
  [q]=FB7A [w]=FBDE [e]=FBE4 [r]=FEAD [t]=FE95 [y]=FEF1 [u]=FBD7 [i]=FBD3 [o]=FEED [p]=FB56
  [a]=FBAA [s]=FEB1 [d]=FEA9 [f]=FE8D [g]=FEE9 [h]=FEEF [j]=FED5 [k]=FED9 [l]=FEDD [";"]=061B
  [z]=FEAF [x]=FEB5 [c]=FECD [v]=FBDB [b]=FE8F [n]=FEE5 [m]=FEE1 [","]=060C [.]=002E [/]=FE89)
declare -A shifted=([d]=FB8A [f]=FED1 [g]=FB92 [h]=FEA5 [j]=FE9D [k]=FBD9 [l]=FEFB)
args=(-size 438x144 xc:'#F4F6FA')
for r in 0 1 2; do
  keys=${rows[$r]}
  for k in $(seq 0 9); do
    key=${keys:$k:1}
    x=$((4 + r * 14 + k * 40)); y=$((4 + r * 47))
    args+=(-fill white -stroke '#707880' -draw "roundrectangle $x,$y $((x + 37)),$((y + 43)) 4,4" -stroke none)
    args+=(-font "$sans" -pointsize 10 -fill '#606870' -annotate "+$((x + 4))+$((y + 13))" "${key^^}")
    args+=(-font "$uyghur" -pointsize 24 -fill '#1E5A32' -annotate "+$((x + 11))+$((y + 37))" "$(printf "\\u${types[$key]}")")
    if [ -n "${shifted[$key]:-}" ]; then
      args+=(-font "$uyghur" -pointsize 15 -fill '#A03020' -annotate "+$((x + 24))+$((y + 16))" "$(printf "\\u${shifted[$key]}")")
    fi
  done
done
convert "${args[@]}" -type truecolor BMP3:"$here/keyboard.bmp"

# --- the caption buttons: black glyph on white, one bit per pixel ------------
convert -size 18x27 xc:white -font "$uyghur" -pointsize 30 -fill black -gravity center \
  -annotate +0+1 $'\uFBD7' -threshold 50% -type bilevel BMP3:"$here/caption_uey.bmp"
convert -size 18x20 xc:white -font "$bold" -pointsize 15 -fill black -gravity center \
  -annotate +0+0 'U' -threshold 50% -type bilevel BMP3:"$here/caption_uly.bmp"
