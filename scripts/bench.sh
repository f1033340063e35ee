#!/usr/bin/env bash
# Runs the benchmarks of an x86_64 build tree under Wine and prints their figures:
#   bench.sh [build-dir] [name-substring]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$(cd "${1:-$root/build/x86_64}" && pwd)
filter=${2:-}
source "$root/scripts/wine-session.sh"
wine_session_start "$dir/wineprefix"
for exe in "$dir"/bench/*.exe; do
  case "$(basename "$exe")" in *"$filter"*) ;; *) continue ;; esac
  echo "== $(basename "$exe" .exe)"
  "$WINE64" "$exe"
done
