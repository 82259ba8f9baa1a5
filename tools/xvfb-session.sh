# shellcheck shell=bash
# Helpers for running the built game under Xvfb; sourced by the screenshot tool, the benchmarks
# and the end-to-end tests. Sets `work` (a temporary folder removed on exit). The game is taken
# from `$build/game` when the caller sets `build`, else from build/game.

work=$(mktemp -d)
xvfb_pid="" game_pid="" display="" window=""

session_cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap session_cleanup EXIT

# launch_xvfb: one Xvfb on a display no other server holds. -displayfd lets the server itself
# take the first display it can bind, so two runs at once, or an X server someone else started,
# never share a display the way a fixed number would. -noreset: a killed game is often the last
# client, and a server that resets then refuses the next one for a moment.
launch_xvfb() {
  : >"$work/display"
  Xvfb -displayfd 3 -screen 0 1920x1200x24 -nolisten tcp -noreset 3>"$work/display" >>"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  [ -s "$work/display" ] || return 1
  display=:$(head -1 "$work/display")
  export DISPLAY=$display QT_QPA_PLATFORM=xcb
}

stop_xvfb() {
  [ -n "$xvfb_pid" ] || return 0
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=""
}

# xvfb_answers: whether our server still runs and takes a client on our display, with our screen.
xvfb_answers() {
  [ -n "$xvfb_pid" ] && kill -0 "$xvfb_pid" 2>/dev/null || return 1
  [ "$(xdotool getdisplaygeometry 2>/dev/null)" = "1920 1200" ]
}

# start_xvfb: a fresh X server of our own, tried a few times.
start_xvfb() {
  for _ in 1 2 3 4 5; do
    launch_xvfb && xvfb_answers && return 0
    stop_xvfb
    sleep 0.5
  done
  echo "Xvfb did not start" >&2
  cat "$work/xvfb.log" >&2
  return 1
}

# copy_game DIR: a fresh copy of the built game in DIR, without saves or settings.
copy_game() {
  cp -r "${build:-$root/build}/game" "$1"
  rm -f "$1"/data/record*.dat "$1"/data/*.ini "$1"/data/Font.dat
}

# start_game DIR [COMMAND PREFIX...]: starts DIR/mojifuru and waits for its window. When the X
# server no longer takes clients, the game is started again on a new server: a refused
# connection says nothing about the game.
start_game() {
  local attempt
  for attempt in 1 2 3; do
    launch_game "$@" && return 0
    # The server still answering: the fault is the game's own.
    xvfb_answers && break
    echo "the X server on $display did not take the game (attempt $attempt); starting another" >&2
    kill "$game_pid" 2>/dev/null || true
    wait "$game_pid" 2>/dev/null || true
    stop_xvfb
    start_xvfb || return 1
  done
  echo "the game window did not appear" >&2
  cat "$work/game.log" >&2
  return 1
}

launch_game() {
  local dir=$1
  shift
  "$@" "$dir/mojifuru" >>"$work/game.log" 2>&1 &
  game_pid=$!
  window=""
  # Up to 30 s: the machine may be busy.
  for _ in $(seq 300); do
    window=$(xdotool search --onlyvisible --name '^もじふる$' 2>/dev/null | head -1 || true)
    [ -n "$window" ] && break
    game_running || break
    sleep 0.1
  done
  [ -n "$window" ] || return 1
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

# shot FILE [WINDOW]: the screen where the game window (or WINDOW) stands, boxes over it included.
shot() {
  eval "$(xdotool getwindowgeometry --shell "${2:-$window}")"
  import -display "$display" -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$1"
}

# windows_named_like_the_game: how many visible windows carry the game's caption (boxes do too).
windows_named_like_the_game() {
  { xdotool search --onlyvisible --name '^もじふる$' 2>/dev/null || true; } | wc -l
}

# game_running: whether the game process is still alive.
game_running() { [ -n "$game_pid" ] && kill -0 "$game_pid" 2>/dev/null; }
