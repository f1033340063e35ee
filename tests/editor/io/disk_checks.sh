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

# One gtest case that must really run: a skip counts as a failure here. The
# case runs as the user named in `as_user` when that is set.
as_user=()
run_case() {
  local filter=$1 output
  shift
  output=$("${as_user[@]}" env "$@" "$wine" "$tests" --gtest_filter="$filter" 2>&1) || { echo "$output"; return 1; }
  echo "$output" | grep -E '^\[ +(OK|FAILED|SKIPPED) +\]'
  if ! echo "$output" | grep -q '^\[       OK \]'; then echo "$output"; return 1; fi
}

status=0
if mount -t tmpfs -o size=256k velmora-full "$work/full" 2>/dev/null; then
  run_case 'SaveFile.ASaveThatRunsOutOfSpaceKeepsTheOriginalByteForByte' \
    VELMORA_FULL_FOLDER="$(windows_path "$work/full")" || status=1
  run_case 'SaveFile.AWriteOverTheFileThatFailsPartWayKeepsTheWholeTextBesideIt' \
    VELMORA_FULL_FOLDER="$(windows_path "$work/full")" || status=1
  run_case 'SaveFile.WhenTheFirstWriteOverTheFileFailsItIsUntouchedAndSaidToBe' \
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
# A folder the user may not write (mode 555) holding a file the user may
# write and one only root may, as a user who is not root: CI runs as root,
# so the case runs as nobody, in a Wine prefix of nobody's own.
closed=$work/closed
mkdir -p "$closed"
printf 'old text\r\n' >"$closed/mine.txt"
printf "root's text\r\n" >"$closed/theirs.txt"
if [ "$(id -u)" = 0 ] && command -v setpriv >/dev/null && id nobody >/dev/null 2>&1; then
  chmod 755 "$work"
  chown nobody "$closed/mine.txt"
  chmod 644 "$closed/mine.txt" "$closed/theirs.txt"
  chmod 555 "$closed"
  mkdir -p "$work/nobody/prefix"
  chown -R nobody "$work/nobody"
  as_user=(setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups
    env HOME="$work/nobody" WINEPREFIX="$work/nobody/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=")
  run_case 'SaveFile.InAFolderTheUserMayNotWriteAFileTheUserMayWriteIsSaved' \
    VELMORA_CLOSED_FOLDER="$(windows_path "$closed")" || status=1
  [ "$(cat "$closed/theirs.txt")" = "$(printf "root's text\r")" ] || { echo "theirs.txt was written"; status=1; }
  "${as_user[@]}" "${wine%wine64}wineserver" -k 2>/dev/null || true
  as_user=()
  chmod 755 "$closed"
else
  echo "not root, or no setpriv and nobody: the save in a folder the user may not write is left unchecked" >&2
  [ $status = 0 ] && status=77
fi
run_case 'ExportHtml.PagesForTheParser' VELMORA_HTML_OUT="$(windows_path "$work/html")" || status=1
python3 "$here/check_html_pages.py" "$work/html" || status=1
exit $status
