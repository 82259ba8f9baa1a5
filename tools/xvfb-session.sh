# Helpers for running the built game under Xvfb; sourced by the screenshot tool and the
# end-to-end tests. Sets `work` (a temporary folder removed on exit).

work=$(mktemp -d)
xvfb_pid="" game_pid="" display="" window=""

session_cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap session_cleanup EXIT

# start_xvfb: a fresh X server on a free display.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 1920x1200x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || { echo "Xvfb did not start" >&2; return 1; }
  display=:$(head -1 "$work/display")
  export DISPLAY=$display QT_QPA_PLATFORM=xcb
}

# copy_game DIR: a fresh copy of build/game in DIR, without saves or settings.
copy_game() {
  cp -r "$root/build/game" "$1"
  rm -f "$1"/data/record*.dat "$1"/data/*.ini "$1"/data/Font.dat
}

# start_game DIR [COMMAND PREFIX...]: starts DIR/mojifuru and waits for its window.
start_game() {
  local dir=$1
  shift
  "$@" "$dir/mojifuru" >>"$work/game.log" 2>&1 &
  game_pid=$!
  window=""
  for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name '^もじふる$' 2>/dev/null | head -1 || true)
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || { echo "the game window did not appear" >&2; cat "$work/game.log" >&2; return 1; }
  xdotool windowfocus --sync "$window" 2>/dev/null || true
}

# focus_game: gives the game window the keyboard. Without a window manager nothing hands it
# back when a box closes, and menus open by Alt only in the active window.
focus_game() { xdotool windowfocus --sync "$window" 2>/dev/null || true; }

# keys KEY...: typed into whatever has the focus (a modal box while one is open).
keys() {
  for key in "$@"; do
    xdotool key "$key"
    sleep 0.3
  done
}

# shot FILE: the screen where the game window stands, boxes over it included.
shot() {
  eval "$(xdotool getwindowgeometry --shell "$window")"
  import -display "$display" -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$1"
}

# windows_named_like_the_game: how many visible windows carry the game's caption (boxes do too).
windows_named_like_the_game() {
  { xdotool search --onlyvisible --name '^もじふる$' 2>/dev/null || true; } | wc -l
}

# game_running: whether the game process is still alive.
game_running() { kill -0 "$game_pid" 2>/dev/null; }
