#!/usr/bin/env bash
# Starts the built game under Xvfb, waits, optionally types keys, and writes a PNG of its window.
#
#   tools/screenshot.sh [-w SECONDS] [-k "KEY ..."] [-s SCALE] [-d DATA_DIR] [-o OUT.png]
#
#   -w  seconds to wait after start (default 2), and again after the keys
#   -k  xdotool key names sent one by one, e.g. "Return Left Left space"
#   -s  Qt scale factor, e.g. 2 for a high-DPI screen (default 1)
#   -d  a folder copied into the game's data folder first (a saved game, settings)
#   -o  output file (default screenshot.png)
#
# The game runs from a fresh copy of build/game, so saves and settings never leak between runs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
wait=2 keys="" scale=1 data="" out=screenshot.png
while getopts "w:k:s:d:o:" opt; do
  case $opt in
    w) wait=$OPTARG ;; k) keys=$OPTARG ;; s) scale=$OPTARG ;; d) data=$OPTARG ;; o) out=$OPTARG ;;
    *) sed -n '2,13p' "$0"; exit 2 ;;
  esac
done
[ -x "$root/build/game/mojifuru" ] || { echo "build the game first: tools/build.sh" >&2; exit 1; }

work=$(mktemp -d)
cleanup() {
  [ -n "${game_pid:-}" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
cp -r "$root/build/game" "$work/game"
rm -f "$work"/game/data/record*.dat "$work"/game/data/*.ini "$work"/game/data/Font.dat
[ -n "$data" ] && cp -r "$data"/. "$work/game/data/"

display=:$((100 + RANDOM % 400))
while [ -e "/tmp/.X11-unix/X${display#:}" ]; do display=:$((100 + RANDOM % 400)); done
Xvfb "$display" -screen 0 1920x1200x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done

export DISPLAY=$display QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$scale
"$work/game/mojifuru" >"$work/game.log" 2>&1 &
game_pid=$!

window=""
for _ in $(seq 100); do
  window=$(xdotool search --onlyvisible --name '^もじふる$' 2>/dev/null | head -1) && [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "the game window did not appear" >&2; cat "$work/game.log" >&2; exit 1; }
sleep "$wait"
if [ -n "$keys" ]; then
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  # Keys go to the focused window: a modal box, while one is open.
  for key in $keys; do
    xdotool key "$key"
    sleep 0.3
  done
  sleep "$wait"
fi
import -display "$display" -window "$window" "$out"
echo "$out"
