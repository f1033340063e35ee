#!/usr/bin/env bash
# Screenshots of the running program for looking at it: the frame with the
# sample Uyghur document in the Arabic-script UI and in the English UI, the
# about box, both charts, the Open dialog, and in each of the seven UI
# languages every menu of the menu bar (menu-<language>-<n>.png), the font
# dialog (font-dialog-<language>.png) and a message box, the question before
# a conversion (message-box-<language>.png); then, in the
# Arabic-script UI, a spell check of a short document with two misspelled
# words (the suggestion window for each: the first word replaced with Enter,
# the check stopped with Escape) and the find dialog. Uses an existing build:
#   screenshots.sh [build-dir] [output-dir]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/x86_64}" && pwd)
out=${2:-$build/screenshots}
mkdir -p "$out"
unset DISPLAY
source "$root/scripts/wine-session.sh"
source "$root/scripts/program-prefix.sh"
wine_session_start "$build/shot-prefix"
program_prefix_setup

send() { "$WINE64" "$build/velmora_send_command.exe" "$@"; sleep 1.5; }
shot() { import -window root "$out/$1.png"; echo "$out/$1.png"; }

# Starts the program on a document and waits until its splash is gone.
start() {
  "$WINE64" "$build/Velmora.exe" "$("$WINE64" winepath -w "$1" | tr -d '\r')" &
  program=$!
  wait_for_frame
}
stop() {
  send 508; sleep 1
  kill "$program" 2>/dev/null || true
  wait "$program" 2>/dev/null || true
}

start "$root/scripts/sample-uyghur.txt"
frame=$(xdotool search --name ' - Velmora' | head -1)
# Opens menu n (1 = the first) of the menu bar from the keyboard, takes a
# shot and closes it. The right arrow goes to the next menu in both reading
# directions.
menu() {
  local name=$1 n=$2 i
  xdotool windowfocus "$frame"; sleep 0.3
  xdotool key F10
  for ((i = 1; i < n; i++)); do xdotool key Right; done
  xdotool key Down; sleep 1
  shot "$name"
  xdotool key Escape Escape Escape; sleep 0.5
}

send 1046; shot frame-uey     # the Arabic-script UI, right to left
send 502;  shot open-dialog-uey; send close
send 580;  shot keyboard-chart; send close
send 581;  shot alphabet-chart; send close
for language in uey:1046 uly:1047 usy:1048 japanese:1049 english:1050 chinese:1051 german:1052; do
  send "${language#*:}"
  for n in 1 2 3 4 5; do menu "menu-${language%:*}-$n" "$n"; done
  send 565; shot "font-dialog-${language%:*}"; send close
  send 567; shot "message-box-${language%:*}"; send close
done
send 1050; shot frame-english
send 582;  shot about;  send close
stop

# Book, doctor misspelled, school; checking misspelled, Uyghur.
document="$build/spellcheck-shot.txt"
printf 'كىتاب دوختور مەكتەپ\nتەكشرۈش ئۇيغۇر\n' >"$document"
start "$document"
send 1046
send 572;  shot spellcheck-first-word
xdotool key Return; sleep 2; shot spellcheck-second-word
xdotool key Escape; sleep 2
send 541;  shot find-dialog-uey; send close
stop
