# Sourced after wine-session.sh: the font settings the program needs in its prefix.
#   program_prefix_setup
program_prefix_setup() {
  # The editor's default Uyghur face is not installed: draw it with the UKIJ font.
  "$WINE64" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'Boghda Tuz' /t REG_SZ /d 'UKIJ Tuz Tom' /f >/dev/null 2>&1
}
