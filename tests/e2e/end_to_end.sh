#!/usr/bin/env bash
# The real game under Xvfb, driven by keys as a player would: title, new-game message, a round,
# steering, pause, closing, saving and resuming, a wrong row's idiom dealt again with
# 苦手な熟語を多めに出す on, a read-only game folder, and the installed layout.
#   tests/e2e/end_to_end.sh BUILD_DIR
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
# shellcheck source=../../tools/xvfb-session.sh
. "$root/tools/xvfb-session.sh"

passed=0 failed=0
check() {  # check DESCRIPTION COMMAND...
  local what=$1
  shift
  if "$@"; then
    passed=$((passed + 1))
    echo "ok: $what"
  else
    failed=$((failed + 1))
    echo "FAILED: $what"
  fi
}

# Pixels that differ between two shots within a region WxH+X+Y of the client area (below the menu bar).
differing() {
  local a=$1 b=$2 region=$3 menu=$4
  local w=${region%%x*} rest=${region#*x}
  local h=${rest%%+*} rest2=${rest#*+}
  local x=${rest2%%+*} y=${rest2#*+}
  convert "$a" -crop "${w}x${h}+${x}+$((y + menu))" +repage "$work/crop-a.png"
  convert "$b" -crop "${w}x${h}+${x}+$((y + menu))" +repage "$work/crop-b.png"
  compare -metric AE -fuzz 8% "$work/crop-a.png" "$work/crop-b.png" null: 2>&1 | cut -d' ' -f1
}
at_least() { [ "${1%.*}" -ge "$2" ]; }
at_most() { [ "${1%.*}" -le "$2" ]; }
boxes_open() { [ "$(windows_named_like_the_game)" -eq "$1" ]; }
# eventually COMMAND...: true once COMMAND holds, trying for up to 20 s (a loaded machine is slow).
eventually() {
  for _ in $(seq 200); do "$@" && return 0; sleep 0.1; done
  return 1
}
wait_for_exit() {
  for _ in $(seq 200); do game_running || return 0; sleep 0.1; done
  return 1
}
# into_round_one: past the title's message box, then Enter and past the round's message box.
into_round_one() {
  eventually boxes_open 2
  keys Return
  eventually boxes_open 1
  keys Return
  eventually boxes_open 2
  keys Return
  eventually boxes_open 1
}
# save_from_menu: Game, Save, Yes, then past the box that says how it went.
save_from_menu() {
  focus_game
  keys alt+g s
  eventually boxes_open 2
  keys Return
  sleep 0.5
  eventually boxes_open 2
  keys Return
  eventually boxes_open 1
}
menu_height() {  # the menu bar's height: the window is 594 pixels of client area under it
  eval "$(xdotool getwindowgeometry --shell "$window")"
  echo $((HEIGHT - 594))
}

start_xvfb || exit 1

# 1. A round from the title on.
copy_game "$work/g1"
start_game "$work/g1" || exit 1
check "the title ends in the new-game message box" eventually boxes_open 2
keys Return
check "Enter closes it" eventually boxes_open 1
menu=$(menu_height)
shot "$work/title.png"
keys Return
check "Enter starts round 1 with its message" eventually boxes_open 2
keys Return
eventually boxes_open 1
shot "$work/entered.png"
keys Left Left
shot "$work/steered.png"
# Two cells high: on a busy machine the first fall step may come between the two shots.
check "the first ball left the entry position" at_least "$(differing "$work/entered.png" "$work/steered.png" 50x100+285+84 "$menu")" 400
check "and stands above column 0" at_least "$(differing "$work/entered.png" "$work/steered.png" 50x100+185+84 "$menu")" 400
keys space
shot "$work/paused.png"
check "Space shows the pause message" at_least "$(differing "$work/steered.png" "$work/paused.png" 260x110+400+420 "$menu")" 300
keys space
sleep 0.2
shot "$work/resumed.png"
check "Space again takes it away" at_most "$(differing "$work/steered.png" "$work/resumed.png" 260x110+400+420 "$menu")" 50
focus_game
keys alt+g e
check "closing asks whether to save" eventually boxes_open 2
keys alt+n
check "No closes the game" wait_for_exit
check "and saves nothing" test ! -e "$work/g1/data/record.dat"

# 2. Saved, closed and resumed.
copy_game "$work/g2"
start_game "$work/g2" || exit 1
into_round_one
sleep 2.5
keys Down Down
focus_game
keys alt+g Escape
shot "$work/before.png"
focus_game
keys alt+g s
check "Save asks first" eventually boxes_open 2
keys Return
sleep 0.5
check "then says it saved" eventually boxes_open 2
keys Return
eventually boxes_open 1
focus_game
keys alt+g e
check "after saving, closing asks nothing" wait_for_exit
check "the saved game is 732 bytes" test "$(stat -c %s "$work/g2/data/record.dat" 2>/dev/null)" = 732
start_game "$work/g2" || exit 1
check "the saved game is offered" eventually boxes_open 2
keys Return
eventually boxes_open 1
sleep 0.3
keys space
shot "$work/after.png"
check "Yes puts the saved pit back on screen" at_most "$(differing "$work/before.png" "$work/after.png" 837x594+0+0 "$menu")" 200
kill "$game_pid" 2>/dev/null
wait "$game_pid" 2>/dev/null

# 2b. A second copy started on the same folder while the first runs: it says so and ends,
# touching no file; so too while the first is stopped
# (SIGSTOP), even when its knock finds no one; the first plays on.
copy_game "$work/g7"
runtime=$work/run
mkdir -m 700 "$runtime"
start_game "$work/g7" env XDG_RUNTIME_DIR="$runtime" || exit 1
into_round_one
save_from_menu
listening() { [ -n "$(find "$runtime" -maxdepth 1 -name 'mojifuru-*' -type s)" ]; }
check "the first listens for a second copy in the runtime folder" listening
folder_state() { (cd "$1" && find . -printf '%p %s %T@\n' | sort | sha256sum); }
before=$(folder_state "$work/g7")
second_ended() { ! kill -0 "$second_pid" 2>/dev/null; }
# second_copy WHEN ENV-ARGUMENTS...: a second copy on the same folder; its box, dismissed; its end.
second_copy() {
  local when=$1
  shift
  env "$@" "$work/g7/mojifuru" >>"$work/game.log" 2>&1 &
  second_pid=$!
  check "$when: a second copy on the same folder says the game is running" eventually boxes_open 2
  second_box=$( { xdotool search --onlyvisible --name '^もじふる$' 2>/dev/null || true; } | grep -vx "$window" | head -1)
  xdotool windowfocus --sync "$second_box" 2>/dev/null || true
  keys Return
  check "$when: and ends once told" eventually second_ended
  wait "$second_pid" 2>/dev/null
}
second_copy "first running" XDG_RUNTIME_DIR="$runtime"
kill -STOP "$game_pid"
second_copy "first stopped" XDG_RUNTIME_DIR="$runtime"
second_copy "first stopped, knocking where no one listens" -u XDG_RUNTIME_DIR
kill -CONT "$game_pid"
check "touching no file of the first" test "$(folder_state "$work/g7")" = "$before"
check "while the first still runs" game_running
focus_game
keys space
sleep 2.5
save_from_menu
check "and still saves" test "$(stat -c %s "$work/g7/data/record.dat" 2>/dev/null)" = 732
focus_game
keys alt+g e
check "the first closes" wait_for_exit
check "taking its socket file with it" test -z "$(find "$runtime" -maxdepth 1 -name 'mojifuru-*')"

# 2c. A wrong row, then 復習 lists its idiom; the round plays on; the record is kept on closing.
copy_game "$work/g8"
review_log=$work/review.log
start_game "$work/g8" env MOJIFURU_TEST_REVIEW_LOG="$review_log" || exit 1
into_round_one
# Four balls into the four columns of row 0 in the order they come: a row that reads its idiom
# only when they came in its order; another row is tried then.
drop_into() {  # drop_into COLUMN: the ball just released, steered there and dropped
  case $1 in 0) xdotool key --delay 40 Left Left ;; 1) xdotool key Left ;; 3) xdotool key Right ;; esac
  sleep 2.2  # the first fall step takes it into the pit
  xdotool key --delay 30 Down Down Down Down Down Down Down Down
  sleep 2.2  # it lands, and the next ball is released
}
log_lines() { wc -l 2>/dev/null <"$review_log" || echo 0; }
log_grew() { [ "$(log_lines)" -gt "$1" ]; }
review_window() { { xdotool search --onlyvisible --name '^もじふるの復習$' 2>/dev/null || true; } | head -1; }
review_open() { [ -n "$(review_window)" ]; }
focus_review() { review_open && xdotool windowfocus --sync "$(review_window)" 2>/dev/null; }
# miss_a_row: rows of four dropped until 復習 (logged to $review_log) lists a missed idiom,
# which is left in `missed`; the round plays on.
miss_a_row() {
  missed=""
  local attempt column seen
  for attempt in 1 2 3; do
    focus_game
    for column in 0 1 2 3; do drop_into "$column"; done
    seen=$(log_lines)
    focus_game
    keys alt+g r
    eventually log_grew "$seen"
    focus_review
    keys Escape
    # The menu paused the round; Space takes it up again.
    focus_game
    keys space
    # The log holds what each opening of the window listed, each list ended by "--".
    missed=$(awk 'BEGIN { RS = "--\n" } { last = $0 } END { printf "%s", last }' "$review_log" | head -1)
    [ -n "$missed" ] && return 0
  done
  return 1
}
miss_a_row
check "復習 lists the idiom of the wrong row" test -n "$missed"
check "and its window closes with Escape" eventually boxes_open 1
shot "$work/review-a.png"
sleep 2.5
shot "$work/review-b.png"
check "the round plays on after it" at_least "$(differing "$work/review-a.png" "$work/review-b.png" 200x500+185+84 "$menu")" 100
focus_game
keys alt+g e
eventually boxes_open 2
keys alt+n
check "closing keeps the record" wait_for_exit
check "with that idiom missed" grep -q "\"idiom\": \"$missed\"" "$work/g8/data/review.json"

# 2d. 苦手な熟語を多めに出す, turned on through the menu: the idiom of a wrong row is dealt again
# within the same game, and the setting is kept in a section of its own.
copy_game "$work/g9"
review_log=$work/review-teaching.log
deal_log=$work/deals.log
start_game "$work/g9" env MOJIFURU_TEST_REVIEW_LOG="$review_log" MOJIFURU_TEST_DEAL_LOG="$deal_log" || exit 1
into_round_one
focus_game
keys alt+s w
# Opening the menu paused the round.
focus_game
keys space
settings_line() { tr -d '\r' <"$work/g9/data/Settei.ini" 2>/dev/null | grep -qx "$1"; }
check "the setting is stored in its own section" settings_line '\[Review\]'
check "switched on" settings_line 'DealWeakIdioms=1'
miss_a_row
check "a wrong row is made with the setting on" test -n "$missed"
first=$(grep -nxF "$missed" "$deal_log" | head -1 | cut -d: -f1)
check "its idiom was dealt" test -n "$first"
# The clear question defaults to the safe answer: Enter keeps the record.
focus_game
keys alt+g r
eventually review_open
focus_review
keys alt+c
check "clearing 復習 asks first" eventually boxes_open 2
keys Return
check "Enter answers it" eventually boxes_open 1
focus_review
keys Escape
focus_game
keys space
# Its balls stay in the pit for the round: balls stacked in column 2 fill the pit, and the
# round lost is played again, the same game.
focus_game
for _ in $(seq 300); do
  boxes_open 2 && break
  xdotool key Down
  sleep 0.2
done
check "the filled pit ends the round" eventually boxes_open 2
check "the record kept at the round's end still holds the missed idiom" grep -q "\"idiom\": \"$missed\"" "$work/g9/data/review.json"
keys Return
eventually boxes_open 1
focus_game
keys Return
eventually boxes_open 2
keys Return
eventually boxes_open 1
# Deals since its first, where it comes again: the relearning step needs four others after the miss.
again_at() {  # its place among them, 0 when it has not come again
  local at
  at=$(tail -n +"$((first + 1))" "$deal_log" | grep -nxF "$missed" | head -1 | cut -d: -f1)
  echo "${at:-0}"
}
dealt_again() { [ "$(again_at)" -gt 0 ]; }
check "the missed idiom is dealt again in the same game" eventually dealt_again
check "not before four other problems" test "$(again_at)" -ge 5
focus_game
keys alt+g e
eventually boxes_open 2
keys alt+n
wait_for_exit
# Kept: the next start reads it on, so the menu item turns it off.
start_game "$work/g9" || exit 1
into_round_one
focus_game
keys alt+s w
check "the next start reads the setting back" eventually settings_line 'DealWeakIdioms=0'
kill "$game_pid" 2>/dev/null
wait "$game_pid" 2>/dev/null

# 2e. 出題範囲, chosen through the menu before the first round: すべての熟語 from that new game on,
# and a save keeps a dictionary idiom in play with its texts.
copy_game "$work/g10"
start_game "$work/g10" || exit 1
eventually boxes_open 2
keys Return
eventually boxes_open 1
focus_game
keys alt+s 4
range_line() { tr -d '\r' <"$work/g10/data/Settei.ini" 2>/dev/null | grep -qx "$1"; }
check "the range is stored in its own section" eventually range_line '\[Problems\]'
check "すべての熟語" range_line 'Range=3'
focus_game
keys Return
eventually boxes_open 2
keys Return
eventually boxes_open 1
bank_idioms=$(grep -v '^#' "$root/assets/bank/dictionary-idioms.tsv" | cut -f1)
# The idioms of the slots saved with their texts, one a line.
saved_idioms() { iconv -f CP932 -t UTF-8 "$work/g10/data/TuikaMondai.ini" 2>/dev/null | tr -d '\r' | sed -n 's/^Jukugo=//p'; }
dictionary_idiom_saved() { saved_idioms | grep -qxF "$bank_idioms"; }
# A few problems dealt, then saved; again while none of those in play is the dictionary's.
for _ in $(seq 10); do
  focus_game
  for _ in $(seq 12); do xdotool key Down; sleep 0.1; done
  save_from_menu
  dictionary_idiom_saved && break
  focus_game
  keys space
done
check "a dictionary idiom in play is saved with its texts" dictionary_idiom_saved
# What the folder held, should that have failed: the next run's clue.
dictionary_idiom_saved || { ls -l "$work/g10/data"; tr -d '\r' <"$work/g10/data/Settei.ini"; saved_idioms; shot "$work/dictionary-save.png"; }
check "its meaning beside it" eval 'iconv -f CP932 -t UTF-8 "$work/g10/data/TuikaMondai.ini" | tr -d "\r" | grep -q "^Imi=."'
kill "$game_pid" 2>/dev/null
wait "$game_pid" 2>/dev/null

# 3. A game folder the player cannot write: saving says so, and the game goes on.
if id nobody >/dev/null 2>&1 && command -v runuser >/dev/null; then
  copy_game "$work/g3"
  chmod -R a-w "$work/g3"
  chmod a+rx "$work"
  start_game "$work/g3" runuser -u nobody -- || exit 1
  into_round_one
  focus_game
  keys alt+g s
  eventually boxes_open 2
  keys Return
  sleep 0.5
  check "the failed save is reported" eventually boxes_open 2
  keys Return
  check "and the game still runs" game_running
  check "with nothing written" test ! -e "$work/g3/data/record.dat"
  kill "$game_pid" 2>/dev/null
  wait "$game_pid" 2>/dev/null
fi

# 4. Installed to a prefix, in the Debian games layout.
cmake --install "$build" --prefix "$work/prefix" >/dev/null
for f in games/mojifuru share/games/mojifuru/data/Seikai.wav share/games/mojifuru/data/GameOver.bmp \
         "share/games/mojifuru/作品について.txt" "share/games/mojifuru/追加問題.txt" \
         share/games/mojifuru/installed-layout share/applications/mojifuru.desktop \
         share/icons/hicolor/48x48/apps/mojifuru.png share/icons/hicolor/256x256/apps/mojifuru.png; do
  check "installed $f" test -e "$work/prefix/$f"
done
check "the installed game is a file, not a link" test -f "$work/prefix/games/mojifuru" -a ! -L "$work/prefix/games/mojifuru"

# The package, unpacked into a root of its own, played by an unprivileged player with a fresh home:
# the player's files go to the player's folders and nothing is written under the install.
if grep -q '^MOJIFURU_SANITIZE:BOOL=ON' "$build/CMakeCache.txt" 2>/dev/null; then
  echo "skipped: the package (the sanitizer build is not packed)"
elif id nobody >/dev/null 2>&1 && command -v runuser >/dev/null && deb=$(bash "$root/tools/package.sh" "$build" 2>"$work/package.log"); then
  pkgroot=$work/pkgroot home=$work/player
  dpkg-deb -x "$deb" "$pkgroot"
  mkdir -p "$home"
  chown nobody "$home"
  chmod a+rx "$work"
  listing() { find "$pkgroot" -printf '%P %s %T@\n' | sort; }
  installed=$(listing)
  as_player=(runuser -u nobody -- env -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME="$home")
  start_game "$pkgroot/usr/games" "${as_player[@]}" || exit 1
  into_round_one
  sleep 2.5
  keys Down Down
  focus_game
  keys alt+g Escape
  shot "$work/pkg-before.png"
  save_from_menu
  focus_game
  keys alt+g e
  check "the installed game saves and closes" wait_for_exit
  check "its saved game is in the player's data folder" test "$(stat -c %s "$home/.local/share/mojifuru/data/record.dat" 2>/dev/null)" = 732
  start_game "$pkgroot/usr/games" "${as_player[@]}" || exit 1
  check "the installed game offers the saved game" eventually boxes_open 2
  keys Return
  eventually boxes_open 1
  sleep 0.3
  keys space
  shot "$work/pkg-after.png"
  check "and resumes the same pit" at_most "$(differing "$work/pkg-before.png" "$work/pkg-after.png" 837x594+0+0 "$menu")" 200
  focus_game
  keys space
  focus_game
  keys alt+s s
  sleep 0.5
  check "the sound setting is in the player's settings folder" test -s "$home/.config/mojifuru/data/Settei.ini"
  kill "$game_pid" 2>/dev/null
  wait "$game_pid" 2>/dev/null
  check "nothing was written under the install" test "$(listing)" = "$installed"
else
  echo "skipped: the package (no unprivileged user, or it could not be built)"
  cat "$work/package.log" 2>/dev/null
fi

# 5. A full disk: the save fails, the saved game stays as it was, and closing still asks.
saved_set() { (cd "$1/data" && sha256sum record.dat record2.dat record3.dat 2>/dev/null; ls -A | grep '^\.' || true); }
copy_game "$work/g5"
if mount -t tmpfs -o size=4m tmpfs "$work/g5/data" 2>/dev/null; then
  cp "$root/build/game/data/"* "$work/g5/data/"
  start_game "$work/g5" || exit 1
  into_round_one
  save_from_menu
  before=$(saved_set "$work/g5")
  check "a save on the small disk is written" test "$(stat -c %s "$work/g5/data/record.dat" 2>/dev/null)" = 732
  # Fill the disk to its last byte, then play on and save again.
  dd if=/dev/zero of="$work/g5/data/filler" bs=4k >/dev/null 2>&1
  dd if=/dev/zero of="$work/g5/data/filler2" bs=1 >/dev/null 2>&1
  focus_game
  keys space
  sleep 2.5
  save_from_menu
  check "on a full disk the saved game stays byte for byte, with no temporary file" test "$(saved_set "$work/g5")" = "$before"
  focus_game
  keys alt+g e
  check "and closing still asks whether to save" eventually boxes_open 2
  keys alt+n
  wait_for_exit
  umount "$work/g5/data"
else
  echo "skipped: a full disk (no small file system can be mounted here)"
fi

# 6. Killed at random moments while saving: every start finds a whole saved game and resumes it.
copy_game "$work/g6"
start_game "$work/g6" || exit 1
into_round_one
whole=0
for round in 1 2 3 4 5 6; do
  focus_game
  keys alt+g s
  eventually boxes_open 2
  xdotool key Return
  sleep "0.0$((RANDOM % 10))$((RANDOM % 10))"
  kill -9 "$game_pid" 2>/dev/null
  wait "$game_pid" 2>/dev/null
  start_game "$work/g6" || exit 1
  eventually boxes_open 2
  # Start-up has finished or discarded the interrupted save: no temporaries, whole files.
  d="$work/g6/data"
  if [ -z "$(ls -A "$d" | grep '^\.')" ] && [ "$(stat -c %s "$d/record.dat" 2>/dev/null || echo 732)" = 732 ] &&
     [ "$(stat -c %s "$d/record3.dat" 2>/dev/null || echo 12)" = 12 ] &&
     [ "$(stat -c %s "$d/record2.dat" 2>/dev/null || echo 20)" = 20 ]; then
    whole=$((whole + 1))
  fi
  if [ -e "$d/record.dat" ]; then
    keys Return  # yes, resume
    eventually boxes_open 1
  else
    into_round_one
  fi
  check "kill $round: the game comes back and runs" game_running
  sleep 1
done
check "after every kill the saved game was whole" test "$whole" = 6
kill "$game_pid" 2>/dev/null
wait "$game_pid" 2>/dev/null

# A sanitizer build of the game reports into its log.
[ -n "${E2E_LOG:-}" ] && cp "$work/game.log" "$E2E_LOG"
check "no sanitizer report from the game" bash -c "! grep -Eq 'ERROR: (Address|Leak)Sanitizer|runtime error:' '$work/game.log'"

# E2E_SHOTS=DIR keeps the screenshots for a look.
[ -n "${E2E_SHOTS:-}" ] && mkdir -p "$E2E_SHOTS" && cp "$work"/*.png "$E2E_SHOTS"/
echo "end to end: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
