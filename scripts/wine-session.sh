# Sourced by the test and run scripts: a display and a fresh Wine prefix of
# our own, and a clean-up that stops only what was started here.
#   wine_session_start <prefix-dir>
#   wine_session_stop              (also run on exit)
#   wine_reg_add <reg add arguments>

WINE64=/usr/lib/wine/wine64
WINESERVER=/usr/lib/wine/wineserver
_velmora_xvfb_pid=""

_velmora_start_xvfb() {
  local n=90
  while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  _velmora_xvfb_pid=$!
  export DISPLAY=":$n"
  local i
  for i in $(seq 1 100); do
    if xdpyinfo >/dev/null 2>&1; then return 0; fi
    sleep 0.1
  done
  echo "Xvfb did not start on $DISPLAY" >&2
  return 1
}

# A registry value of the prefix. On a busy machine starting reg.exe now and
# then fails before it runs ("ShellExecuteEx failed"): it is tried again.
wine_reg_add() {
  local try
  for try in 1 2 3; do
    if "$WINE64" reg add "$@"; then return 0; fi
    sleep 1
  done
  return 1
}

wine_session_start() {
  export WINEPREFIX="$1"
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml="   # no Mono or Gecko installer prompts
  if [ -z "${DISPLAY:-}" ]; then _velmora_start_xvfb; fi
  trap wine_session_stop EXIT

  rm -rf "$WINEPREFIX"
  mkdir -p "$WINEPREFIX"
  "$WINE64" wineboot -i >/dev/null 2>&1
  "$WINESERVER" -w

  # A new prefix has none of Wine's own fonts (Tahoma, MS Sans Serif, Marlett).
  mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
  cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
  # Without a window manager every hide or destroy of a top-level window waits 2 s;
  # with Decorated=N Wine draws the captions itself.
  wine_reg_add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
  wine_reg_add 'HKCU\Software\Wine\X11 Driver' /v Decorated /t REG_SZ /d N /f >/dev/null 2>&1
  "$WINESERVER" -w
  # Keep the server and Wine's own services up between the many short test
  # processes. The services are started here, with their output on /dev/null:
  # started by a test they would hold its output pipe open after it exits.
  "$WINESERVER" -p
  "$WINE64" cmd /c ver >/dev/null 2>&1 </dev/null
}

wine_session_stop() {
  if [ -n "${WINEPREFIX:-}" ]; then "$WINESERVER" -k >/dev/null 2>&1 || true; fi
  if [ -n "$_velmora_xvfb_pid" ]; then
    kill "$_velmora_xvfb_pid" 2>/dev/null || true
    wait "$_velmora_xvfb_pid" 2>/dev/null || true
    _velmora_xvfb_pid=""
  fi
}
