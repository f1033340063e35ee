# Sourced after wine-session.sh: the font settings the program needs in its
# prefix, and a wait for the program's window. The tests keep
# wine-session.sh's prefix as it is.
#   program_prefix_setup
#   wait_for_frame
program_prefix_setup() {
  local reg='HKCU\Software\Wine\Fonts\Replacements'
  # The editor's default Uyghur face is not installed: draw it with the UKIJ font.
  "$WINE64" reg add "$reg" /v 'Boghda Tuz' /t REG_SZ /d 'UKIJ Tuz Tom' /f >/dev/null 2>&1
  # Menus, status bar, dialogs and captions use Tahoma (MS Shell Dlg is Tahoma
  # too), and Wine's Tahoma has neither ۇ ۈ ۋ ې nor any CJK: they would show as
  # boxes. UKIJ CJK covers Latin, Cyrillic, Uyghur and CJK. A replacement is
  # ignored while a font of that name is installed, so Wine's Tahoma goes.
  rm -f "$WINEPREFIX"/drive_c/windows/Fonts/tahoma*.ttf
  local face
  for face in 'Tahoma' 'Tahoma Bold' 'MS Shell Dlg' 'MS Shell Dlg 2'; do
    "$WINE64" reg add "$reg" /v "$face" /t REG_SZ /d 'UKIJ CJK' /f >/dev/null 2>&1
  done
  # UKIJ CJK has no capital É (the Latin-script UI's "Échish"): Wine takes the
  # glyphs it lacks from the font linked to it.
  "$WINE64" reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' /v 'UKIJ CJK' \
    /t REG_MULTI_SZ /d 'DejaVuSans.ttf,DejaVu Sans' /f >/dev/null 2>&1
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
