#!/usr/bin/env bash
# Builds the benchmarks into build-bench/ (Release), runs them all and prints one table.
#
#   tools/bench.sh [-n RUNS] [-s]
#
#   -n  start-ups of the game and of each reference program (default 15)
#   -s  the start-up rows alone (the first frame against the floor, peak memory): about five minutes
#
# Takes about five minutes. The raw output of every benchmark is kept in build-bench/bench-results/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=15
startup_only=0
while getopts "n:s" opt; do
  case $opt in
    n) runs=$OPTARG ;;
    s) startup_only=1 ;;
    *) sed -n '2,9p' "$0"; exit 2 ;;
  esac
done

build=$root/build-bench
results=$build/bench-results
"$root/tools/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMOJIFURU_BENCHMARKS=ON >/dev/null
cmake --build "$build" --target benchmarks -j "$(nproc)" >/dev/null
rm -rf "$results"
mkdir -p "$results"
probe=$build/bench/bench_xprobe
reference=$build/bench/bench_reference_window

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) exit 1; print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
field() { sed -n "s/.*\b$1=\([0-9.]*\).*/\1/p"; }  # field NAME < "a=1 NAME=2"
row() {  # row BENCHMARK FIGURE REFERENCE RATIO GOAL MET
  printf '| %s | %s | %s | %s | %s | %s |\n' "$@"
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
met() { if awk "BEGIN { exit !($1) }"; then echo yes; else echo no; fi; }
mib() { awk -v kb="$1" 'BEGIN { printf "%.1f MiB", kb / 1024 }'; }
# The value of COLUMN in the median row of a Google Benchmark CSV file (of BENCHMARK, when given).
csv_median() {  # csv_median FILE COLUMN [BENCHMARK]
  awk -F, -v col="$2" -v name="${3:-}" '
    /^name,/ { for (i = 1; i <= NF; i++) if ($i == col) c = i; next }
    c && $1 ~ /_median"?$/ && index($1, name) { print $c; exit }' "$1"
}
run_google_benchmark() {  # run_google_benchmark NAME BINARY
  "$2" --benchmark_repetitions=10 --benchmark_report_aggregates_only=true \
    --benchmark_out="$results/$1.csv" --benchmark_out_format=csv >"$results/$1.txt" 2>&1
  if grep -q ',true,' "$results/$1.csv"; then
    echo "$1 failed:" >&2
    cat "$results/$1.txt" >&2
    exit 1
  fi
}

if [ "$startup_only" = 0 ]; then
echo "Repaint and logic benchmarks..." >&2
QT_QPA_PLATFORM=offscreen run_google_benchmark paint "$build/bench/bench_paint"
run_google_benchmark logic "$build/bench/bench_logic"
paint_ms=$(csv_median "$results/paint.csv" real_time)
game_ms=$(csv_median "$results/logic.csv" real_time BM_WholeGames/)  # not the one with the setting on
save_ms=$(csv_median "$results/logic.csv" real_time BM_SaveTheFourFiles)
games_per_s=$(awk -v ms="$game_ms" 'BEGIN { printf "%.0f", 1000 / ms }')
weak_game_ms=$(csv_median "$results/logic.csv" real_time BM_WholeGamesDealingWeakIdioms)
weak_games_per_s=$(awk -v ms="$weak_game_ms" 'BEGIN { printf "%.0f", 1000 / ms }')
all_game_ms=$(csv_median "$results/logic.csv" real_time BM_WholeGamesOverEveryIdiomDealingWeakIdioms/0)
all_met_game_ms=$(csv_median "$results/logic.csv" real_time BM_WholeGamesOverEveryIdiomDealingWeakIdioms/1)
all_met_games_per_s=$(awk -v ms="$all_met_game_ms" 'BEGIN { printf "%.0f", 1000 / ms }')
all_games_per_s=$(awk -v ms="$all_game_ms" 'BEGIN { printf "%.0f", 1000 / ms }')
due_deal_us=$(csv_median "$results/logic.csv" real_time BM_OneDealOverFiveThousandDueIdiomsNotInTheBank)
review_read_v1_ms=$(csv_median "$results/logic.csv" real_time BM_ReadReviewRecord/0)
review_read_cap_ms=$(csv_median "$results/logic.csv" real_time BM_ReadReviewRecord/1)
review_end_v1_ms=$(csv_median "$results/logic.csv" real_time BM_FirstRoundEndAfterReading/0)
review_end_cap_ms=$(csv_median "$results/logic.csv" real_time BM_FirstRoundEndAfterReading/1)
echo "復習 window over 50,000 idioms, 5 runs..." >&2
for _ in 1 2 3 4 5; do
  QT_QPA_PLATFORM=offscreen "$build/bench/bench_review_window" 50000 >>"$results/review-window.txt"
done
review_open_ms=$(field open_ms <"$results/review-window.txt" | median)
review_peak_kb=$(field peak_after_kb <"$results/review-window.txt" | median)
review_base_kb=$(field peak_before_kb <"$results/review-window.txt" | median)
echo "復習 record at the read limit, 5 runs..." >&2
"$build/bench/bench_review_read_limit" write "$results/review-limit.json" >/dev/null
for _ in 1 2 3 4 5; do
  "$build/bench/bench_review_read_limit" read "$results/review-limit.json" >>"$results/review-limit.txt"
done
rm -f "$results/review-limit.json"
limit_cpu_ms=$(field cpu_ms <"$results/review-limit.txt" | median)
limit_peak_mib=$(field peak_mib <"$results/review-limit.txt" | median)
limit_file_mib=$(field bytes <"$results/review-limit.txt" | head -n 1 | awk '{ printf "%.0f", $1 / 1048576 }')
limit_idioms=$(field idioms <"$results/review-limit.txt" | head -n 1)
fi

# shellcheck source=xvfb-session.sh
. "$root/tools/xvfb-session.sh"
start_xvfb
# A fresh game folder, as a new player has it.
cp -r "$build/game" "$work/game"
rm -f "$work/game"/data/record*.dat "$work/game"/data/*.ini "$work/game"/data/Font.dat
# The same with すべての熟語 chosen: the dictionary bank joins the problems at start-up.
cp -r "$work/game" "$work/game-all"
printf '[Problems]\r\nRange=3\r\n' >"$work/game-all/data/Settei.ini"

# Start-up and peak memory: the first frame is seen at the pit's red (the references paint the
# same red); memory 5 s after start, once the title has ended. One unrecorded start of each
# program first warms the caches; then they take turns.
start_probe() {  # start_probe NAME COMMAND...
  "$probe" startup "$1" 285 300 B01A23 5 -- "${@:2}"
}
echo "Start-up and memory, $runs runs each..." >&2
start_probe "もじふる" "$work/game/mojifuru" >/dev/null
start_probe "もじふる" "$work/game-all/mojifuru" >/dev/null
start_probe "mojifuru-reference" "$reference" >/dev/null
start_probe "mojifuru-reference" "$reference" --text >/dev/null
for _ in $(seq "$runs"); do
  start_probe "もじふる" "$work/game/mojifuru" >>"$results/startup-game.txt"
  start_probe "もじふる" "$work/game-all/mojifuru" >>"$results/startup-game-all.txt"
  start_probe "mojifuru-reference" "$reference" >>"$results/startup-reference.txt"
  start_probe "mojifuru-reference" "$reference" --text >>"$results/startup-reference-text.txt"
done
start_game_ms=$(field startup_ms <"$results/startup-game.txt" | median)
start_all_ms=$(field startup_ms <"$results/startup-game-all.txt" | median)
start_ref_ms=$(field startup_ms <"$results/startup-reference.txt" | median)
start_text_ms=$(field startup_ms <"$results/startup-reference-text.txt" | median)
mem_game_kb=$(field vmhwm_kb <"$results/startup-game.txt" | median)
mem_all_kb=$(field vmhwm_kb <"$results/startup-game-all.txt" | median)
mem_ref_kb=$(field vmhwm_kb <"$results/startup-reference.txt" | median)
mem_text_kb=$(field vmhwm_kb <"$results/startup-reference-text.txt" | median)

# The first frame against the floor: the reference drawing one line of Japanese text in IPA P
# Gothic, which any Japanese Qt program here pays; started in turn with the game, so that the
# machine's other load falls on both. Peak memory against the 41.6 MiB of before the first frame
# was cut (2026-12-18).
floor_goal=1.25
memory_before_kb=42598
floor_rows() {
  local basic_ratio all_ratio
  basic_ratio=$(ratio "$start_game_ms" "$start_text_ms")
  all_ratio=$(ratio "$start_all_ms" "$start_text_ms")
  row "first painted frame against the floor, 基本の170語 (medians of $runs, interleaved)" "$start_game_ms ms" \
    "$start_text_ms ms" "$basic_ratio" "≤ $floor_goal × floor" "$(met "$basic_ratio <= $floor_goal")"
  row "first painted frame against the floor, すべての熟語 (medians of $runs, interleaved)" "$start_all_ms ms" \
    "$start_text_ms ms" "$all_ratio" "≤ $floor_goal × floor" "$(met "$all_ratio <= $floor_goal")"
  row "peak memory (VmHWM) 5 s after start, 基本の170語, against before the cut (median of $runs)" "$(mib "$mem_game_kb")" \
    "$(mib "$memory_before_kb")" "$(ratio "$mem_game_kb" "$memory_before_kb")" "≤ 41.6 MiB" "$(met "$mem_game_kb <= $memory_before_kb")"
  row "peak memory (VmHWM) 5 s after start, すべての熟語, against before the cut (median of $runs)" "$(mib "$mem_all_kb")" \
    "$(mib "$memory_before_kb")" "$(ratio "$mem_all_kb" "$memory_before_kb")" "≤ 41.6 MiB" "$(met "$mem_all_kb <= $memory_before_kb")"
  row "context: peak memory of the floor" "$(mib "$mem_text_kb")" "—" "—" "—" "—"
}
if [ "$startup_only" = 1 ]; then
  echo
  row "benchmark" "figure" "floor" "ratio" "goal" "met"
  row "---" "---" "---" "---" "---" "---"
  floor_rows
  exit 0
fi

# Idle: the game waiting for Enter after the title, then in a round, then paused; once as it runs
# here (no sound device), once with SDL's dummy sound device, as for a player with sound (the
# round has played effects before the pause).
watch_seconds=10
observe() {  # observe OUT SECONDS: the program's wake-ups and repaints over SECONDS
  "$probe" watch "$game_pid" "$window" "$2" >"$results/$1.txt"
  echo "  $1: $(cat "$results/$1.txt")" >&2
}
idle_session() {  # idle_session SUFFIX [COMMAND PREFIX...]
  local suffix=$1
  shift
  start_game "$work/game" "$@"
  sleep 4.5  # the title, then the new-game message
  keys Return
  [ "$(windows_named_like_the_game)" -eq 1 ] || { echo "the new-game message did not close" >&2; exit 1; }
  sleep 1
  observe "waiting$suffix" "$watch_seconds"
  keys Return
  [ "$(windows_named_like_the_game)" -eq 2 ] || { echo "Enter did not start a round" >&2; exit 1; }
  keys Return
  sleep 1
  observe "running$suffix" 5
  keys space
  sleep 1
  observe "paused$suffix" "$watch_seconds"
  kill -KILL "$game_pid"  # SIGKILL: a program may catch SIGTERM
  wait "$game_pid" 2>/dev/null || true
  game_pid=""
}
echo "Idle wake-ups and repaints..." >&2
idle_session ""
idle_session "-sound" env SDL_AUDIODRIVER=dummy

"$reference" >>"$work/reference.log" 2>&1 &
game_pid=$!
window=""
for _ in $(seq 100); do
  window=$(xdotool search --onlyvisible --name '^mojifuru-reference$' 2>/dev/null | head -1 || true)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "the reference window did not appear" >&2; exit 1; }
sleep 2
observe idle-reference "$watch_seconds"
kill -KILL "$game_pid"
wait "$game_pid" 2>/dev/null || true
game_pid=""

per_second() {  # per_second NAME FIELD
  awk -v n="$(field "$2" <"$results/$1.txt")" -v s="$(field seconds <"$results/$1.txt")" 'BEGIN { printf "%.2f", n / s }'
}

# The table. Idle means no timer runs: a tenth of an event a second allows one stray event in ten
# seconds.
idle_goal=0.1
idle_row() {  # idle_row DESCRIPTION NAME FIELD
  local v
  v=$(per_second "$2" "$3")
  row "$1 (${watch_seconds} s)" "$v" "$(per_second idle-reference "$3")" "—" "≤ $idle_goal" "$(met "$v <= $idle_goal")"
}

start_ratio=$(ratio "$start_game_ms" "$start_ref_ms")
mem_ratio=$(ratio "$mem_game_kb" "$mem_ref_kb")
echo
row "benchmark" "figure" "reference" "ratio" "goal" "met"
row "---" "---" "---" "---" "---" "---"
row "start-up to first painted frame (median of $runs)" "$start_game_ms ms" "$start_ref_ms ms" "$start_ratio" \
  "≤ 1.5 × reference" "$(met "$start_ratio <= 1.5")"
all_ratio=$(ratio "$start_all_ms" "$start_game_ms")
row "start-up to first painted frame with すべての熟語 chosen, against 基本の170語 (median of $runs)" "$start_all_ms ms" \
  "$start_game_ms ms" "$all_ratio" "≤ 1.05 ×" "$(met "$all_ratio <= 1.05")"
row "peak memory (VmHWM) 5 s after start (median of $runs)" "$(mib "$mem_game_kb")" "$(mib "$mem_ref_kb")" \
  "$mem_ratio" "≤ 1.5 × reference" "$(met "$mem_ratio <= 1.5")"
row "full repaint, every ball and label, offscreen (median of 10)" "$(printf '%.3f' "$paint_ms") ms" "—" "—" \
  "< 2 ms" "$(met "$paint_ms < 2")"
row "whole simulated games per second (median of 10)" "$games_per_s" "—" "—" "≥ 100" "$(met "$games_per_s >= 100")"
row "whole simulated games per second, 苦手な熟語を多めに出す on over 170 idioms met (median of 10)" "$weak_games_per_s" "—" "—" \
  "≥ 100" "$(met "$weak_games_per_s >= 100")"
row "whole simulated games per second over すべての熟語, 苦手な熟語を多めに出す on over 170 idioms met (median of 10)" \
  "$all_games_per_s" "—" "—" "≥ 100" "$(met "$all_games_per_s >= 100")"
row "context: the same over a record of all 1,415 idioms met (median of 10)" "$all_met_games_per_s" "—" "—" "—" "—"
row "one deal, 苦手な熟語を多めに出す on, over a record of 5,000 due idioms none in the bank (median of 10)" \
  "$(printf '%.3f' "$due_deal_us") ms" "—" "—" "< 1 ms" "$(met "$due_deal_us < 1")"
idle_row "wake-ups/s waiting for Enter" waiting wakeups
idle_row "repaints/s waiting for Enter" waiting repaints
idle_row "wake-ups/s paused" paused wakeups
idle_row "repaints/s paused" paused repaints
idle_row "wake-ups/s paused, with a sound device" paused-sound wakeups
running=$(per_second running repaints)
row "check: repaints/s in a round (5 s), as the clock and the fall timer tick" "$running" "—" "—" "≥ 1" \
  "$(met "$running >= 1")"
row "復習: reading a first-version record of 30,000 idioms, cut to the cap (median of 10)" \
  "$(printf '%.1f' "$review_read_v1_ms") ms" "—" "—" "< 1000 ms" "$(met "$review_read_v1_ms < 1000")"
row "復習: the first round end after it, the record and the file as it was written (median of 10)" \
  "$(printf '%.1f' "$review_end_v1_ms") ms" "—" "—" "< 1000 ms" "$(met "$review_end_v1_ms < 1000")"
row "復習: reading a record at the cap of 10,000 idioms, every history full (median of 10)" \
  "$(printf '%.1f' "$review_read_cap_ms") ms" "—" "—" "< 1000 ms" "$(met "$review_read_cap_ms < 1000")"
row "復習: the first round end after it, the record written (median of 10)" \
  "$(printf '%.1f' "$review_end_cap_ms") ms" "—" "—" "< 1000 ms" "$(met "$review_end_cap_ms < 1000")"
row "復習 window over 50,000 idioms: construct, show, first paint, offscreen (median of 5)" "$review_open_ms ms" "—" "—" \
  "< 500 ms" "$(met "$review_open_ms < 500")"
row "復習 window over 50,000 idioms: peak memory, and before the window (median of 5)" "$(mib "$review_peak_kb")" \
  "$(mib "$review_base_kb")" "—" "< 100 MiB" "$(met "$review_peak_kb < 102400")"
row "復習: reading a first-version record at the read limit ($limit_file_mib MiB, $limit_idioms idioms), cut to the cap: CPU (median of 5)" \
  "$limit_cpu_ms ms" "—" "—" "< 2000 ms" "$(met "$limit_cpu_ms < 2000")"
row "復習: the same, the process's peak memory (median of 5)" "$limit_peak_mib MiB" "—" "—" "< 4 × $limit_file_mib MiB" \
  "$(met "$limit_peak_mib < 4 * $limit_file_mib")"
row "context: a save of the four files, each synced, on this disk (median of 10)" "$(printf '%.2f' "$save_ms") ms" "—" "—" "—" "—"
row "context: start-up of the reference drawing one line of Japanese text" "$start_text_ms ms" "$start_ref_ms ms" \
  "$(ratio "$start_text_ms" "$start_ref_ms")" "—" "—"
row "context: peak memory of the reference drawing one line of Japanese text" "$(mib "$mem_text_kb")" \
  "$(mib "$mem_ref_kb")" "$(ratio "$mem_text_kb" "$mem_ref_kb")" "—" "—"
floor_rows
