#!/usr/bin/env bash
# Shows the editor alone, in a plain frame, with a Uyghur document under Xvfb
# and takes a screenshot:
#   editor-screenshot.sh [build-dir] [out.png]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$(cd "${1:-$root/build/x86_64}" && pwd)
out=${2:-$dir/editor-shot.png}
source "$root/scripts/wine-session.sh"
source "$root/scripts/program-prefix.sh"
wine_session_start "$dir/screenshot-prefix"
program_prefix_setup
"$WINE64" "$dir/tests/editor_screenshot.exe" 8 &
shown=$!
sleep 5
import -window root -crop 840x560+0+0 "$out" || { echo "import failed on $DISPLAY" >&2; exit 1; }
wait "$shown" || true
echo "$out"
