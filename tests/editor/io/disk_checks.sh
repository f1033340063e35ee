#!/usr/bin/env bash
# The document-file checks that need the Linux side: saves that run out of
# space part way on a small tmpfs, saves over files whose permissions and links
# only Linux shows, and the exported pages read by an HTML parser.
#   disk_checks.sh <wine64> <editor_io_tests.exe>
set -euo pipefail
wine=$1
tests=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d /tmp/velmora-disk.XXXXXX)
cleanup() {
  if mountpoint -q "$work/full" 2>/dev/null; then umount "$work/full"; fi
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/full" "$work/html"
windows_path() { printf 'Z:%s' "${1//\//\\}"; }

# One gtest case that must really run: a skip counts as a failure here.
run_case() {
  local filter=$1 output
  shift
  output=$(env "$@" "$wine" "$tests" --gtest_filter="$filter" 2>&1) || { echo "$output"; return 1; }
  echo "$output" | grep -E '^\[ +(OK|FAILED|SKIPPED) +\]'
  if ! echo "$output" | grep -q '^\[       OK \]'; then echo "$output"; return 1; fi
}

status=0
if mount -t tmpfs -o size=256k velmora-full "$work/full" 2>/dev/null; then
  run_case 'SaveFile.ASaveThatRunsOutOfSpaceKeepsTheOriginalByteForByte' \
    VELMORA_FULL_FOLDER="$(windows_path "$work/full")" || status=1
  run_case 'SaveFile.AWriteOverTheFileThatFailsPartWayKeepsTheWholeTextBesideIt' \
    VELMORA_FULL_FOLDER="$(windows_path "$work/full")" || status=1
else
  echo "no permission to mount a tmpfs: the out-of-space save is left unchecked" >&2
  status=77
fi
# Saves over files whose permissions and links only this side sees.
links=$work/links
mkdir -p "$links"
for name in private group pointed; do printf 'old text\r\n' >"$links/$name.txt"; done
chmod 600 "$links/private.txt"
chmod 640 "$links/group.txt"
ln -s pointed.txt "$links/link.txt"
run_case 'SaveFile.OverFilesWithPermissionsAndLinksWritesTheFileTheyName' \
  VELMORA_LINKS_FOLDER="$(windows_path "$links")" || status=1
expect_mode() { [ "$(stat -c %a "$links/$1")" = "$2" ] || { echo "$1: mode $(stat -c %a "$links/$1"), not $2"; status=1; }; }
expect_mode private.txt 600
expect_mode group.txt 640
if [ ! -L "$links/link.txt" ] || [ "$(readlink "$links/link.txt")" != pointed.txt ]; then
  echo "link.txt is no longer a symbolic link to pointed.txt"
  status=1
fi
run_case 'ExportHtml.PagesForTheParser' VELMORA_HTML_OUT="$(windows_path "$work/html")" || status=1
python3 "$here/check_html_pages.py" "$work/html" || status=1
exit $status
