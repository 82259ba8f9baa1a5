#!/usr/bin/env bash
# Builds the simulated learners into build-bench/ (Release) and prints their table: 60 days of
# the game's rules with 苦手な熟語を多めに出す off and on (see BENCHMARKS.md).
#
#   tools/learners.sh [-n LEARNERS] [-s a|b|ab] [-- WHAT-IF...]
#
#   -n  learners per schedule (default 50)
#   -s  schedules: a (a whole game a day), b (a round every other day, 500 added problems), ab
#   after --, the bench's what-ifs, e.g. --due-below 0.8 (never the game's own dealing; see
#   BENCHMARKS.md)
#
# At 50 learners: about a minute on two idle cores, several when the machine is busy.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
learners=50
schedules=ab
while getopts "n:s:" opt; do
  case $opt in
    n) learners=$OPTARG ;;
    s) schedules=$OPTARG ;;
    *) sed -n '2,13p' "$0"; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
build=$root/build-bench
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMOJIFURU_BENCHMARKS=ON >/dev/null
cmake --build "$build" --target bench_learners -j "$(nproc)" >/dev/null
"$build/bench/bench_learners" --learners "$learners" --schedule "$schedules" "$@"
