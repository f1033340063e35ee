#!/usr/bin/env bash
# Runs the tests of an existing x86_64 build tree in a fresh Wine session:
#   check.sh [build-dir] [ctest arguments...]     e.g. check.sh build/x86_64 -R UeyToUly
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$(cd "${1:-$root/build/x86_64}" && pwd)
shift || true
source "$root/scripts/wine-session.sh"
wine_session_start "$dir/wineprefix"
rm -f "$dir"/tests/retried-runs.log
status=0
ctest --test-dir "$dir" --output-on-failure --parallel "$(nproc)" "$@" || status=$?
if [ -s "$dir/tests/retried-runs.log" ]; then
  echo "Runs that Wine ended before the program printed anything, made again:"
  cat "$dir/tests/retried-runs.log"
fi
exit "$status"
