# Sourced after wine-session.sh: the font settings the program needs in its
# prefix, and a wait for the program's window. The tests keep
# wine-session.sh's prefix as it is, but for those run in a prefix of the
# program's own (tests/shell/program_prefix_checks.sh).
#   program_prefix_setup
#   program_prefix_interface_face    (used by program_prefix_setup)
#   wait_for_frame

# A LOGFONTW (92 bytes) as the hex text of a REG_BINARY: height in pixels
# (negative: the em), weight, face; DEFAULT_CHARSET.
_velmora_le32() { printf '%02x%02x%02x%02x' $(($1 & 255)) $((($1 >> 8) & 255)) $((($1 >> 16) & 255)) $((($1 >> 24) & 255)); }
_velmora_logfont_hex() {
  local height=$1 weight=$2 face=$3 hex i
  hex="$(_velmora_le32 "$height")$(_velmora_le32 0)$(_velmora_le32 0)$(_velmora_le32 0)$(_velmora_le32 "$weight")"
  hex="${hex}0000000100000000"
  for ((i = 0; i < 32; i++)); do
    if ((i < ${#face})); then printf -v hex '%s%02x00' "$hex" "'${face:i:1}"; else hex="${hex}0000"; fi
  done
  echo "$hex"
}

_velmora_tools=$(cd "$(dirname "${BASH_SOURCE[0]}")/tools" && pwd)
_velmora_ukij=/usr/share/fonts/truetype/fonts-ukij-uyghur

# Makes the interface face (scripts/tools/interface_face.py), puts it into
# the prefix's fonts and prints its name. The prefix is made afresh for each
# session, so the face is kept beside it and made again only when its source
# or its maker changed. Where it cannot be made, the interface is drawn in
# plain UKIJ Tuz Tom, which has every letter too, only smaller Arabic: the
# name printed is then that one, and the reason goes to the error output.
program_prefix_interface_face() {
  local kept face=Velmora-Interface.ttf error status=0
  kept="$(dirname "$WINEPREFIX")/$face"
  if [ ! -s "$kept" ] || [ "$kept" -ot "$_velmora_tools/interface_face.py" ] || [ "$kept" -ot "$_velmora_ukij/UKIJTuT.ttf" ]; then
    error=$(/usr/bin/python3 "$_velmora_tools/interface_face.py" "$_velmora_ukij/UKIJTuT.ttf" "$kept.new" 2>&1 >/dev/null) || status=$?
    if [ "$status" -ne 0 ]; then
      rm -f "$kept.new"
      error=${error%$'\n'}
      echo "The face \"Velmora Interface\" could not be made from UKIJ Tuz Tom (${error##*$'\n'}; exit code $status):" \
        "menus and dialogs are drawn in UKIJ Tuz Tom, whose Arabic letters are smaller." >&2
      echo 'UKIJ Tuz Tom'
      return 0
    fi
    mv "$kept.new" "$kept"
  fi
  cp "$kept" "$WINEPREFIX/drive_c/windows/Fonts/$face"
  echo 'Velmora Interface'
}

program_prefix_setup() {
  local reg='HKCU\Software\Wine\Fonts\Replacements'
  # The editor's default Uyghur face is not installed: draw it with the UKIJ font.
  wine_reg_add "$reg" /v 'Boghda Tuz' /t REG_SZ /d 'UKIJ Tuz Tom' /f >/dev/null 2>&1
  # Menus, status bar, dialogs and captions use Tahoma (MS Shell Dlg is Tahoma
  # too), and Wine's Tahoma has neither ۇ ۈ ۋ ې nor any CJK: they would show as
  # boxes. They are drawn in "Velmora Interface", UKIJ Tuz Tom with its Arabic
  # letters enlarged to the Latin x-height; its Latin, Cyrillic and line
  # metrics are UKIJ Tuz Tom's, so a document's Latin text, whose face is
  # Tahoma too, draws as in UKIJ Tuz Tom. Plain UKIJ faces all have Arabic
  # smaller than their Latin; UKIJ Inchike, whose letters are larger, asks
  # for no smoothing below 17 pixels and loses strokes there. A replacement
  # is ignored while a font of that name is installed, so Wine's Tahoma goes.
  local interface face
  interface=$(program_prefix_interface_face)
  rm -f "$WINEPREFIX"/drive_c/windows/Fonts/tahoma*.ttf
  for face in 'Tahoma' 'Tahoma Bold' 'MS Shell Dlg' 'MS Shell Dlg 2'; do
    wine_reg_add "$reg" /v "$face" /t REG_SZ /d "$interface" /f >/dev/null 2>&1
  done
  # An edit control draws some runs of Arabic-script text, a mark after ','
  # or '#' among them, in the face Uniscribe falls back to for the script
  # (the value is the tag 'arab' as a number).
  # Without the value that face is DejaVu Sans here, whose mark-to-ligature
  # and mark-to-mark lookups make Wine's gdi32 read outside its glyphs: the
  # program dies as the Open or Save As dialog draws such a name. The
  # interface face has no such lookups.
  wine_reg_add 'HKCU\Software\Wine\Uniscribe\Fallback' /v 62617261 /t REG_SZ /d "$interface" /f >/dev/null 2>&1
  # CJK, which the faces lack, comes from the fonts linked to them. The
  # Arabic letters must come from the face itself: Wine neither shapes nor
  # orders text whose glyphs come from a linked font.
  for face in 'Velmora Interface' 'UKIJ Tuz Tom'; do
    wine_reg_add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' /v "$face" \
      /t REG_MULTI_SZ /d 'UKIJCJK.ttf,UKIJ CJK\0DejaVuSans.ttf,DejaVu Sans' /f >/dev/null 2>&1
  done
  # Menus, status bar, message boxes and captions at 9 points (12 pixels),
  # like the dialogs, instead of Wine's 8: Arabic letters need the pixels.
  local metrics='HKCU\Control Panel\Desktop\WindowMetrics' font
  font=$(_velmora_logfont_hex -12 400 Tahoma)
  for face in MenuFont StatusFont MessageFont CaptionFont SmCaptionFont; do
    wine_reg_add "$metrics" /v "$face" /t REG_BINARY /d "$font" /f >/dev/null 2>&1
  done
}

# Waits until the program's frame is up and its splash, shown for three
# seconds after the frame appears, is gone.
wait_for_frame() {
  local i
  for i in $(seq 1 100); do
    if xdotool search --name ' - Velmora' >/dev/null 2>&1; then break; fi
    sleep 0.2
  done
  sleep 5
}
