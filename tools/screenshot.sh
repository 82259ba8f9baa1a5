#!/usr/bin/env bash
# Starts the built game under Xvfb, waits, optionally types keys, and writes a PNG of its window.
#
#   tools/screenshot.sh [-w SECONDS] [-k "KEY ..."] [-s SCALE] [-d DATA_DIR] [-n TITLE] [-o OUT.png]
#
#   -w  seconds to wait after start (default 2), and again after the keys
#   -k  xdotool key names sent one by one, e.g. "Return Left Left space"; "focus" gives the game
#       window the keyboard again (nothing does after a box closes without a window manager)
#   -s  Qt scale factor, e.g. 2 for a high-DPI screen (default 1)
#   -d  a folder copied into the game's data folder first (a saved game, settings)
#   -n  shoot the window with this title (a box the keys opened) instead of the game's: a box
#       that reaches past the game window would otherwise be cut at its edges
#   -o  output file (default screenshot.png)
#
# The game runs from a fresh copy of build/game, so saves and settings never leak between runs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
wait=2 key_list="" scale=1 data="" title="" out=screenshot.png
while getopts "w:k:s:d:n:o:" opt; do
  case $opt in
    w) wait=$OPTARG ;; k) key_list=$OPTARG ;; s) scale=$OPTARG ;; d) data=$OPTARG ;; n) title=$OPTARG ;;
    o) out=$OPTARG ;; *) sed -n '2,16p' "$0"; exit 2 ;;
  esac
done
[ -x "$root/build/game/mojifuru" ] || { echo "build the game first: tools/build.sh" >&2; exit 1; }
# shellcheck source=xvfb-session.sh
. "$root/tools/xvfb-session.sh"

copy_game "$work/game"
[ -n "$data" ] && cp -r "$data"/. "$work/game/data/"
start_xvfb
QT_SCALE_FACTOR=$scale start_game "$work/game" env QT_SCALE_FACTOR="$scale"
sleep "$wait"
if [ -n "$key_list" ]; then
  for key in $key_list; do
    if [ "$key" = focus ]; then focus_game; else keys "$key"; fi
  done
  sleep "$wait"
fi
if [ -n "$title" ]; then
  box=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -1 || true)
  [ -n "$box" ] || { echo "no window titled $title" >&2; exit 1; }
  shot "$out" "$box"
else
  shot "$out"
fi
echo "$out"
