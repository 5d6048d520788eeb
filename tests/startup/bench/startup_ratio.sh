#!/usr/bin/env bash
# By-hand timing (not part of ctest): TARVEL32.EXE from CreateProcess to its
# first viewer window ready beside a trivial Win32 program's first window,
# medians of RUNS starts taken in turn, and the ratio (startup_ratio.exe says
# what "ready" means). Runs on a private Xvfb display with a prefix of its own.
#   tests/startup/bench/startup_ratio.sh BUILD_ROOT [RUNS [PRODUCT_DIR...]]
# Each PRODUCT_DIR (a Wine path such as Z:\work\build\bin) is another
# build's TARVEL32.EXE, timed in turn beside this build's.
set -euo pipefail
root="$(realpath "${1:?usage: startup_ratio.sh BUILD_ROOT [RUNS]}")"
runs="${2:-5}"
others=("${@:3}")
export WINEPREFIX="${WINEPREFIX:-$root/wineprefix-startup-bench}" WINEDEBUG="${WINEDEBUG:--all}" WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$WINEPREFIX"
if [ -z "${DISPLAY:-}" ]; then
  dfile="$(mktemp)"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$dfile" >/dev/null 2>&1 &
  xpid=$!
  trap 'kill "$xpid" >/dev/null 2>&1 || true' EXIT
  for _ in $(seq 100); do [ -s "$dfile" ] && break; sleep 0.1; done
  export DISPLAY=":$(head -1 "$dfile")"
  rm -f "$dfile"
fi
wineserver -p >/dev/null 2>&1 || true
wine cmd /c exit </dev/null >/dev/null 2>&1 || true
fonts="$WINEPREFIX/drive_c/windows/Fonts"
if [ -d /usr/share/wine/fonts ] && [ -d "$fonts" ] && [ ! -e "$fonts/sserife.fon" ]; then
  cp -n /usr/share/wine/fonts/* "$fonts/" 2>/dev/null || true
fi
cd "$root/win/test-bin"
status=0
wine ./startup_ratio.exe "$runs" "${others[@]}" || status=$?
wineserver -k >/dev/null 2>&1 || true
exit $status
