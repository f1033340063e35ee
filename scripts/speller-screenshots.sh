#!/usr/bin/env bash
# Screenshots of the spelling library's suggestion window and find dialog
# over the editor, in the Arabic-script and the English interface:
#   speller-screenshots.sh [build-dir] [output-dir]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$(cd "${1:-$root/build/x86_64}" && pwd)
out=${2:-$dir/screenshots}
mkdir -p "$out"
unset DISPLAY
source "$root/scripts/wine-session.sh"
source "$root/scripts/program-prefix.sh"
wine_session_start "$dir/speller-shot-prefix"
program_prefix_setup
for shot in "suggest 0" "suggest 4" "find 0" "find 4"; do
  set -- $shot
  "$WINE64" "$dir/tests/speller_screenshot.exe" "$1" "$2" 7 &
  shown=$!
  sleep 5
  import -window root -crop 900x640+0+0 "$out/speller-$1-$2.png"
  wait "$shown" || true
  echo "$out/speller-$1-$2.png"
done
