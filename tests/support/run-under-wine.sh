#!/usr/bin/env bash
# Runs one test program under Wine:  run-under-wine.sh <wine> <program> [arguments...]
# Now and then, with many processes starting at once, Wine ends one with an
# error before the program has printed anything. Such a run never reached a
# test, so it is made once more, and noted in retried-runs.log beside the
# program, which the test script prints at the end. A run that printed
# anything keeps its result.
set -u
wine=$1
shift
scratch=$(mktemp -d) || exit 1
trap 'rm -rf "$scratch"' EXIT
for attempt in 1 2; do
  "$wine" "$@" >"$scratch/out" 2>"$scratch/err" </dev/null
  rc=$?
  if [ "$rc" -eq 0 ] || [ -s "$scratch/out" ] || [ -s "$scratch/err" ] || [ "$attempt" -eq 2 ]; then break; fi
  echo "exit code $rc with nothing printed, run again: $*" >>"$(dirname "$1")/retried-runs.log"
done
cat "$scratch/out"
cat "$scratch/err" >&2
exit "$rc"
