#!/usr/bin/env bash
# The shell checks that need the prefix scripts/run.sh makes for the program
# (its interface face and font settings), in a fresh one made beside the
# test programs, on the test run's display.
#   program_prefix_checks.sh <shell_tests.exe> <prefix-dir>
set -euo pipefail
tests=$1
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/scripts/wine-session.sh"
source "$root/scripts/program-prefix.sh"
wine_session_start "$2"
program_prefix_setup

# One gtest case that must really run: a skip counts as a failure here.
run_case() {
  local output
  output=$(VELMORA_PROGRAM_PREFIX=1 "$WINE64" "$tests" --gtest_filter="$1" 2>&1) || { echo "$output"; return 1; }
  echo "$output" | grep -E '^\[ +(OK|FAILED|SKIPPED) +\]'
  if ! echo "$output" | grep -q '^\[       OK \]'; then echo "$output"; return 1; fi
}

run_case 'FileOpen.NamesOfLettersPunctuationAndMarksComeBackAsEntered'
