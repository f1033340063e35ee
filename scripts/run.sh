#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it under Wine.
# On a machine without a display it starts Xvfb, opens a sample Uyghur
# document, writes a screenshot, prints its path and stops what it started.
#   run.sh [document]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh" x86_64

build="$root/build/x86_64"
exe="$build/Velmora.exe"
if [ ! -f "$exe" ]; then
  echo "There is no Velmora.exe to start: the build did not make it." >&2
  exit 1
fi

headless=0
[ -n "${DISPLAY:-}" ] || headless=1
source "$root/scripts/wine-session.sh"
source "$root/scripts/program-prefix.sh"
wine_session_start "$build/run-prefix"
program_prefix_setup

document=${1:-$root/scripts/sample-uyghur.txt}
windows_path=$("$WINE64" winepath -w "$document" 2>/dev/null | tr -d '\r')

if [ "$headless" -eq 0 ]; then
  "$WINE64" "$exe" "$windows_path"
  exit 0
fi

"$WINE64" "$exe" "$windows_path" &
program=$!
wait_for_frame
shot="$build/velmora-screenshot.png"
import -window root "$shot"
kill "$program" 2>/dev/null || true
wait "$program" 2>/dev/null || true
echo "$shot"
