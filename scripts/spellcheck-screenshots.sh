#!/usr/bin/env bash
# Screenshots of the running program checking the spelling of a short
# document with two misspelled words in the Arabic-script UI: the suggestion
# window for each word (the first replaced with Enter, the check stopped with
# Escape), then the find dialog (Ctrl+F). Uses an existing build:
#   spellcheck-screenshots.sh [build-dir] [output-dir]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/x86_64}" && pwd)
out=${2:-$build/screenshots}
mkdir -p "$out"
unset DISPLAY
source "$root/scripts/wine-session.sh"
source "$root/scripts/program-prefix.sh"
wine_session_start "$build/spellcheck-shot-prefix"
program_prefix_setup

send() { "$WINE64" "$build/velmora_send_command.exe" "$@"; sleep 2; }
shot() { import -window root "$out/$1.png"; echo "$out/$1.png"; }

# Book, doctor misspelled, school; checking misspelled, Uyghur.
document="$build/spellcheck-shot.txt"
printf 'كىتاب دوختور مەكتەپ\nتەكشرۈش ئۇيغۇر\n' >"$document"
"$WINE64" "$build/Velmora.exe" "$("$WINE64" winepath -w "$document" | tr -d '\r')" &
program=$!
for _ in $(seq 1 100); do
  if xdotool search --name ' - Velmora' >/dev/null 2>&1; then break; fi
  sleep 0.2
done
sleep 5                          # the splash
send 1046                        # the Arabic-script UI, right to left
send 572;  shot spellcheck-first-word
xdotool key Return; sleep 2; shot spellcheck-second-word
xdotool key Escape; sleep 2
send 541;  shot find-dialog; send close
send 508; sleep 1
kill "$program" 2>/dev/null || true
wait "$program" 2>/dev/null || true
